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
        .Field("recovery", &Self::recovery)
        .Field("margin", &Self::margin)
        .Field("closest", &Self::closest)
        .Field("comfort", &Self::comfort)
        .Field("rise", &Self::rise);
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

float CameraAvoidance::ClearDistance(Vec3 from, Vec3 to) const {
    const float distance = Distance(from, to);
    if (layers == LayerMask() || distance < 1e-3f) {
        return distance;
    }
    const Ray ray{from, (to - from) / distance};
    const QueryFilter filter(layers, Triggers::Ignore);
    float clear = distance + margin;
    if (const auto hit = Physics::SphereCast(ray, radius, clear, filter)) {
        clear = hit->distance;
    }
    // The sphere misses a wall that it touches from the start, as when the subject climbs it.
    if (const auto hit = Physics::Raycast(ray, clear + radius, filter)) {
        clear = std::min(clear, hit->distance - radius);
    }
    return Clamp(clear - margin, 0.0f, distance);
}

bool CameraAvoidance::Encloses(Vec3 lens) const {
    return layers != LayerMask() &&
           !Physics::OverlapSphere(lens, 0.05f, QueryFilter(layers, Triggers::Ignore)).empty();
}

bool CameraAvoidance::Sees(Vec3 subject, Vec3 lens) const {
    return Distance(subject, lens) >= closest * 0.99f && !Encloses(lens) &&
           (layers == LayerMask() ||
            !Physics::Linecast(subject, lens, QueryFilter(layers, Triggers::Ignore)));
}

CameraClearance::Goal CameraClearance::Aim(const CameraAvoidance& avoidance, Vec3 subject,
                                           Vec3 wanted) {
    Goal goal{.away = wanted - subject};
    const float length = Length(goal.away);
    if (length < avoidance.closest) {
        const Vec3 direction = length > 1e-3f ? goal.away / length : axis::Back;
        goal.away = direction * avoidance.closest;
    }
    if (avoidance.layers == LayerMask()) {
        return goal;
    }
    const float direct = avoidance.ClearDistance(subject, subject + goal.away);
    const float comfort = std::min(avoidance.comfort, Length(goal.away));
    goal.lift = avoidance.rise * Clamp01(1.0f - direct / comfort);
    goal.ceiling = goal.lift > 0.0f
                       ? avoidance.ClearDistance(subject, subject + axis::Up * avoidance.rise)
                       : avoidance.rise;
    goal.lift = std::min(goal.lift, goal.ceiling);
    return goal;
}

float CameraClearance::ShareAt(const CameraAvoidance& avoidance, Vec3 subject, const Goal& goal,
                               float& lift) {
    const float length = std::max(Length(goal.away), 1e-3f);
    const auto shareAt = [&](float height) {
        const Vec3 pivot = subject + axis::Up * height;
        return avoidance.ClearDistance(pivot, pivot + goal.away) / length;
    };
    lift = std::min(lift, goal.ceiling);
    float share = shareAt(lift);
    // Rising slowly would leave the lens inside the subject meanwhile.
    if (lift < goal.lift && Length(axis::Up * lift + goal.away * share) < avoidance.closest) {
        lift = goal.lift;
        share = shareAt(lift);
    }
    return share;
}

Vec3 CameraClearance::Keep(const CameraAvoidance& avoidance, Vec3 subject, Vec3 wanted,
                           float seconds, bool settled) {
    const Goal goal = Aim(avoidance, subject, wanted);
    _lift = settled ? Lerp(_lift, goal.lift,
                           DampedShare(goal.lift > _lift ? 0.25f : avoidance.recovery, seconds))
                    : goal.lift;
    const float share = ShareAt(avoidance, subject, goal, _lift);
    _share = settled && share > _share
                 ? Lerp(_share, share, DampedShare(avoidance.recovery, seconds))
                 : share;
    return subject + axis::Up * _lift + goal.away * _share;
}

Vec3 CameraClearance::Clear(const CameraAvoidance& avoidance, Vec3 subject, Vec3 wanted) const {
    const Goal goal = Aim(avoidance, subject, wanted);
    float lift = _lift;
    const float share = ShareAt(avoidance, subject, goal, lift);
    return subject + axis::Up * lift + goal.away * share;
}

} // namespace korvath
