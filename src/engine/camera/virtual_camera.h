#pragma once

#include <optional>

#include "engine/camera/camera_stages.h"
#include "engine/scene/component.h"

namespace korvath {

/// A point of view that the `CameraBrain` can show. While enabled it moves its own object in the
/// cameras' phase of each frame; on being enabled it jumps straight into place.
class VirtualCameraBase : public Component {
public:
    /// Forgets its damping, as after its target was teleported.
    void Snap() { _settled = false; }

    /// The brain shows the highest, and among equals the one enabled last.
    int priority = 10;
    float fieldOfView = 60.0f;
    Handle<SceneObject> follow;
    Handle<SceneObject> lookAt;
    Vec3 followDamping; ///< Seconds by which it trails its target, along the world's axes.
    /// From the followed object to the point that must stay in sight.
    Vec3 subjectOffset{0.0f, 1.4f, 0.0f};
    CameraAvoidance avoidance;

protected:
    /// Degrees from the picture's middle that the subject may stand when a lens that a wall moved
    /// off its place keeps looking the way the player steers; the edge of a 16:9 picture 55
    /// degrees high is 42 degrees out.
    static constexpr float SidewaysInSight = 36.0f;

    /// Moves the object. `settled` is false when there is no earlier pose to ease from.
    virtual void Solve(float seconds, bool settled) = 0;
    virtual CameraNoise Noise() const = 0;

    /// The followed object's position, damped. Call it once a frame.
    Vec3 Trail(float seconds, bool settled);
    /// `wanted`, or as near to it as the walls allow. Call it once a frame.
    Vec3 KeepClear(Vec3 wanted, float seconds, bool settled);
    /// The followed object's point that must stay in sight.
    Vec3 Subject() const { return follow->Position() + subjectOffset + _subjectLift; }
    /// `rotation`, looking down no more steeply than the avoidance allows from where the lens is
    /// now. Call it after `KeepClear`.
    Quat Leveled(Quat rotation) const;
    /// From 0 where the lens stands where it wants to be, to 1 where something has moved it off
    /// by a few decimetres or more. Call it after `KeepClear`.
    float MovedOff() const;

private:
    friend class CameraBrain;

    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds);
    Quat Shake() const;
    /// How far the subject must move out along the followed object's up to be clear of what the
    /// camera keeps out of, as for a climber, whose up points out of the wall that he lies along.
    Vec3 SubjectLift() const;

    bool _settled = false;
    Vec3 _trail;
    Vec3 _wanted; ///< Where the lens would be, were nothing in the way.
    CameraClearance _clearance;
    Vec3 _subjectLift{0.0f};
    float _noisePhase = 0.0f;
};

/// Aim that the player steers directly.
struct PointOfView {
    CameraAxis horizontalAxis;
    /// Degrees below the horizon.
    CameraAxis verticalAxis{.min = -70.0f, .max = 70.0f, .wraps = false};
};

enum class FollowSpace {
    World,   ///< The offset is along the world's axes.
    Heading, ///< It turns with the target about the vertical.
    View,    ///< It turns with the point of view, so the camera circles the target.
};

/// A single camera. With nothing to follow or look at, it stays wherever its object is put.
class VirtualCamera final : public VirtualCameraBase {
public:
    /// From the subject (see `subjectOffset`) to the camera.
    Vec3 followOffset{0.0f, 1.0f, -5.0f};
    FollowSpace followSpace = FollowSpace::World;
    CameraAim aim;
    /// When present, it decides the rotation, and `lookAt` is ignored.
    std::optional<PointOfView> pov;
    CameraNoise noise;

private:
    void Solve(float seconds, bool settled) override;
    CameraNoise Noise() const override { return noise; }
    Quat FollowRotation() const;
};

} // namespace korvath
