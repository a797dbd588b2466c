#include "engine/camera/free_look_camera.h"

#include "engine/camera/camera_stages.h"
#include "engine/reflection/describe.h"

namespace korvath {
namespace {

float AnglesOfHeading(Quat rotation) {
    const Vec3 forward = rotation * axis::Forward;
    return std::atan2(forward.x, forward.z) * RadiansToDegrees;
}

/// The share of the way out to its orbit that the lens must be able to travel for the orbit to
/// count as having room.
constexpr float Roomy = 0.9f;
/// Metres a second under which the followed object counts as standing about.
constexpr float StandingSpeed = 0.6f;
/// Degrees a second by which the turn towards room gathers speed each second, and loses it again
/// as it comes round.
constexpr float RoomTurnGathering = 500.0f;

} // namespace

KORVATH_DESCRIBE(Orbit) {
    type.Field("height", &Self::height).Field("radius", &Self::radius);
}

KORVATH_DESCRIBE_AS(FreeLookCamera::Rig, "FreeLookRig") {
    type.Field("aim", &Self::aim).Field("noise", &Self::noise);
}

KORVATH_DESCRIBE(FreeLookCamera) {
    type.Field("orbits", &Self::orbits)
        .Field("rigs", &Self::rigs)
        .Setter("everyRig", [](Self& self, Self::Rig rig) { self.rigs.fill(rig); })
        .Field("xAxis", &Self::xAxis)
        .Field("yAxis", &Self::yAxis)
        .Field("roomRest", &Self::roomRest)
        .Field("roomTurnSpeed", &Self::roomTurnSpeed);
}

void FreeLookCamera::Solve(float seconds, bool settled) {
    EaseTowardRoom(seconds, settled);
    xAxis.Advance(seconds);
    yAxis.Advance(seconds);
    _restedHeading = xAxis.value;
    const Vec3 offset = OrbitOffset();
    if (follow) {
        Object().SetPosition(KeepClear(Trail(seconds, settled) + offset, seconds, settled));
    }

    const CameraAim aim = BlendedRig().aim;
    const Quat steered = aim.Ideal(aim.offset - offset, fieldOfView);
    const Handle<SceneObject> target = lookAt ? lookAt : follow;
    Vec3 direction = target ? target->Position() + aim.offset - Object().Position() : Vec3();
    if (Length(direction) < 0.5f) {
        // Pressed against its target, the direction to it means nothing.
        Object().SetRotation(steered);
        _lastOffset = offset;
        return;
    }
    Quat rotation;
    if (!settled) {
        rotation = aim.Ideal(direction, fieldOfView);
    } else {
        // The player's own turning passes through undamped and uses up none of the dead zone.
        const Quat lag =
            Inverse(aim.Ideal(aim.offset - _lastOffset, fieldOfView)) * Object().Rotation();
        rotation = aim.Follow(steered * lag, direction, fieldOfView, seconds);
    }
    // Moved off its place by a wall, sent along it or up it and over the target, the lens still
    // looks the way the player steers: the way to the target alone would stall the picture while
    // the lens slid along the wall, and spin it round as the lens passed over him.
    if (follow) {
        // Over him, it looks a little ahead of him, so that more than the ground at his feet shows.
        const Vec3 ahead = Horizontal(steered * axis::Forward);
        if (Length(ahead) > 1e-3f) {
            const float over =
                SmoothStep(0.0f, 1.0f, (PitchBelowHorizon(direction) - 45.0f) / 35.0f) * MovedOff();
            direction += Normalized(ahead) * (Length(direction) * 0.15f * over);
        }
        const float heading = AnglesOfHeading(steered);
        rotation = TurnedToHeading(rotation, heading, MovedOff(), direction, aim, fieldOfView,
                                   SidewaysInSight);
    }
    Object().SetRotation(Leveled(rotation));
    _lastOffset = offset;
}

FreeLookCamera::Rig FreeLookCamera::BlendedRig() const {
    const Rig& outer = yAxis.value > 0.5f ? rigs.front() : rigs.back();
    const auto blend = [&](auto Rig::* stage, auto field) {
        return Lerp(rigs[1].*stage.*field, outer.*stage.*field,
                    std::abs(yAxis.value * 2.0f - 1.0f));
    };
    return {.aim = {.offset = blend(&Rig::aim, &CameraAim::offset),
                    .screenPlace = blend(&Rig::aim, &CameraAim::screenPlace),
                    .deadZoneWidth = blend(&Rig::aim, &CameraAim::deadZoneWidth),
                    .deadZoneHeight = blend(&Rig::aim, &CameraAim::deadZoneHeight),
                    .damping = blend(&Rig::aim, &CameraAim::damping)},
            .noise = {.amplitudeGain = blend(&Rig::noise, &CameraNoise::amplitudeGain),
                      .frequencyGain = blend(&Rig::noise, &CameraNoise::frequencyGain)}};
}

float FreeLookCamera::RoomAt(float heading) const {
    const Vec3 subject = follow->Position() + subjectOffset;
    const Vec3 wanted = follow->Position() + OrbitOffset(heading);
    const float length = Distance(subject, wanted);
    return length < 1e-3f ? 1.0f : avoidance.ClearDistance(subject, wanted) / length;
}

std::optional<float> FreeLookCamera::HeadingWithRoom() const {
    if (RoomAt(xAxis.value) >= Roomy) {
        return xAxis.value;
    }
    for (float turn = 15.0f; turn <= 180.0f; turn += 15.0f) {
        for (const float heading : {xAxis.value + turn, xAxis.value - turn}) {
            if (RoomAt(heading) >= Roomy) {
                return DeltaAngle(0.0f, heading);
            }
        }
    }
    return std::nullopt;
}

void FreeLookCamera::FaceRoom() {
    if (!follow || avoidance.layers == LayerMask()) {
        return;
    }
    if (const std::optional<float> heading = HeadingWithRoom();
        heading && *heading != xAxis.value) {
        xAxis.value = *heading;
        xAxis.Advance(0.0f);
        Snap();
    }
}

void FreeLookCamera::EaseTowardRoom(float seconds, bool settled) {
    if (!follow || avoidance.layers == LayerMask() || roomRest < 0.0f) {
        return;
    }
    // A drag, a turn that the game steers, a heading held as it is, or the followed object on the
    // move all start the rest afresh: the player's own steering is never fought, and a hero who
    // runs is followed as ever.
    const bool isSteered = xAxis.inputValue != 0.0f || yAxis.inputValue != 0.0f ||
                           std::abs(DeltaAngle(_restedHeading, xAxis.value)) > 1e-3f ||
                           (keepsHeading && keepsHeading());
    const float moved = Length(Horizontal(follow->Position() - _restedAt));
    _restedAt = follow->Position();
    if (!settled || isSteered || moved > StandingSpeed * seconds) {
        _rested = 0.0f;
        _roomHeading.reset();
        _roomSpeed = 0.0f;
        return;
    }
    _rested += seconds;
    if (_rested < roomRest) {
        return;
    }
    if (!_roomHeading) {
        // Only a lens that the walls press in nearer than its least distance, and so up the wall
        // and over him, turns: one merely drawn in a little shows him well enough as it is.
        const Vec3 subject = follow->Position() + subjectOffset;
        const bool isPressed = avoidance.ClearDistance(
                                   subject, follow->Position() + OrbitOffset()) < avoidance.closest;
        _roomHeading = isPressed ? HeadingWithRoom() : std::nullopt;
        // With room enough, or none anywhere, it looks again after another rest.
        if (!_roomHeading || DeltaAngle(xAxis.value, *_roomHeading) == 0.0f) {
            _roomHeading.reset();
            _rested = 0.0f;
            return;
        }
    }
    // It gathers speed and slows again as it comes round, as a hand would turn it.
    const float left = DeltaAngle(xAxis.value, *_roomHeading);
    _roomSpeed = std::min({_roomSpeed + RoomTurnGathering * seconds, roomTurnSpeed,
                           std::sqrt(2.0f * RoomTurnGathering * std::abs(left))});
    const float step = _roomSpeed * seconds;
    xAxis.value += Sign(left) * std::min(step, std::abs(left));
    if (std::abs(left) <= step) {
        _roomHeading.reset();
        _rested = 0.0f;
        _roomSpeed = 0.0f;
    }
}

Vec3 FreeLookCamera::OrbitOffset(float heading) const {
    // The parabola through the bottom, middle and top orbits at -1, 0 and 1.
    const float t = Clamp01(yAxis.value) * 2.0f - 1.0f;
    const auto along = [&](float Orbit::* field) {
        const auto& [top, middle, bottom] = orbits;
        return middle.*field + (top.*field - bottom.*field) * 0.5f * t +
               ((top.*field + bottom.*field) * 0.5f - middle.*field) * t * t;
    };
    const float radius = std::max(along(&Orbit::radius), 0.1f);
    return Euler(0.0f, heading, 0.0f) * Vec3(0.0f, along(&Orbit::height), -radius);
}

} // namespace korvath
