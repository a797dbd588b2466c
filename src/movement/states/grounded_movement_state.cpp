/*
 * Walks and runs a unit along the ground at the pace its legs show. Each frame the asked speed is
 * eased into the current one, which drives the animator; the animator's speed from the frame
 * before then scales the body's velocity. A wall move is tried before the step is taken, and if
 * one starts, no step follows. The distance asked for in one frame is kept to tell in the next
 * whether something stopped the body.
 */
#include "movement/states/grounded_movement_state.h"

#include "presentation/cameras/camera_manager.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

float ShareOf(float part, float whole) {
    return whole > 0.0f ? part / whole : 0.0f;
}

} // namespace

void GroundedMovementState::Enter() {
    // A distance left from an earlier visit would be compared with a stale position, so the stop
    // test waits for a first step.
    _askedMove = 0.0f;
    _speed = Length(Horizontal(Body().Velocity()));
    // With a top speed of 9 and a run speed of 6 the scale is 1.5, and asked speeds are multiplied
    // by it.
    _speedScale = ShareOf(Unit().Movement().MaxSpeed(), Settings().Stats().runSpeed);
    Animator().SetAnimatorBool("isGrounded", Unit().State().IsOnGround());
    UnitUtils::ResetSkinLookDirection(Unit());
    _cameraManager.SetCamera(CameraType::Game, false);
}

void GroundedMovementState::Exit() {
    Body().SetVelocity(Horizontal(Body().Velocity()) * _settings.ExitStateScaleVelocity);
    UnitUtils::ResetSkinLookDirection(Unit());
    Attributes().TryRemove(attr::MovingToWall);
    ClearLocomotion();
    Unit().State().MoveDirection = {};
    Unit().State().LookDirection = {};
}

void GroundedMovementState::Move(Vec2 moveDirection, Vec2 lookDirection, float speed) {
    IUnitBody& body = Body();
    // The body moves at the pace that the legs showed in the last frame.
    const float animatorSpeed = Animator().MovementSpeed();
    Animator().SetAnimatorBool("isGrounded", Unit().State().IsOnGround());
    UnitUtils::ResetSkinLookDirection(Unit());

    const float groundSpeed = UpdateSpeed(moveDirection, lookDirection, speed);
    if (groundSpeed == 0.0f) {
        // While no direction is asked for and `_speed` is still fading, he coasts on the way he
        // faces.
        body.SetVelocity(body.Forward() * animatorSpeed * _speed);
        ApplyVelocityAndSettle();
        return;
    }
    // Stopped dead, he went less than a tenth of the way that he was sent in the last frame.
    const bool isStopped = _askedMove > 0.0f &&
                           Length(Horizontal(body.Position() - _lastPosition)) < 0.1f * _askedMove;
    const float maxAngle =
        isStopped ? _settings.stoppedWallRunningMaxAngle : _settings.wallRunningMaxAngle;
    // Cleared before the wall test may return, and set again only by a full step.
    _askedMove = 0.0f;
    if (TryStartWallMove(maxAngle, _settings.wallRunningStartDelay, _grab)) {
        if (Unit().State().PrepareForWallRunning()) {
            Attributes().TryApply(attr::BeginWallRunningFromGround);
        }
        return;
    }

    MovementUtility::AddMovingAttribute(Unit().State());
    Animator().SetAnimatorBool("IsRun", Settings().Stats().runSpeed <= std::abs(groundSpeed));
    TurnTowards(FromGroundPlane(lookDirection));
    const Vec2 heading = moveDirection * animatorSpeed * groundSpeed;
    UpdateAnimatorDirection(heading, lookDirection, std::abs(animatorSpeed));
    // The full fall speed downwards holds him to ground that drops away.
    body.SetVelocity({heading.x, -body.CalculatedMaxFallSpeed(), heading.y});
    _lastPosition = body.Position();
    _askedMove = Length(heading) * Time::Scale() * Time::Delta();
    body.ApplyVelocity(Time::Delta());
}

float GroundedMovementState::UpdateSpeed(Vec2 moveDirection, Vec2 lookDirection, float speed) {
    const MovementStats& stats = Settings().Stats();
    // An asked speed of 0 stops him at once; a missing direction lets the speed fade.
    if (speed == 0.0f) {
        _speed = 0.0f;
    } else {
        const float target = IsZero(moveDirection) ? 0.0f : _speedScale * speed;
        const float rate =
            _speed < target ? stats.movementSpeedAcceleration : stats.movementSpeedFading;
        _speed = MoveTowards(_speed, target, rate * Time::Delta());
    }

    // At a scale of 1.5 the run clip takes over above 3. At a speed of 4.5 with a run speed of 6,
    // the corrector is then 4.5 / 9 = 0.5.
    const float clipSpeed = 2.0f * _speedScale < _speed ? stats.runSpeed : stats.walkSpeed;
    Animator().SetMovementSpeedCorrector(ShareOf(_speed, _speedScale * clipSpeed));
    const float normalized = Clamp01(ShareOf(_speed, Unit().Movement().MaxSpeed()));
    Animator().SetMovementSpeed(normalized);
    if (!IsZero(moveDirection) && !IsZero(lookDirection) && _speed > 0.0f) {
        return _speed;
    }

    Animator().SetMovementDirection({0.0f, normalized});
    if (Unit().State().IsOnGround()) {
        Body().SetVelocity({});
    }
    MovementUtility::RemoveMovingAttribute(Unit().State());
    return 0.0f;
}

void GroundedMovementState::TurnTowards(Vec3 direction) {
    SceneObject& transform = Body().Transform();
    // For unit vectors this is about 1.8 degrees; smaller differences are left alone.
    if (SquaredLength(transform.Forward() - direction) > 0.001f) {
        const float maxTurn = Settings().Stats().rotateAcceleration * Time::Delta();
        transform.SetRotation(
            RotateTowards(transform.Rotation(), LookRotation(direction), maxTurn));
    }
}

void GroundedMovementState::UpdateAnimatorDirection(Vec2 heading, Vec2 lookDirection,
                                                    float animatorSpeed) {
    // At 30 degrees the target is (0.5, 1) before it is normalized, at 135 it is (0.71, -1), and
    // at 180 it is (0, -1).
    const float angle = SignedAngle(heading, lookDirection);
    const bool isForwards = std::abs(angle) <= 90.0f;
    const float folded = isForwards ? std::abs(angle) : std::fmod(std::abs(angle), 90.0f);
    const float side = (angle > 0.0f ? 1.0f : -1.0f) * std::sin(folded * DegreesToRadians);
    const Vec2 target = Normalized(Vec2(side, isForwards ? 1.0f : -1.0f));
    // Normalized to take out the speed that the last frame multiplied in.
    const Vec2 current = Normalized(Animator().MovementDirection());
    const float blend = Settings().Stats().rotateAcceleration * Time::Delta();
    Animator().SetMovementDirection(Lerp(current, target, blend) * animatorSpeed);
}

} // namespace korvath
