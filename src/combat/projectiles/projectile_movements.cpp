/*
 * Flies a projectile by splitting the work between physics steps and frames. OnFixedUpdate works
 * out a velocity and a _nextPosition and shortens the latter to a unit in the way, then OnUpdate
 * glides the body there. Both run only between OnMoveStart and OnMoveStop and while the projectile
 * handle is set. SetProjectile has to come before OnMoveStart, which already reads the body's
 * position. On a curve with a target, elapsed time along a Bezier path places the body instead of
 * the glide.
 */
#include "combat/projectiles/projectile_movements.h"

#include "combat/projectiles/projectile.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "movement/movement_utility.h"

namespace korvath {
namespace {

/// A target at least this many degrees off the launch direction is reached along a curve.
constexpr float CurveAngle = 70.0f;
constexpr int CurvePieces = 30;

} // namespace

// A frame can come before the first physics step, so the goal starts at the body itself and not at
// a point left from an earlier flight.
void AbstractProjectileMovement::OnMoveStart() {
    _nextPosition = Body().Position();
    _isMove = true;
}

void AbstractProjectileMovement::Update() {
    if (_isMove && _projectile) {
        OnUpdate();
    }
}

void AbstractProjectileMovement::FixedUpdate() {
    if (_isMove && _projectile) {
        OnFixedUpdate();
    }
}

void AbstractProjectileMovement::SetProjectile(Projectile& projectile) {
    _projectile = projectile;
}

SceneObject& AbstractProjectileMovement::Body() const {
    return _projectile->Object();
}

void ForwardProjectileMovement::OnMoveStop() {
    AbstractProjectileMovement::OnMoveStop();
    _currentVelocity = {};
}

// SelectedTarget is filled in here because ReselectTarget later checks that unit's health to
// decide whether to switch.
void ForwardProjectileMovement::SetProjectile(Projectile& projectile) {
    AbstractProjectileMovement::SetProjectile(projectile);
    projectile.SelectedTarget = _movementConfig.target;
}

// The velocity is taken from the heading after the turn, so the next physics step already follows
// it.
void ForwardProjectileMovement::OnUpdate() {
    MoveToNextPosition();
    if (HasTarget()) {
        AimToTarget();
    }
    _currentVelocity = Body().Forward() * _movementConfig.speed;
}

void ForwardProjectileMovement::OnFixedUpdate() {
    _nextPosition = Body().Position() + _currentVelocity * Time::PhysicsStep;
    CheckColliderInFront();
}

void ForwardProjectileMovement::MoveToNextPosition() {
    Body().SetPosition(
        MoveTowards(Body().Position(), _nextPosition, _movementConfig.speed * Time::Delta()));
}

void ForwardProjectileMovement::AimToTarget() {
    const Quat wanted = LookRotation(_target->Position() - Body().Position());
    // The factor is a share of the angle still left: a turn speed of 5 in a frame of 0.02 s closes
    // 10% of it, so the turn slows as it nears the target.
    Body().SetRotation(
        Slerp(Body().Rotation(), wanted, _movementConfig.turnToTargetSpeed * Time::Delta()));
}

void ForwardProjectileMovement::HomeIn() {
    _currentVelocity =
        (HasTarget() ? Normalized(_target->Position() - Body().Position()) : Body().Forward()) *
        _movementConfig.speed;
}

void ForwardProjectileMovement::CheckColliderInFront() {
    const Vec3 position = Body().Position();
    const auto hit =
        Physics::Raycast({position, Body().Forward()}, Distance(position, _nextPosition));
    // A collider that blocks damage or belongs to no hittable unit leaves the goal alone, and the
    // projectile flies on.
    if (hit && !_projectile->BlockedReceiveDamage(*hit->collider) &&
        _projectile->GetHittableUnit(*hit->collider)) {
        _nextPosition = hit->point;
    }
}

void AimProjectileMovement::OnFixedUpdate() {
    HomeIn();
    _nextPosition = Body().Position() + _currentVelocity;
    CheckColliderInFront();
}

void MultipleTargetsProjectileCurveMovement::OnMoveStart() {
    ForwardProjectileMovement::OnMoveStart();
    SetupPath();
}

void MultipleTargetsProjectileCurveMovement::OnUpdate() {
    if (_isCurveMovement && HasTarget()) {
        // Being 1.5 s into a 2 s flight gives 0.75. A duration of zero counts as arrived, which
        // also avoids the division. The end point is read anew each frame, so the curve follows a
        // moving target while its duration stays as planned.
        const float progress =
            _flightDuration > 0.0f
                ? static_cast<float>(Time::Now() - _flightStartTime) / _flightDuration
                : 1.0f;
        Body().SetPosition(BezierCurvePathUtility::CalculatePathPoint(
            _startPoint, _intermediatePoint1, _intermediatePoint2, _target->Position(), progress));
    } else {
        MoveToNextPosition();
        if (_target) {
            AimToTarget();
        }
    }
    // Comes after the move, so that a new path starts from the place reached in this frame.
    ReselectTarget();
}

void MultipleTargetsProjectileCurveMovement::OnFixedUpdate() {
    if (!_isCurveMovement || !HasTarget()) {
        HomeIn();
        _nextPosition = Body().Position() + _currentVelocity * Time::PhysicsStep;
    }
    CheckColliderInFront();
}

void MultipleTargetsProjectileCurveMovement::SetupPath() {
    if (!HasTarget()) {
        return;
    }
    _startPoint = Body().Position();
    _intermediatePoint1 = _startPoint + _movementConfig.forwardDirection * 2.0f;
    _intermediatePoint2 = _startPoint + _movementConfig.sideDirection * 3.0f;
    const Vec3 end = _target->Position();
    // Length over speed gives the time: a 12 m curve at 6 m/s takes 2 s.
    _flightDuration = BezierCurvePathUtility::GetPathLength(_startPoint, _intermediatePoint1,
                                                            _intermediatePoint2, end, CurvePieces) /
                      _movementConfig.speed;
    _flightStartTime = Time::Now();
    Body().SetForward(_movementConfig.forwardDirection);
    // Once set, the flag stays: after a first target 80 degrees off, a later one straight ahead is
    // also reached along a curve.
    _isCurveMovement = _isCurveMovement ||
                       Angle(_movementConfig.forwardDirection, end - _startPoint) >= CurveAngle;
}

// Keeps the selected unit while it has health, then takes the first living one in list order. With
// nobody left alive, the selection and the path stay as they are.
void MultipleTargetsProjectileCurveMovement::ReselectTarget() {
    if (FirstWithHealth({_projectile->SelectedTarget})) {
        return;
    }
    if (const Handle<IUnit> next = FirstWithHealth(_movementConfig.targets)) {
        _projectile->SelectedTarget = next;
        SetupPath();
    }
}

} // namespace korvath
