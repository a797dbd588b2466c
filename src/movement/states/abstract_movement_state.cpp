#include "movement/states/abstract_movement_state.h"

#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"

namespace korvath {

bool HasActiveSkills(const IUnit& unit) {
    return unit.CombatManager().ActiveSkills().HasActive();
}

bool HasActiveReactions(const IUnit& unit) {
    return unit.CombatManager().ReactionManager().HasActive();
}

void AbstractMovementState::OnUpdate() {
    const IUnitState& state = Unit().State();
    Move(state.MoveDirection, state.LookDirection, state.MoveSpeed);
}

SceneObject& AbstractMovementState::MainCamera() {
    return Camera::Main()->Object();
}

bool AbstractMovementState::TryStartClimbing() {
    if (!Settings().EnableClimbing() || !Unit().Detector().HasWallForward()) {
        Attributes().TryRemove(attr::FacingToWall);
        return false;
    }
    Attributes().TryApply(attr::FacingToWall);
    Attributes().TryApply(attr::BeginClimbing);
    Body().SetVelocity({});
    return true;
}

bool AbstractMovementState::TryStartWallRunning(float maxAngleToWall, float delay) {
    // Without the second test, a jump off a wall would end on that wall in its first frame.
    if (!Settings().EnableWallRunning() || Unit().Has(attr::BlockAirControls) ||
        !IsSteeredAtWall(maxAngleToWall)) {
        _startWallRunDelay = 0.0f;
        return false;
    }
    _startWallRunDelay += Time::Delta();
    if (_startWallRunDelay < delay) {
        return false;
    }
    _startWallRunDelay = 0.0f;
    Attributes().TryApply(attr::BeginWallRunning);
    return true;
}

void AbstractMovementState::ClearLocomotion() {
    MovementUtility::RemoveMovingAttribute(Unit().State());
    if (Unit().HasAnimator()) {
        Animator().SetMovementSpeed(0.0f);
        Animator().SetMovementDirection({});
        Animator().SetTurnSpeed(0.0f);
    }
}

namespace {
constexpr float settlingSpeed = 8.0f;
}

void AbstractMovementState::SettleOnGround() {
    if (Body().Gravity()) {
        Body().Move(axis::Down * settlingSpeed * Time::Delta());
    }
}

void AbstractMovementState::ApplyVelocityAndSettle() {
    IUnitBody& body = Body();
    // A body at rest moves by nothing, which changes nothing unless it stands inside something.
    // The settling move looks for that first, and then it alone does the work of both.
    const bool isStill = body.Velocity() * Time::Scale() * Time::Delta() == Vec3(0.0f);
    if (isStill && body.Gravity() &&
        body.CharacterController().MoveIfClear(axis::Down * settlingSpeed * Time::Delta())) {
        return;
    }
    body.ApplyVelocity(Time::Delta());
    SettleOnGround();
}

bool AbstractMovementState::IsSteeredAtWall(float maxAngleToWall) const {
    const Vec3 backwards = -FromGroundPlane(Unit().State().MoveDirection);
    if (IsZero(backwards)) {
        return false;
    }
    const std::optional<RaycastHit> wall = Unit().Detector().IsAvailableWallRunning();
    return wall && Dot(backwards, wall->normal) >= 0.0f &&
           Angle(backwards, wall->normal) <= maxAngleToWall;
}

} // namespace korvath
