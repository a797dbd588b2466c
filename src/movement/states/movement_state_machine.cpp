/*
 * Builds the machines that decide which movement state a unit is in, one kind for the player and
 * one for everybody else. The guards are plain tests of the unit, and a link joins two states
 * under a guard. The states do not call each other: one changes the unit, for example by applying
 * `Landing`, and a guard that reads the change lets the machine move on. The empty state is where
 * a machine starts, and the hub to which skills and reactions send it.
 */
#include "movement/states/movement_state_machine.h"

#include "engine/core/engine.h"
#include "movement/states/climbing_states.h"
#include "movement/states/fall_states.h"
#include "movement/states/grounded_movement_state.h"
#include "movement/states/resting_states.h"
#include "movement/states/wall_running_states.h"
#include "presentation/cameras/mock_camera_manager.h"

namespace korvath {
namespace {

// The guards of the transitions.

bool SkillOrReactionRunning(const IUnit& unit) {
    return HasActiveSkills(unit) || HasActiveReactions(unit);
}

bool PlaysJumpAnimation(const IUnit& unit) {
    return unit.Has(attr::PlayingWebJumpAnimation) || unit.Has(attr::PlayingJumpAnimation);
}

bool IsOnWall(const IUnit& unit) {
    return unit.State().IsWallRunning() || unit.State().PrepareForWallRunning();
}

bool IsOnWallToClimb(const IUnit& unit) {
    return unit.State().IsClimbing() || unit.State().PrepareForClimbing();
}

bool IsFreeOnGround(const IUnit& unit) {
    return unit.State().IsOnGround() && unit.CanMove() && unit.Body().Gravity() &&
           !HasActiveReactions(unit);
}

// True as well when no skill is active, so a reaction alone can satisfy this part of
// `CanLaunchEmpty`. An active skill holds movement unless it allows running or `ForceMoving` is
// set.
bool CantMoveDuringSkill(const IUnit& unit) {
    const Handle<IActiveSkill> skill = unit.CombatManager().ActiveSkills().ActiveSkill();
    return !skill || (!skill->AllowRun() && !unit.Has(attr::ForceMoving));
}

bool IsDead(const IUnit& unit) {
    return unit.Has(attr::Dead);
}

// A climb leaves for the empty state through its own transitions, once it has let go.
bool CanLaunchEmpty(const IUnit& unit) {
    // Tried from whatever state the machine is in, so what must not be cut short is excluded here:
    // a wall run, a climb, a jump clip, death. A skill that allows running leaves him in the state
    // he has.
    return SkillOrReactionRunning(unit) && CantMoveDuringSkill(unit) && !IsOnWall(unit) &&
           !IsOnWallToClimb(unit) && !PlaysJumpAnimation(unit) && !IsDead(unit);
}

bool CanWallRunning(const IUnit& unit) {
    return !HasActiveReactions(unit) && unit.CanMove() && unit.State().IsWallRunning();
}

bool IsWallRunningBegin(const IUnit& unit) {
    // While `Landing` is set the run has to wait, so the link out of the landing state opens only
    // once that attribute is gone.
    return !HasActiveReactions(unit) && unit.State().PrepareForWallRunning() &&
           !unit.Has(attr::Landing);
}

bool WallRunningFailed(const IUnit& unit) {
    return !IsOnWall(unit);
}

bool CanRunOnGround(const IUnit& unit) {
    // Skills are not asked about here, as they are in `CanSit`, so he can run during a skill that
    // allows it.
    return IsFreeOnGround(unit) && !IsOnWall(unit) && !IsOnWallToClimb(unit) &&
           !unit.State().IsSitting();
}

bool CanBeginClimbing(const IUnit& unit) {
    // The time between asking for the wall and holding it: preparing is already true, climbing not
    // yet.
    return !HasActiveReactions(unit) && !unit.State().IsClimbing() &&
           unit.State().PrepareForClimbing();
}

bool CanClimb(const IUnit& unit) {
    return !SkillOrReactionRunning(unit) && unit.CanMove() && unit.State().IsClimbing();
}

bool IsCarriedByClimbSkill(const IUnit& unit) {
    // The same test as `IsTakenOffAsHeTakesHold`, under another name because the link differs:
    // from the climb it leads over the edge, from the start of a climb to the empty state.
    return unit.State().IsClimbing() && HasActiveSkills(unit);
}

/// Another skill, as a swing, began in the frame that he took hold of the wall.
bool IsTakenOffAsHeTakesHold(const IUnit& unit) {
    return unit.State().IsClimbing() && HasActiveSkills(unit);
}

/// Let go, knocked off or never on: the climbing states give the body back through Empty.
bool IsOffTheWall(const IUnit& unit) {
    // A reaction counts even while he is still marked as climbing, and `CanClimb` refuses him
    // until it has ended.
    return !IsOnWallToClimb(unit) || HasActiveReactions(unit);
}

bool CanStartLanding(const IUnit& unit) {
    return unit.Has(attr::Landing) && !SkillOrReactionRunning(unit);
}

bool CanSit(const IUnit& unit) {
    return IsFreeOnGround(unit) && !HasActiveSkills(unit) && unit.State().IsSitting();
}

bool CanPerch(const IUnit& unit) {
    // Whoever can perch can also sit, so the link to the perch must stand before the one to the
    // crouch, or it would never be reached.
    return CanSit(unit) && unit.Has(attr::OnPillar);
}

bool CanExitFromFalling(const IUnit& unit) {
    // A skill that plays a jump clip does not end the fall; the hero rises under it in free fall.
    return SkillOrReactionRunning(unit) && !PlaysJumpAnimation(unit);
}

bool IsLeftInAir(const IUnit& unit) {
    return !SkillOrReactionRunning(unit) && !unit.State().IsOnGround();
}

bool CanStartFalling(const IUnit& unit) {
    // A jump clip is enough by itself, even on the ground or during a skill. Without one he must
    // be in the air with no skill or reaction running.
    return !IsOnWall(unit) && !IsOnWallToClimb(unit) &&
           (PlaysJumpAnimation(unit) || IsLeftInAir(unit));
}

bool LandingFailed(const IUnit& unit) {
    // Needs `Landing` to be gone, so a landing begun above the ground is not broken off before its
    // time.
    return IsLeftInAir(unit) && !unit.Has(attr::Landing);
}

bool CanStartReactionFalling(const IUnit& unit) {
    return IsLeftInAir(unit) && !unit.IsDyingOrDead();
}

class BaseMovementStateMachineFactory : public IMovementStateMachineFactory {
public:
    explicit BaseMovementStateMachineFactory(IUnit& unit) : _unit(unit) {}

protected:
    using Guard = bool (*)(const IUnit&);

