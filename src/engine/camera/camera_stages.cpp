#include "engine/camera/camera_stages.h"

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/reflection/describe.h"

namespace korvath {
namespace {

/// Yaw and pitch, in degrees, of a point that far from the screen's centre, in screens.
Vec2 AnglesOf(Vec2 offCentre, float fieldOfView) {
    const Vec2 extent = Vec2(Engine::Get<Screen>().Aspect(), 1.0f) * 2.0f *
                        std::tan(fieldOfView * 0.5f * DegreesToRadians);
    return glm::atan(offCentre * extent) * RadiansToDegrees;
}

/// Yaw, and pitch upwards.
Vec2 AnglesOf(Vec3 direction) {
    return Vec2(std::atan2(direction.x, direction.z),
                std::atan2(direction.y, Length(Horizontal(direction)))) *
           RadiansToDegrees;
}

Quat RotationOf(Vec2 angles) {
    return Euler(-Clamp(angles.y, -89.0f, 89.0f), angles.x, 0.0f);
}

} // namespace

KORVATH_DESCRIBE(CameraAxis) {
    type.Field("value", &Self::value)
        .Field("speed", &Self::speed)
        .Field("perFrame", &Self::perFrame)
        .Field("min", &Self::min)
        .Field("max", &Self::max)
        .Field("wraps", &Self::wraps);
}

KORVATH_DESCRIBE(CameraAim) {
    type.Field("offset", &Self::offset)
        .Field("screenPlace", &Self::screenPlace)
        .Field("deadZoneWidth", &Self::deadZoneWidth)
        .Field("deadZoneHeight", &Self::deadZoneHeight)
        .Field("damping", &Self::damping);
}

KORVATH_DESCRIBE(CameraNoise) {
    type.Field("amplitudeGain", &Self::amplitudeGain).Field("frequencyGain", &Self::frequencyGain);
}

KORVATH_DESCRIBE(CameraAvoidance) {
    type.Field("layers", &Self::layers)
        .Field("radius", &Self::radius)
        .Field("recovery", &Self::recovery);
}

float DampedShare(float dampingSeconds, float seconds) {
    return dampingSeconds <= 0.0f ? 1.0f : 1.0f - std::pow(0.01f, seconds / dampingSeconds);
}

void CameraAxis::Advance(float seconds) {
    if (seconds > 0.0f) {
        value += inputValue * speed * (perFrame ? 1.0f : seconds);
    }
    if (value < min || value > max) {
        value = wraps && max > min ? min + Repeat(value - min, max - min) : Clamp(value, min, max);
    }
}

Quat CameraAim::Ideal(Vec3 direction, float fieldOfView) const {
    return RotationOf(AnglesOf(direction) - AnglesOf(screenPlace - 0.5f, fieldOfView));
}

Quat CameraAim::Follow(Quat current, Vec3 direction, float fieldOfView, float seconds) const {
    const Vec2 ideal = AnglesOf(Ideal(direction, fieldOfView) * axis::Forward);
    const Vec2 now = AnglesOf(current * axis::Forward);
    const Vec2 error(DeltaAngle(ideal.x, now.x), now.y - ideal.y);

    const Vec2 deadZone = AnglesOf(Vec2(deadZoneWidth, deadZoneHeight) * 0.5f, fieldOfView);
    const Vec2 limit = glm::max(deadZone, AnglesOf(Vec2(0.3f), fieldOfView));
    const Vec2 eased =
        Lerp(error, glm::clamp(error, -deadZone, deadZone), DampedShare(damping, seconds));
    return RotationOf(ideal + glm::clamp(eased, -limit, limit));
}

float CameraAvoidance::ClearShare(Vec3 subject, Vec3 wanted) const {
    const float distance = Distance(subject, wanted);
    if (layers == LayerMask() || distance < 1e-3f) {
        return 1.0f;
    }
    const Ray ray{subject, (wanted - subject) / distance};
    const QueryFilter filter(layers, Triggers::Ignore);
    float clear = distance;
    if (const auto hit = Physics::SphereCast(ray, radius, distance, filter)) {
        clear = hit->distance;
    }
    // The sphere misses a wall that it touches from the start, as when the subject climbs it.
    if (const auto hit = Physics::Raycast(ray, clear + radius, filter)) {
        clear = std::min(clear, hit->distance - radius);
    }
    return Clamp01(std::max(clear, 0.05f) / distance);
}

} // namespace korvath
