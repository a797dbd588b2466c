#pragma once

#include "engine/physics/physics.h"
#include "units/unit.h"

namespace korvath {

struct SwingDebugSettings;
struct WebSwingingSkillModel;

/// Carries a unit as a weight on a rope, for one swing. The rope shortens so that the arc clears
/// the ground, walls push the unit aside, and the player steers the plane of the swing.
///
/// It goes on from its own idea of the position when the body merely grazes something.
class Pendulum {
public:
    /// Begins from the body's present position and velocity.
    Pendulum(const WebSwingingSkillModel& settings, IUnit& unit, Vec3 pivot,
             const SwingDebugSettings& swingDebugSettings);

    /// Degrees from the vertical; negative on the way down. Changes with each physics step.
    float Angle() const { return _angle; }
    Vec3 CurrentStatePosition() const { return _currentStatePosition; }

    /// Once for each physics step. Sets the body's velocity.
    void CalculateForces(float deltaTime);
    /// Once for each frame. Moves the body. The stick, unless it is zero, overrides the camera.
    void UpdatePosition(float deltaTime, Vec3 cameraDirection, Vec3 stickInput);

private:
    void YieldToObstacle();
    float CalculateSwingAngle() const;
    float FindTargetRopeLength() const;
    void ApplyTensionForces(float deltaTime);
    /// `side` is -1 for a wall on the left and 1 for one on the right.
    void TryAddBuildingForce(float side, float deltaTime);
    void TryApplyFloorForce(float deltaTime);
    void TryUpdateRopeLength();
    std::optional<RaycastHit> Probe(Vec3 direction, float length) const;

    const WebSwingingSkillModel& _settings;
    const SwingDebugSettings& _switches;
    Handle<IUnit> _unit;
    float _gravity;
    Vec3 _pivotPosition;
    Vec3 _currentStatePosition;
    Vec3 _currentVelocity;      ///< What the forces act on.
    Vec3 _interpolatedVelocity; ///< What moves the body.
    float _startRopeLength;
    float _targetRopeLength;
    float _calculatedRopeLength; ///< On its way from the start length to the target.
    float _currentRopeLength;    ///< Follows that one at a limited rate.
    float _angle;
    float _startSwingAngle;
};

} // namespace korvath