    struct Link {
        IBaseState& from;
        IBaseState& to;
        Guard guard;
    };

    // The lambda copies the handle and the guard, so a transition keeps no pointer to the factory,
    // which may go once the machine is built.
    std::shared_ptr<ITransition> To(IBaseState& state, Guard guard) const {
        return std::make_shared<Transition>(
            state, [unit = Handle<IUnit>(_unit), guard] { return guard(*unit); });
    }

    /// The links out of one state are tried in the order given.
    void Connect(StateMachine& machine, std::initializer_list<Link> links) const {
        for (const Link& link : links) {
            machine.AddTransition(link.from, To(link.to, link.guard));
        }
    }

    IUnit& _unit;
};

class PlayerMovementStateMachineFactory final : public BaseMovementStateMachineFactory {
public:
    PlayerMovementStateMachineFactory(IUnit& unit, ICameraManager& cameras, IInputManager& input)
        : BaseMovementStateMachineFactory(unit), _cameras(cameras), _input(input) {}

    // States such as free fall and grounded keep references to parts of `settings`, so it must
    // outlive the machine.
    std::unique_ptr<ThirdPersonMovementStateMachine>
    GetStateMachine(const ThirdPersonMovementSettings& settings) override {
        auto machine = std::make_unique<ThirdPersonMovementStateMachine>();
        auto& landing = machine->AddState<FreeFallLandingMovementState>(
            _unit, settings.freeFallSettings, _cameras);
        auto& freeFall = machine->AddState<FreeFallMovementState>(_unit, settings.freeFallSettings,
                                                                  settings.beginClimbSettings);
        auto& beginWallRun = machine->AddState<BeginWallRunningMovementState>(
            _unit, settings.beginWallRunSettings, _cameras);
        auto& wallRun = machine->AddState<WallRunningMovementState>(
            _unit, settings.wallRunningSettings, _input, _cameras);
        auto& perched = machine->AddState<SittingOnPillarMovementState>(_unit, _cameras,
                                                                        settings.onPillarSettings);
        auto& crouched = machine->AddState<SittingCrouchMovementState>(_unit, _cameras);
        auto& grounded = machine->AddState<GroundedMovementState>(
            _unit, settings.groundedSettings, settings.beginClimbSettings, _cameras);
        auto& beginClimb =
            machine->AddState<BeginClimbingMovementState>(_unit, settings.beginClimbSettings);
        auto& climbing =
            machine->AddState<ClimbingMovementState>(_unit, _cameras, settings.climbSettings);
        auto& overEdge = machine->AddState<ClimbTransitionsMovementState>(_unit);
        auto& empty = machine->AddState<EmptyMovementState>(_unit);
        auto& dead = machine->AddState<DeadMovementState>(_unit);

        // `CanLaunchEmpty` refuses the dead, so these two guards cannot both hold.
        machine->AddAnyTransition(To(empty, CanLaunchEmpty));
        machine->AddAnyTransition(To(dead, IsDead));
        // Free fall has no link straight to the ground: he gets there through the landing or the
        // empty state. A wall run's one link of its own leads to free fall, and a skill begun
        // during it has to wait until `IsOnWall` is false before `CanLaunchEmpty` can take him.
        Connect(*machine, {
                              {empty, climbing, CanClimb},
                              {empty, beginClimb, CanBeginClimbing},
                              {empty, freeFall, CanStartFalling},
                              {empty, landing, CanStartLanding},
                              {empty, grounded, CanRunOnGround},
                              {empty, perched, CanPerch},
                              {empty, crouched, CanSit},
                              {empty, beginWallRun, IsWallRunningBegin},
                              {grounded, beginClimb, CanBeginClimbing},
                              {grounded, beginWallRun, IsWallRunningBegin},
                              {grounded, freeFall, CanStartFalling},
                              {freeFall, beginClimb, CanBeginClimbing},
                              {freeFall, beginWallRun, IsWallRunningBegin},
                              {freeFall, landing, CanStartLanding},
                              {freeFall, empty, CanExitFromFalling},
                              {landing, grounded, CanRunOnGround},
                              {landing, crouched, CanSit},
                              {landing, empty, SkillOrReactionRunning},
                              {landing, beginWallRun, IsWallRunningBegin},
                              {landing, freeFall, LandingFailed},
                              {beginWallRun, wallRun, CanWallRunning},
                              {beginWallRun, empty, WallRunningFailed},
                              {wallRun, freeFall, CanStartFalling},
                              {beginClimb, climbing, CanClimb},
                              {beginClimb, empty, IsOffTheWall},
                              {beginClimb, empty, IsTakenOffAsHeTakesHold},
                              {climbing, overEdge, IsCarriedByClimbSkill},
                              {climbing, empty, IsOffTheWall},
                              {overEdge, climbing, CanClimb},
                              {overEdge, empty, IsOffTheWall},
                              {dead, grounded, CanRunOnGround},
                              {dead, freeFall, CanStartFalling},
                              {perched, grounded, CanRunOnGround},
                              {crouched, grounded, CanRunOnGround},
                              {crouched, freeFall, CanStartFalling},
                          });
        // The empty state has a link to each way of moving that he may start in, so the first
        // guard that holds puts him on the ground, in the air or on a wall.
        machine->SetState(empty);
        return machine;
    }

private:
    ICameraManager& _cameras;
    IInputManager& _input;
};

// Enemies get no climb, wall run, crouch or death state. Left in the air, they are handed to the
// fall reactions; while those run, the machine goes to the empty state, and the ground takes them
// when `CanRunOnGround` holds again.
class EnemyMovementStateMachineFactory final : public BaseMovementStateMachineFactory {
public:
    EnemyMovementStateMachineFactory(IUnit& unit, ICameraManager& noCameras)
        : BaseMovementStateMachineFactory(unit), _noCameras(noCameras) {}

