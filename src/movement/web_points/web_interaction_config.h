#pragma once

#include "engine/scene/layers.h"

namespace korvath {

/// How the places for a strand are looked for. Lengths are metres and angles degrees. The debug
/// panel changes the last five while the game runs.
struct WebInteractionConfig {
    // Zipping: an upright capsule is cast along the camera's axis, starting beyond the hero.
    float minCastDistance = 0.0f;
    float maxCastDistance = 0.0f;
    float castSphereRadius = 0.0f;
    float castCapsuleHeight = 0.0f;
    float castCapsuleVerticalOffset = 0.0f;
    float fixedPointCompensation = 0.0f; ///< How much nearer to the axis a fixed handle counts.
    float tolerance = 0.0f;              ///< By how much a handle must beat the current one.
    float lockedDistance = 0.0f; ///< Within this of the axis, the point outlasts an empty cast.
    LayerMask castLayerMask;
    LayerMask environmentLayerMask; ///< What blocks a zip, and what a swing can hang from.

    // Swinging: two fans of rays look for a wall near an ideal point ahead and above.
    float swingIdealWebLength = 0.0f;
    float swingIdealWebHorizontalAngle = 0.0f; ///< How far above the horizontal that point lies.
    float swingIdealWebVerticalAngle = 0.0f;   ///< How far each fan leans to its side.
    float swingTolerantHandDistance = 0.0f;    ///< By how much the wrong hand's point must win.
    float swingCastSphereRadius = 0.0f;
    int swingRaysCount = 0;
    float wallDetectionSphereCastRadius = 0.0f;
    float wallDetectionSphereCastDistance = 0.0f;

    bool useMovementJoystickDirection = false;
    float joystickDirectionMaxAngle = 0.0f;
    bool alwaysFindWallClosestPoint = false;
    /// Inside a swing volume, a strand may hang from the ideal point itself.
    bool isIdealSwingingPointFallbackEnabled = false;
    bool alwaysUseIdealSwingingPoint = false;
};

} // namespace korvath
