#pragma once

#include "engine/scene/component.h"
#include "presentation/cameras/camera_manager.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class CamShake;
class FreeLookCamera;
class TargetGroup;
class VirtualCamera;
class VirtualCameraBase;
struct CameraAxis;

/// What the gameplay cameras share. Each drives the virtual camera on its own object.
class AbstractThirdPersonCamera : public Component, public IThirdPersonCamera {
public:
    float FOV() const override;
    void SetFOV(float fov) override;
    void Reset() override;
    const IThirdPersonCameraConfig* Config() const override { return _config; }
    void SetConfig(const IThirdPersonCameraConfig& config) override { _config = &config; }
    Handle<IUnit> FollowedUnit() const override { return _unitTarget; }
    void SetFollowTarget(Handle<IUnit> unit) override;
    void SetTargets(const std::vector<Handle<IUnit>>& units) override;
    bool EnabledInput() const override { return _enableInput; }
    void SetEnabledInput(bool enabled) override;
    Vec2 AxisRotations() const override;
    void SetAxisRotations(Vec2 rotations) override;
    Vec2 AxisRotationsInput() const override;
    void SetAxisRotationsInput(Vec2 input) override;
    void SetHorizontalRange(float min, float max) override;
    Vec2 Forward() const override;
    Vec3 Position() const override { return Object().Position(); }
    SceneObject& Transform() const override { return Object(); }
    bool IsActive() const override { return Object().IsActiveInHierarchy(); }
    void SetIsActive(bool active) override;
    void Shake(float scale) override;
    void Shake(float scale, float duration) override;

    Vec2 baseRotation; ///< The axes after Reset.
    /// When set, it gets the targets, and the virtual camera keeps whatever it follows and looks
    /// at.
    Handle<TargetGroup> targetGroup;
    Handle<CamShake> shakeComponent;

protected:
    /// Both null for a camera that cannot be steered.
    struct Axes {
        CameraAxis* horizontal = nullptr;
        CameraAxis* vertical = nullptr;
    };

    VirtualCameraBase& Rig() const;
    virtual Axes GetAxes() const = 0;

private:
    Vec2 Read(float CameraAxis::* field) const;
    void Write(float CameraAxis::* field, Vec2 values) const;

    const IThirdPersonCameraConfig* _config = nullptr;
    Handle<IUnit> _unitTarget;
    bool _enableInput = true;
};

/// Circles the hero, with a FreeLookCamera.
class ThirdPersonCamera final : public AbstractThirdPersonCamera {
public:
    void SetConfig(const IThirdPersonCameraConfig& config) override;
    /// A hero taken up afresh where he stands, as after a revive, is seen from where the lens has
    /// room on its orbit, not from over his head in the corner that he fell in.
    void SetFollowTarget(Handle<IUnit> unit) override;
    void SetLookDirection(Vec3 direction) override;
    void MoveTargetToFrame(Vec3 target, Vec3 directionToTarget, float duration) override;

    void AddTargetTransform(Handle<SceneObject> target);
    /// Watches `target` loosely for a time, and then the followed unit again.
    Routine LockInFrame(Handle<SceneObject> target, float duration);

    /// The share of the screen, about its centre, in which a target counts as framed.
    float deadZoneX = 0.0f;
    float deadZoneY = 0.0f;
    float frameAngle = 20.0f; ///< Degrees by which the heading may miss a framed target.

private:
    FreeLookCamera& FreeLook() const;
    Axes GetAxes() const override;
    bool IsFramed(Vec3 target) const;
    void SetDeadZones(float width, float height) const;
    Routine TurnBy(float degrees, float duration);

    CoroutineContainer _rotateCoroutine;
};

/// A single VirtualCamera, which can be steered if it has a point of view.
class ThirdPersonVirtualCamera final : public AbstractThirdPersonCamera {
public:
    void SetLookDirection(Vec3) override {}
    void MoveTargetToFrame(Vec3, Vec3, float) override {}

private:
    Axes GetAxes() const override;
};

/// Switches off a finisher's camera, as it is enabled, if scenery would be in its way.
class SafeFatalityCameraController final : public Component {
public:
    /// Tests a sphere that floats half a metre above `center`.
    static bool HasObstacles(Vec3 center, float radius, LayerMask layerMask);

    Handle<SceneObject> sphereCenter;
    float sphereRadius = 0.0f;
    LayerMask obstacleLayerMask;

private:
    void OnEnable() override;
};

} // namespace korvath
