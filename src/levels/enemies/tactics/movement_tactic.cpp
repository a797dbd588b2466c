/*
 * Runs an enemy's movement between attacks: a state machine holds one tactic, and the shared base
 * times it, steers it and turns the body on the spot. SetState leaves the old tactic and enters
 * the new one, whose Enter fixes the time that IsComplete waits for. Update passes the first
 * living target to the derived Steer, which may call StopAndFace or TryReachPoint. Turning runs as
 * a coroutine beside those updates and reaches the animator through a trigger, a flag and a
 * direction.
 */
#include "levels/enemies/tactics/movement_tactic.h"

#include "engine/core/time.h"
#include "levels/enemies/enemy_controller.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_utils.h"
#include "utility/math/math_utilities.h"

namespace korvath {
namespace {

// The easing in RotateToTarget is applied once a step, so this also sets its pace: 0.01 degrees a
// step is at most 0.2 degrees a second.
constexpr float TurnStepSeconds = 0.05f;

} // namespace

MovementTacticBase::MovementTacticBase(EnemyController& enemy, const IMovementTacticConfig& config)
    : _enemy(enemy), _config(config) {}

EnemyController& MovementTacticBase::Enemy() const {
    return *_enemy;
}

IUnit& MovementTacticBase::Unit() const {
    return _enemy->Unit();
}

Handle<IUnit> MovementTacticBase::Target() const {
    // The first living one, without copying and filtering the whole list in every frame.
    for (const Handle<IUnit>& target : Unit().CombatManager().EnemyAround()) {
        if (target && !target->IsDyingOrDead()) {
            return target;
        }
    }
    return nullptr;
}

bool MovementTacticBase::IsComplete() const {
    return Time::Now() >= _completeTime;
}

void MovementTacticBase::Enter() {
    // RandomDuration draws a new value at every call, so the end time is fixed once here.
    _completeTime = Time::Now() + _config.RandomDuration();
    SetTurn(false);
    OnEnter();
}

void MovementTacticBase::Exit() {
    SetTurn(false);
    // Stopping the routine midway skips its own closing SetTurn(false), which is why Exit clears
    // the flag itself.
    _rotateToTargetRoutine.Stop();
    OnExit();
}

void MovementTacticBase::Update(float /*deltaTime*/) {
    if (const Handle<IUnit> target = Target()) {
        Steer(*target);
    }
}

void MovementTacticBase::StopAndFace(IUnit& target) {
    if (Unit().Movement().TrySlowStop()) {
        TryLookAtTarget(target);
    }
}

void MovementTacticBase::TryReachPoint(const IUnit& target, Vec3 point) {
    IUnitMovement& movement = Unit().Movement();
    const MovementStats& stats = movement.Settings().Stats();
    const bool run = IsRun();
    const std::optional<Vec3> direction =
        Enemy().EnemyMovement().DirectionTo(point, run ? stats.runSpeed : stats.walkSpeed);
    if (!direction) {
        movement.TrySlowStop();
    } else if (_config.LookAtTarget()) {
        const Vec3 look = Normalized(Horizontal(target.Position() - Unit().Position()));
        movement.MoveAndLook(OnGround(*direction), OnGround(look), run);
    } else {
        movement.Move(OnGround(*direction), run);
    }
}

bool MovementTacticBase::IsReachedPoint(Vec3 point) const {
    return HasArrivedAt(Unit(), point);
}

bool MovementTacticBase::IsRun() const {
    if (_config.MoveSpeed() == MoveSpeed::Default) {
        return Unit().Movement().Settings().Stats().runByDefault;
    }
    return _config.MoveSpeed() == MoveSpeed::Run;
}

void MovementTacticBase::TryLookAtTarget(IUnit& target) {
    if (_config.LookAtTarget()) {
        LookAtTarget(target);
    }
}

void MovementTacticBase::LookAtTarget(IUnit& target) {
    const float angle = GetAngleToTarget(target);
    // StopAndFace may come here every frame, so a turn under way is left alone. With limits of 45
    // and 10 degrees, an angle of 30 starts nothing, while 50 starts a turn that runs until 10 or
    // less remains.
    if (!IsTurning() && std::abs(angle) >= _config.AngleToStartRotation()) {
        const float delay = Vector2Utility::GetRandom(_config.DelayBeforeRotate());
        _rotateToTargetRoutine.Start(RotateToTarget(target, angle, delay));
    }
}

Routine MovementTacticBase::RotateToTarget(Handle<IUnit> target, float angle, float delay) {
    co_await Seconds(delay);
    SetRotationDirection(angle);
    Unit().Animator().ToggleTrigger("StartRotate");
    for (float remaining = angle; std::abs(remaining) > _config.AngleToStopRotation();) {
        co_await Seconds(TurnStepSeconds);
        UnitUtils::ResetSkinLookDirection(Unit());
        remaining = GetAngleToTarget(target);
        // The turn follows a growing angle at once, and eases off only slowly.
        const float eased = MoveTowards(angle, remaining, _config.RotateSpeed());
        // From 50 with a step of 0.01, a remaining angle of 60 is taken at once, while 40 gives
        // only 49.99.
        angle = std::abs(remaining) > std::abs(eased) ? remaining : eased;
        SetRotationDirection(angle);
    }
    SetTurn(false);
}

void MovementTacticBase::SetRotationDirection(float angle) {
    // The angle is measured from the target's direction to the enemy's forward, the reverse of the
    // turn needed, hence the minus. With 90 degrees at full strength, 45 gives -0.5, and 180 gives
    // -2, which is clamped to -1.
    SetTurnDirection(-angle / _config.AngleOfRotateAnimation());
    SetTurn(true);
}

void MovementTacticBase::SetTurnDirection(float direction) {
    Unit().Animator().SetAnimatorFloat("RotateDirection", Clamp(direction, -1.0f, 1.0f));
}

void MovementTacticBase::SetTurn(bool turn) {
    Unit().Animator().SetAnimatorBool("Rotate", turn);
}

float MovementTacticBase::GetAngleToTarget(Handle<IUnit> target) const {
    // An angle of zero makes RotateToTarget leave its loop and end the turn.
    if (!target) {
        return 0.0f;
    }
    return SignedAngle(Horizontal(target->Position() - Unit().Position()), Unit().Body().Forward(),
                       axis::Up);
}

void MovementTacticStateMachine::SetState(Owned<IMovementTactic> tactic) {
    if (_currentTactic) {
        // Exit must run before the assignment below, which destroys the old tactic. A null
        // argument leaves the machine empty.
        _currentTactic->Exit();
    }
    _currentTactic = std::move(tactic);
    if (_currentTactic) {
        _currentTactic->Enter();
    }
}

void MovementTacticStateMachine::Update(float deltaTime) {
    if (_currentTactic) {
        _currentTactic->Update(deltaTime);
    }
}

} // namespace korvath
