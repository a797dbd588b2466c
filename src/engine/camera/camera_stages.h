#pragma once

#include "engine/core/math.h"
#include "engine/scene/layers.h"

/// The pieces that virtual cameras are put together from.
namespace korvath {

/// The share of a gap that closes in `seconds`, when nearly all of it closes in `dampingSeconds`.
float DampedShare(float dampingSeconds, float seconds);

/// A value that the player steers.
struct CameraAxis {
    float value = 0.0f;
    /// Keeps acting in every frame until it is set back to zero.
    float inputValue = 0.0f;
    /// Change a second for an input of 1. Negative inverts the axis.
    float speed = 60.0f;
    /// The input is a distance, such as the mouse's travel: `speed` is then the change a frame.
    bool perFrame = false;
    float min = -180.0f;
    float max = 180.0f;
    bool wraps = true;

    void Advance(float seconds);
};

/// Turns the camera to keep a point at one place on the screen.
struct CameraAim {
    Vec3 offset;            ///< From the target to that point, along the world's axes.
    Vec2 screenPlace{0.5f}; ///< From the bottom left corner.
    /// The share of the screen in which the point may wander before the camera turns.
    float deadZoneWidth = 0.0f;
    float deadZoneHeight = 0.0f;
    float damping = 0.0f; ///< Seconds. However long, the point never leaves the screen.

    /// The rotation that puts what lies along `direction` exactly in its place.
    Quat Ideal(Vec3 direction, float fieldOfView) const;
    Quat Follow(Quat current, Vec3 direction, float fieldOfView, float seconds) const;
};

/// Shakes the picture without moving the camera's object.
struct CameraNoise {
    float amplitudeGain = 0.0f; ///< About a degree for each unit.
    float frequencyGain = 0.0f; ///< About five shakes a second for each unit.
};

/// Keeps a camera on the near side of whatever would come between it and its subject.
struct CameraAvoidance {
    LayerMask layers;      ///< Empty turns it off.
    float radius = 0.32f;  ///< Must hold the near plane, and fit inside the subject's capsule.
    float recovery = 0.7f; ///< Seconds to move back out. Moving in is instant.

    /// How far along the way from `subject` to `wanted` the camera can go, from 0 to 1.
    float ClearShare(Vec3 subject, Vec3 wanted) const;
};

} // namespace korvath
