#include "engine/camera/camera_brain.h"

#include "engine/camera/target_group.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/render/enabled.h"

namespace korvath {

KORVATH_DESCRIBE_AS(CameraBrain::Blend, "CameraBlend") {
    type.Field("from", &Self::from).Field("to", &Self::to).Field("seconds", &Self::seconds);
}

KORVATH_DESCRIBE(CameraBrain) {
    type.Field("defaultBlend", &Self::defaultBlend)
        .Field("blends", &Self::blends)
        .Field("cutDistance", &Self::cutDistance);
}

void CameraBrain::OnEnable() {
    _frameHook = Engine::Current().OnPhase(FramePhase::Cameras, [this] { Run(); });
}

void CameraBrain::Run() {
    for (TargetGroup* group : Enabled<TargetGroup>::All()) {
        group->Recenter();
    }
    VirtualCameraBase* best = nullptr;
    for (VirtualCameraBase* camera : Enabled<VirtualCameraBase>::All()) {
        camera->Advance(Time::Delta());
        if (best == nullptr || camera->priority >= best->priority) {
            best = camera;
        }
    }
    if (best == nullptr) {
        _live = nullptr;
        return;
    }
    if (_live != best) {
        SwitchTo(*best);
    }

    const Pose goal{best->Object().Position(), best->Object().Rotation() * best->Shake(),
                    best->fieldOfView};
    Show(IsBlending() ? Blended(goal) : goal);
    _lastFollowed = best->follow;
    _lastFollowedPosition = _lastFollowed ? _lastFollowed->Position() : Vec3();
}

void CameraBrain::SwitchTo(VirtualCameraBase& next) {
    _blendSeconds = BlendSeconds(next);
    _blendElapsed = 0.0f;
    _blendStart = _shown.value_or(Pose());
    _blendAnchor = _lastFollowed == next.follow ? next.follow : nullptr;
    _live = &next;
    _liveName = next.Object().Name();
}

float CameraBrain::BlendSeconds(const VirtualCameraBase& next) const {
    if (!_shown || Distance(_shown->position, next.Object().Position()) > cutDistance) {
        return 0.0f;
    }
    // From inside a wall or the hero, a blend would show the inside of one on its way.
    if (next.follow && !next.avoidance.Sees(next.Subject(), _shown->position)) {
        return 0.0f;
    }
    for (const Blend& blend : blends) {
        if ((blend.from.empty() || blend.from == _liveName) &&
            (blend.to.empty() || blend.to == next.Object().Name())) {
            return blend.seconds;
        }
    }
    return defaultBlend;
}

CameraBrain::Pose CameraBrain::Blended(const Pose& goal) {
    if (_blendAnchor) {
        _blendStart.position += _blendAnchor->Position() - _lastFollowedPosition;
    }
    _blendElapsed += Time::RealDelta();
    const float share = SmoothStep(0.0f, 1.0f, _blendElapsed / _blendSeconds);
    // Angle by angle, which keeps the horizon level all the way.
    const Vec3 from = ToEuler(_blendStart.rotation);
    const Vec3 to = ToEuler(goal.rotation);
    Vec3 angles(LerpAngle(from.x, to.x, share), LerpAngle(from.y, to.y, share),
                LerpAngle(from.z, to.z, share));
    Pose pose{Lerp(_blendStart.position, goal.position, share), Euler(angles),
              Lerp(_blendStart.fieldOfView, goal.fieldOfView, share)};
    if (_live->follow) {
        // Blending the subject's place in the picture swings the camera round it, not through it.
        const Vec3 subject = _live->Subject();
        const Vec3 seen = Lerp(Inverse(_blendStart.rotation) * (subject - _blendStart.position),
                               Inverse(goal.rotation) * (subject - goal.position), share);
        const Vec3 meant = pose.rotation * seen;
        pose.position = _live->_clearance.Clear(_live->avoidance, subject, subject - meant);
        // Kept off that place by a wall, raised over him or sent along it, the lens turns to keep
        // him where the blend puts him: with the blend's own turn he would slip out of the foot
        // of the picture as the lens rose.
        if (const Vec3 sight = subject - pose.position; Length(sight) > 1e-3f) {
            const auto heading = [](Vec3 way) {
                return std::atan2(way.x, way.z) * RadiansToDegrees;
            };
            angles.x += PitchBelowHorizon(sight) - PitchBelowHorizon(meant);
            angles.y += DeltaAngle(heading(meant), heading(sight));
            pose.rotation = Euler(angles);
        }
    }
    return pose;
}

void CameraBrain::Show(const Pose& pose) {
    _shown = pose;
    Object().SetPositionAndRotation(pose.position, pose.rotation);
    if (const Handle<Camera> camera = Object().Get<Camera>()) {
        camera->fieldOfView = pose.fieldOfView;
        camera->sightline =
            _live && _live->follow
                ? std::optional(Sightline{_live->Subject(), _live->follow, _live->avoidance.layers})
                : std::nullopt;
    }
}

} // namespace korvath
