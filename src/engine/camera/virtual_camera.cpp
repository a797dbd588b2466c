#include "engine/camera/virtual_camera.h"

#include "engine/reflection/describe.h"
#include "engine/render/enabled.h"

namespace korvath {
namespace {

/// A target that is further than this from where the camera thinks it is has been teleported.
constexpr float TeleportDistance = 25.0f;
/// Metres that the subject may be moved to come out of a wall.
constexpr float LiftReach = 1.5f;
/// Metres that the lens must be kept off its place before the view is held to the avoidance's
/// steepest.
constexpr float HeldFully = 0.3f;

/// Wanders between about -1 and 1 without seeming to repeat.
float Wobble(float phase, float seed) {
    return std::sin(phase * (1.0f + seed * 0.13f) + seed) * 0.65f +
           std::sin(phase * (2.31f - seed * 0.17f) + seed * 2.0f) * 0.35f;
}

} // namespace

KORVATH_ENUM(FollowSpace, World, Heading, View);

KORVATH_DESCRIBE(VirtualCameraBase) {
    type.Field("priority", &Self::priority)
        .Field("fieldOfView", &Self::fieldOfView)
        .Field("follow", &Self::follow)
        .Field("lookAt", &Self::lookAt)
        .Field("followDamping", &Self::followDamping)
        .Field("subjectOffset", &Self::subjectOffset)
        .Field("avoidance", &Self::avoidance);
}

KORVATH_DESCRIBE(PointOfView) {
    type.Field("horizontalAxis", &Self::horizontalAxis).Field("verticalAxis", &Self::verticalAxis);
}

KORVATH_DESCRIBE(VirtualCamera) {
    type.Field("followOffset", &Self::followOffset)
        .Field("followSpace", &Self::followSpace)
        .Field("aim", &Self::aim)
        .Field("pov", &Self::pov)
        .Field("noise", &Self::noise);
}

void VirtualCameraBase::OnEnable() {
    Snap();
    Enabled<VirtualCameraBase>::Add(this);
}

void VirtualCameraBase::OnDisable() {
    Enabled<VirtualCameraBase>::Remove(this);
}

void VirtualCameraBase::Advance(float seconds) {
    const bool teleported = follow && Distance(follow->Position(), _trail) > TeleportDistance;
    Solve(seconds, std::exchange(_settled, true) && !teleported);
    const CameraNoise noise = Noise();
    _noisePhase =
        noise.amplitudeGain == 0.0f ? 0.0f : _noisePhase + seconds * noise.frequencyGain * 30.0f;
}

Quat VirtualCameraBase::Shake() const {
    const Vec3 wobble(Wobble(_noisePhase, 1.0f), Wobble(_noisePhase, 2.0f),
                      Wobble(_noisePhase, 3.0f) * 0.5f);
    return Euler(wobble * Noise().amplitudeGain);
}

Vec3 VirtualCameraBase::Trail(float seconds, bool settled) {
    const Vec3 target = follow->Position();
    for (int side = 0; side < 3; ++side) {
        const float share = settled ? DampedShare(followDamping[side], seconds) : 1.0f;
        _trail[side] = Lerp(_trail[side], target[side], share);
    }
    return _trail;
}

Vec3 VirtualCameraBase::KeepClear(Vec3 wanted, float seconds, bool settled) {
    // A way out cast from inside a wall meets nothing, and would lead the lens through the wall.
    _subjectLift = SubjectLift();
    _wanted = wanted + _subjectLift;
    return _clearance.Keep(avoidance, Subject(), _wanted, seconds, settled);
}

Quat VirtualCameraBase::Leveled(Quat rotation) const {
    if (!follow) {
        return rotation;
    }
    // Only a lens that something keeps off its place is held back: in the open the view turns as
    // its aim has it, lagging behind a hero who jumps under a camera dragged high. The hold grows
    // as the lens is moved off, so that it never snaps on.
    const float moved = MovedOff();
    const float steepest =
        avoidance.SteepestFrom(Subject(), follow->Position() + _subjectLift, _wanted,
                               Object().Position(), rotation * axis::Forward, fieldOfView);
    return WithPitchAtMost(rotation, Lerp(90.0f, steepest, moved));
}

float VirtualCameraBase::MovedOff() const {
    return Clamp01(Distance(Object().Position(), _wanted) / HeldFully);
}

Vec3 VirtualCameraBase::SubjectLift() const {
    const Vec3 point = follow->Position() + subjectOffset;
    if (!avoidance.Encloses(point)) {
        return {};
    }
    const Vec3 out = follow->Up();
    for (float step = 0.1f; step <= LiftReach; step += 0.1f) {
        if (!avoidance.Encloses(point + out * step)) {
            // The lens's sphere starts clear of the wall too.
            return out * (step + avoidance.radius);
        }
    }
    return {};
}

void VirtualCamera::Solve(float seconds, bool settled) {
    if (pov) {
        pov->horizontalAxis.Advance(seconds);
        pov->verticalAxis.Advance(seconds);
        Object().SetRotation(Euler(pov->verticalAxis.value, pov->horizontalAxis.value, 0.0f));
    }
    if (follow) {
        const Vec3 wanted =
            Trail(seconds, settled) + subjectOffset + FollowRotation() * followOffset;
        Object().SetPosition(KeepClear(wanted, seconds, settled));
    }
    if (pov && follow) {
        // Sent up a wall or over the subject, the lens keeps the heading that the player steers
        // and tips down to keep the subject in the picture, where its steered pitch would look
        // out over his head.
        const Vec3 forward = Object().Forward();
        Object().SetRotation(TurnedToHeading(
            Object().Rotation(), std::atan2(forward.x, forward.z) * RadiansToDegrees, MovedOff(),
            Subject() - Object().Position(), aim, fieldOfView, SidewaysInSight));
    }
    if (lookAt && !pov) {
        const Vec3 direction = lookAt->Position() + aim.offset - Object().Position();
        Object().SetRotation(
            Leveled(settled ? aim.Follow(Object().Rotation(), direction, fieldOfView, seconds)
                            : aim.Ideal(direction, fieldOfView)));
    }
}

Quat VirtualCamera::FollowRotation() const {
    switch (followSpace) {
    case FollowSpace::World:
        break;
    case FollowSpace::Heading:
        return LookRotation(Horizontal(follow->Forward()));
    case FollowSpace::View:
        return Object().Rotation();
    }
    return {};
}

} // namespace korvath
