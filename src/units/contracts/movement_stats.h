#pragma once

namespace korvath {

/// How one kind of unit moves. Speeds are metres a second, turning rates degrees a second.
struct MovementStats {
    bool enableWallClimbing = false;
    bool enableWallRunning = false;
    bool runByDefault = true;
    bool runByDefaultAtSkill = false; ///< Whether an enemy runs when closing in to use a skill.
    float walkSpeed = 3.0f;
    float runSpeed = 6.0f;
    float maxSlope = 40.0f;
    float stepHeight = 0.2f;
    float rotateAcceleration = 0.0f; ///< The turning rate. At 0 the unit never turns.
    float rotateClimbAcceleration = 0.0f;
    float movementSpeedFading = 0.2f;       ///< Speed lost in a second when slowing down.
    float movementSpeedAcceleration = 0.2f; ///< Speed gained in a second.
    float ZSpeed = 1.5f;
    float lookAheadDistance = 0.2f;
};

} // namespace korvath
