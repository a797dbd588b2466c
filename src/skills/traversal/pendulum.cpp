/*
 * Swings a unit on a rope, keeping a position and velocity of its own which the body is made to
 * follow. CalculateForces adds gravity, tension and the push of walls to the velocity;
 * UpdatePosition turns it, moves the body and holds it within the rope's length. The shortening of
 * the rope in UpdatePosition reads the angle that CalculateForces left behind.
 */
#include "skills/traversal/pendulum.h"

#include "skills/traversal/web_swinging_model.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_movement.h"
#include "units/factory/unit_settings.h"

namespace korvath {
namespace {

/// Keeps the tension finite, and the hero out of a pivot that is barely above the ground.
constexpr float shortestRope = 1.0f;
/// How far the pendulum may get ahead of a body that something holds back.
constexpr float longestLead = 0.8f;

} // namespace

// Members are set up in order of declaration, so the pivot, position, velocity and start length
// must be declared before the target length and angle worked out from them.
Pendulum::Pendulum(const WebSwingingSkillModel& settings, IUnit& unit, Vec3 pivot,
                   const SwingDebugSettings& swingDebugSettings)
    : _settings(settings), _switches(swingDebugSettings), _unit(unit),
      _gravity(unit.Settings().GravityAcceleration()), _pivotPosition(pivot),
      _currentStatePosition(unit.Position()), _currentVelocity(unit.Body().Velocity()),
      _interpolatedVelocity(_currentVelocity),
      _startRopeLength(std::max(Distance(pivot, _currentStatePosition), shortestRope)),
      _targetRopeLength(FindTargetRopeLength()), _calculatedRopeLength(_startRopeLength),
      _currentRopeLength(_startRopeLength), _angle(CalculateSwingAngle()),
      _startSwingAngle(_angle) {}

void Pendulum::CalculateForces(float deltaTime) {
    _angle = CalculateSwingAngle();
    if (_switches.ApplyGravity) {
        _currentVelocity.y -= _gravity * deltaTime;
    }
    const float reach =
        Distance(_pivotPosition, _currentStatePosition + _currentVelocity * deltaTime);
    // A slack rope does not pull. From 9.95 metres out, leaving at 5 metres a second, a step of
    // 0.02 seconds reaches 10.05, which makes a rope of 10 taut.
    const bool isTaut = reach > _currentRopeLength || Approximately(reach, _currentRopeLength);
    if (isTaut && _switches.ApplyTensionForce) {
        ApplyTensionForces(deltaTime);
    }
    if (_switches.ApplyBuildingForce) {
        TryAddBuildingForce(-1.0f, deltaTime);
        TryAddBuildingForce(1.0f, deltaTime);
    }
    _unit->Body().SetVelocity(_currentVelocity);
}

void Pendulum::UpdatePosition(float deltaTime, Vec3 cameraDirection, Vec3 stickInput) {
    if (_switches.ApplyFloorForce) {
        TryApplyFloorForce(deltaTime);
    }

    const Vec3 wanted = Horizontal(IsZero(stickInput) ? cameraDirection : stickInput);
    const float error = SignedAngle(Horizontal(_currentVelocity), wanted, axis::Up);
    // With `CameraImpact` at 90, a step of 0.02 seconds turns at most 1.8 degrees, however large
    // the error.
    const float turn = MoveTowards(0.0f, error, _settings.CameraImpact * deltaTime);
    _currentVelocity =
        ClampLength(AngleAxis(turn, axis::Up) * _currentVelocity, _settings.VelocityLimit);

    const float kept = 1.0f - std::exp(-_settings.VelocityChangeSpeed * deltaTime);
    _interpolatedVelocity = Lerp(_currentVelocity, _interpolatedVelocity, kept);
    const Vec3 free = _currentStatePosition + _interpolatedVelocity * deltaTime;
    _currentStatePosition = _pivotPosition + ClampLength(free - _pivotPosition, _currentRopeLength);
    _unit->Body().ForceMoveTo(_currentStatePosition);
    YieldToObstacle();

    if (_switches.UpdateRopeLength) {
        TryUpdateRopeLength();
    }
}

// Left to run on, the pendulum would snatch the body many metres as soon as it slid free.
void Pendulum::YieldToObstacle() {
    const Vec3 lead = _currentStatePosition - _unit->Position();
    if (Length(lead) <= longestLead) {
        return;
    }
    _currentStatePosition = _unit->Position();
    // Drops just the part of the velocity that presses on, so the unit slides along the obstacle:
    // (3, 0, 4) with a lead along z becomes (3, 0, 0).
    if (Dot(_currentVelocity, lead) > 0.0f) {
        _currentVelocity = _interpolatedVelocity = ProjectOnPlane(_currentVelocity, lead);
    }
    // The rope gives way as well, or the next step would pull the body in to the old length.
    const float reach = Distance(_pivotPosition, _currentStatePosition);
    _currentRopeLength = std::max(_currentRopeLength, reach);
}

// Negative on the way down to the bottom of the arc, 0 at the bottom and positive on the way up.
float Pendulum::CalculateSwingAngle() const {
    const Vec3 upTheRope = Normalized(_pivotPosition - _currentStatePosition);
    const Vec3 planeNormal = Normalized(Cross(Normalized(_currentVelocity), upTheRope));
    const Vec3 alongTheArc = Normalized(Cross(upTheRope, planeNormal));
    const Vec3 upInPlane = ProjectOnPlane(axis::Up, planeNormal);
    return korvath::Angle(upTheRope, upInPlane) * Sign(Dot(alongTheArc, upInPlane));
}

float Pendulum::FindTargetRopeLength() const {
    const auto ground =
        Probe(axis::Down, Length(Horizontal(_pivotPosition - _currentStatePosition)));
    // Leaves `WebMinimalCutLength` between the unit and the ground at the bottom: a pivot 25
    // metres up and a cut of 5 give 20. With no ground in reach, the start length is cut instead.
    const float longest = ground ? _pivotPosition.y - ground->point.y : _startRopeLength;
    return std::max(longest - _settings.WebMinimalCutLength, shortestRope);
}

void Pendulum::ApplyTensionForces(float deltaTime) {
    const Vec3 upTheRope = Normalized(_pivotPosition - _currentStatePosition);
    // At a power of 1 the two parts cancel gravity along the rope and bend the path into a circle.
    // Speed 20 on a rope of 25 needs 400 / 25 = 16 for the second.
    const float weight = upTheRope.y * _gravity;
    const float centripetal = SquaredLength(_currentVelocity) / _currentRopeLength;
    _currentVelocity +=
        upTheRope * (weight + centripetal) * _settings.GetTensionPower(_angle) * deltaTime;
}

void Pendulum::TryAddBuildingForce(float side, float deltaTime) {
    const SceneObject& body = _unit->Transform();
    const auto wall =
        Probe(AngleAxis(45.0f * side, axis::Up) * body.Forward(), _settings.BuildingDetectDistance);
    if (!wall) {
        return;
    }
    const float approach =
        SignedAngle(Horizontal(body.Forward()), -Horizontal(wall->normal), axis::Up);
    const float push =
        _settings.GetBuildingReverseForce(wall->distance, Length(_currentVelocity), approach);
    // Pushes away from the wall's side: for a wall on the right, `side` is 1 and a positive push
    // goes left.
    _currentVelocity -= body.Right() * side * push * deltaTime;
}

void Pendulum::TryApplyFloorForce(float deltaTime) {
    float wanted = _calculatedRopeLength;
    if (_currentVelocity.y < 0.0f) {
        if (const auto floor = Probe(-_unit->Transform().Up(), _settings.FloorDetectDistance)) {
            const Vec3 clear = floor->point + axis::Up * _settings.FloorDetectDistance;
            wanted = Lerp(wanted, Distance(_pivotPosition, clear),
                          _settings.GetFloorReverseForce(floor->distance));
        }
    }
    // Here the rope in use follows the calculated one, at a limited speed. Near a floor, a
    // calculated 20 and a clear 16 at a weight of 0.5 make 18 the length to move towards.
    _currentRopeLength = MoveTowards(_currentRopeLength, std::max(wanted, shortestRope),
                                     _settings.RopeLenghtChangeSpeed * deltaTime);
}

// The rope is due to reach its target well before the bottom of the arc.
void Pendulum::TryUpdateRopeLength() {
    if (_calculatedRopeLength <= _targetRopeLength) {
        return;
    }
    // From a start at -60 degrees, progress reaches 1 at -40: (1 - (-10 / -60)) * 1.2. A start at
    // 0 cannot be divided by, so it counts as finished.
    const float progress =
        _startSwingAngle == 0.0f ? 1.0f : (1.0f - (_angle + 30.0f) / _startSwingAngle) * 1.2f;
    _calculatedRopeLength = Lerp(_startRopeLength, _targetRopeLength, progress);
}

std::optional<RaycastHit> Pendulum::Probe(Vec3 direction, float length) const {
    return _unit->Detector().HasHit({_unit->Position(), direction}, length,
                                    _unit->Movement().Settings().WalkableLayer());
}

} // namespace korvath