    std::unique_ptr<ThirdPersonMovementStateMachine>
    GetStateMachine(const ThirdPersonMovementSettings& settings) override {
        auto machine = std::make_unique<ThirdPersonMovementStateMachine>();
        auto& falling = machine->AddState<StartLandingMovementState>(_unit, settings.fallReactions);
        // The grounded state sets a camera on entry, so an enemy's is given a manager other than
        // the player's.
        auto& grounded = machine->AddState<GroundedMovementState>(
            _unit, settings.groundedSettings, settings.beginClimbSettings, _noCameras);
        auto& empty = machine->AddState<EmptyMovementState>(_unit);

        machine->AddAnyTransition(To(empty, CanLaunchEmpty));
        Connect(*machine, {
                              {empty, falling, CanStartReactionFalling},
                              {empty, grounded, CanRunOnGround},
                              {grounded, falling, CanStartReactionFalling},
                              {falling, grounded, CanRunOnGround},
                              {falling, empty, SkillOrReactionRunning},
                          });
        machine->SetState(empty);
        return machine;
    }

private:
    ICameraManager& _noCameras;
};

} // namespace

std::unique_ptr<IMovementStateMachineFactory>
AbstractMovementStateMachineFactory::GetFactory(IUnit& unit) {
    // Every team but the player's gets the enemy machine.
    if (unit.Team() == UnitType::Player) {
        return std::make_unique<PlayerMovementStateMachineFactory>(unit, _cameraManager,
                                                                   _inputManager);
    }
    return std::make_unique<EnemyMovementStateMachineFactory>(unit,
                                                              Engine::Get<MockCameraManager>());
}

} // namespace korvath
