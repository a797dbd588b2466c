/*
 * Turns movement orders into a request, made of a move direction, a look direction and a speed,
 * that is kept in the unit's state, and steps the state machine. UpdateMovement settles the InAir
 * attribute before the machine runs, OnPhysicsStep gives the machine its fixed step, and
 * LateUpdateMovement applies root motion while the unit is not moving by itself. Construct must
 * come before SetSettings and GetSpeed, which dereference what it stores. ThirdPersonMovement
 * builds the machine once the unit's skills are complete; until then requests are written but no
 * state is stepped.
 */
#include "movement/universal_movement.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/reflection/describe.h"
#include "movement/movement_utility.h"
#include "services/development/development_settings.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/skill_models.h"
#include "units/contracts/unit_animator.h"
#include "units/unit_state/unit_state.h"

namespace korvath {

void AbstractUniversalMovement::Construct(const ILayersConfig& layersConfig,
                                          IDevelopmentSettings& developmentSettings) {
    _layersConfig = &layersConfig;
    _developmentSettings = &developmentSettings;
}

void AbstractUniversalMovement::SetSettings(const MovementStats& stats) {
    _settings = UnitMovementSettings(stats, *_layersConfig);
}

void AbstractUniversalMovement::UpdateMovement(bool updateGroundState) {
    if (!IsReady()) {
        return;
    }
    if (updateGroundState) {
        CheckIsGroundedUnit();
    }
    if (_stateMachine) {
        _stateMachine->OnUpdate();
    }
}

void AbstractUniversalMovement::LateUpdateMovement() {
    IUnit& unit = Unit();
    if (_disableRootMotion || unit.State().IsMoving() || !unit.HasAnimator()) {
        return;
    }
    // During the hero's base attack the flag is left as it stands, though the root motion below is
    // applied all the same.
    if (unit.Team() != UnitType::Player || !unit.Has(attr::UsingBaseAttack)) {
        unit.Animator().SetApplyRootMotion(true);
    }
    MovementUtility::ApplyRootMotion(unit.Animator(), unit.Body());
}

float AbstractUniversalMovement::GetSpeed(bool isRun) const {
    const MovementStats& stats = _settings.Stats();
    // One setting paces every unit alike, the hero and his enemies.
    return (isRun ? stats.runSpeed : stats.walkSpeed) * (_developmentSettings->UnitsSpeed() + 1.0f);
}

void AbstractUniversalMovement::Move(Vec2 moveDirection, bool isRun) {
    // A climber's heading points up the wall, so there is nothing to turn from: the wall maps the
    // stick itself onto the wall.
    if (Unit().State().IsClimbing()) {
        WriteRequest(moveDirection, moveDirection, GetSpeed(isRun));
        return;
    }
    // The move direction is the turned heading and not the stick itself, so a unit ordered to go
    // sideways walks in an arc while it comes round. MoveAndLook skips this turn limit.
    const Vec2 look = ToGroundPlane(GetNewLookDirection(FromGroundPlane(moveDirection)));
    WriteRequest(look, look, GetSpeed(isRun));
}

void AbstractUniversalMovement::MoveAndLook(Vec2 moveDirection, Vec2 lookDirection, bool isRun) {
    WriteRequest(moveDirection, lookDirection, GetSpeed(isRun));
}

// Clears both directions but writes back the speed it has just read, so the speed has to fall
// elsewhere. Call it again until it returns true, which happens once the stored speed is zero.
bool AbstractUniversalMovement::TrySlowStop() {
    const float speed = Unit().State().MoveSpeed;
    WriteRequest({}, {}, speed);
    return speed <= 0.0f;
}

void AbstractUniversalMovement::StopMove() {
    WriteRequest({}, {}, 0.0f);
}

void AbstractUniversalMovement::LookAtTarget(Vec3 target, bool ignoreState) {
    if (!ignoreState && !Unit().CanMove()) {
        return;
    }
    // The height difference is dropped so that the body stays upright. This turns the unit at
    // once, outside the request and without the turn limit that Move obeys.
    Unit().Body().SetForward(Normalized(Horizontal(target - Object().Position())));
    _turnToTargetRoutine.Start(ResetSkinRotation());
}

std::string AbstractUniversalMovement::CurrentMoveTactic() const {
    const IBaseState* state = _stateMachine ? _stateMachine->CurrentState().Get() : nullptr;
    return state != nullptr ? ReadableName(typeid(*state)) : std::string();
}

void AbstractUniversalMovement::DropStateMachine() {
    // The local owner keeps the machine alive until the exit of its current state has finished.
    const auto machine = std::move(_stateMachine);
    if (machine && machine->CurrentState()) {
        machine->CurrentState()->Exit();
    }
}

void AbstractUniversalMovement::OnPhysicsStep() {
    if (_stateMachine && IsReady()) {
        _stateMachine->OnFixedUpdate();
    }
}

bool AbstractUniversalMovement::IsReady() const {
    return Object().IsActiveInHierarchy() && Unit().HasAnimator();
}

void AbstractUniversalMovement::CheckIsGroundedUnit() {
    IUnit& unit = Unit();
    // What stops the body without being ground to walk on, such as the fight's limits, is ground
    // all the same while it holds him up.
    const LayerMask heldUpBy = _settings.CollisionLayer() & ~_settings.WalkableLayer();
    // The walkable test comes first and is the one given `_ground` to fill in. The second test
    // leaves `_ground` out and counts only while the character controller itself reports contact.
    if (MovementUtility::IsCollidedWithGround(unit.Body(), _settings.WalkableLayer(),
                                              unit.CanMove(), _ground) ||
        (unit.Body().CharacterController().IsGrounded() &&
         MovementUtility::IsCollidedWithGround(unit.Body(), heldUpBy, unit.CanMove()))) {
        unit.Attributes().TryRemove(attr::InAir);
    } else {
        unit.Attributes().TryApply(attr::InAir);
    }
}

Vec3 AbstractUniversalMovement::GetNewLookDirection(Vec3 newDirection) const {
    // A zero vector gives no direction to rotate towards. Returning zero also lets Move pass a
    // centred stick on as a stop.
    if (IsZero(newDirection)) {
        return {};
    }
    // Scaling by the frame time makes the turn rate independent of the frame rate: a value of 300
    // and a frame of 0.02 seconds allow a turn of 6.
    const float maxTurn = _settings.Stats().rotateAcceleration * Time::Delta();
    return RotateTowards(Object().Rotation(), LookRotation(newDirection), maxTurn) * axis::Forward;
}

void AbstractUniversalMovement::WriteRequest(Vec2 moveDirection, Vec2 lookDirection, float speed) {
    IUnit& unit = Unit();
    // A centred stick asks for a stop in every frame, which must not keep off the special idle.
    if (unit.HasAnimator() && !(IsZero(moveDirection) && IsZero(unit.State().MoveDirection))) {
        unit.Animator().HandleAction("move");
    }
    IUnitState& state = unit.State();
    state.MoveDirection = moveDirection;
    state.LookDirection = lookDirection;
    state.MoveSpeed = speed;
}

// This frame's animation may still turn the model, so it is straightened twice.
Routine AbstractUniversalMovement::ResetSkinRotation() {
    const auto straighten = [this] {
        if (Unit().HasAnimator()) {
            Unit().Animator().SkinTransform().SetLocalRotation({});
        }
    };
    straighten();
    co_await EndOfFrame();
    straighten();
}

void ThirdPersonMovement::ConstructStates(IAbstractMovementStateMachineFactory& abstractFactory) {
    _abstractFactory = &abstractFactory;
    Unit().CombatManager().OnBuildComplete().Add(this, &ThirdPersonMovement::OnSkillsInitialized);
}

void ThirdPersonMovement::OnSkillsInitialized() {
    // The old state has to exit before its successor is built, since both work on the same unit.
    // This runs at each completed build, and does nothing on the first, when there is no machine
    // yet.
    DropStateMachine();
    const ThirdPersonMovementSettings& settings = *_stateSettings;
    _stateMachine = _abstractFactory->GetFactory(Unit())->GetStateMachine(settings);

    // These skills are named by the movement settings, so they are added to the unit's active
    // skills here, after the build has completed.
    for (const AssetRef<ActiveSkillModel>& skill :
         {settings.beginClimbSettings.beginClimbSkill, settings.climbSettings.climbOnRoofSkill,
          settings.climbSettings.climbOnSurfaceSkill,
          settings.beginWallRunSettings.beginWallRunningSkill,
          settings.wallRunningSettings.jumpAwaySkill}) {
        Unit().CombatManager().ActiveSkills().Add(skill.Get());
    }
}

KORVATH_DESCRIBE(AbstractUniversalMovement) {
    type.Inject(&Self::Construct);
}

KORVATH_DESCRIBE(ThirdPersonMovement) {
    type.Field("Settings", &Self::_stateSettings).Inject(&Self::ConstructStates);
}

KORVATH_DESCRIBE(rotateTest) {
    type.Field("dir", &Self::dir).Field("Movement", &Self::Movement);
}

} // namespace korvath
