/*
 * Steers the virtual cameras that follow a unit in a fight. The shared base reads and writes two
 * axes, which a subclass supplies through GetAxes, so input, rotation and range work the same for
 * a free-look rig and a single virtual camera. ThirdPersonCamera adds timed turns, run one at a
 * time through _rotateCoroutine, which block input while they move the heading. A separate
 * controller switches its own object off when obstacles fill a test sphere. The components fetch
 * the rig from their object on each use, so it must be there.
 */
#include "presentation/cameras/third_person_cameras.h"

#include "engine/camera/target_group.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "presentation/cameras/camera_effects.h"
#include "presentation/cameras/third_person_camera_config.h"
#include "units/attributes/attributes.h"
#include "units/body/unit_body.h"
#include "units/unit.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

constexpr float LookDuration = 0.2f;

// The direction is flattened first, so looking up or down does not change the heading.
float HeadingOf(Vec3 direction) {
    return SignedAngle(axis::Forward, Horizontal(direction), axis::Up);
}

} // namespace

KORVATH_DESCRIBE(AbstractThirdPersonCamera) {
    type.Field("baseRotation", &Self::baseRotation)
        .Field("TargetGroup", &Self::targetGroup)
        .Field("ShakeComponent", &Self::shakeComponent);
}

KORVATH_DESCRIBE(ThirdPersonCamera) {
    type.Field("deadZoneX", &Self::deadZoneX)
        .Field("deadZoneY", &Self::deadZoneY)
        .Field("frameAngle", &Self::frameAngle);
}

KORVATH_DESCRIBE(ThirdPersonVirtualCamera) {}

KORVATH_DESCRIBE(SafeFatalityCameraController) {
    type.Field("sphereCenter", &Self::sphereCenter)
        .Field("sphereRadius", &Self::sphereRadius)
        .Field("obstacleLayerMask", &Self::obstacleLayerMask);
}

VirtualCameraBase& AbstractThirdPersonCamera::Rig() const {
    return *Object().Get<VirtualCameraBase>();
}

float AbstractThirdPersonCamera::FOV() const {
    return Rig().fieldOfView;
}

void AbstractThirdPersonCamera::SetFOV(float fov) {
    Rig().fieldOfView = fov;
}

void AbstractThirdPersonCamera::Reset() {
    // The input goes first, so that no leftover drag turns the camera away from baseRotation.
    // While input is disabled this call has no effect.
    SetAxisRotationsInput({});
    SetAxisRotations(baseRotation);
}

void AbstractThirdPersonCamera::SetFollowTarget(Handle<IUnit> unit) {
    // With a target group the followed unit is not recorded, and FollowedUnit keeps its earlier
    // value.
    if (!targetGroup) {
        _unitTarget = unit;
        Rig().follow = unit->Transform();
    }
    Object().SetPosition(unit->Body().ColliderCenter());
    // Snapping comes after the move, so the rig settles from the new position and does not sweep
    // across from the old one.
    Rig().Snap();
}

void AbstractThirdPersonCamera::SetTargets(const std::vector<Handle<IUnit>>& units) {
    if (targetGroup) {
        targetGroup->targets.clear();
        for (const Handle<IUnit>& unit : units) {
            targetGroup->targets.push_back({unit->Transform()});
        }
    } else if (!units.empty()) {
        // A camera without a group can look at one thing only, so the last unit wins. An empty
        // list leaves the old one in place, whereas a group would be emptied.
        Rig().lookAt = units.back()->Transform();
    }
}

void AbstractThirdPersonCamera::SetEnabledInput(bool enabled) {
    // Must come before the flag changes: once _enableInput is false, SetAxisRotationsInput ignores
    // the zero too, and the last input would go on turning the camera.
    SetAxisRotationsInput({});
    _enableInput = enabled;
}

Vec2 AbstractThirdPersonCamera::AxisRotations() const {
    return Read(&CameraAxis::value);
}

void AbstractThirdPersonCamera::SetAxisRotations(Vec2 rotations) {
    Write(&CameraAxis::value, rotations);
}

Vec2 AbstractThirdPersonCamera::AxisRotationsInput() const {
    return Read(&CameraAxis::inputValue);
}

void AbstractThirdPersonCamera::SetAxisRotationsInput(Vec2 input) {
    if (_enableInput) {
        Write(&CameraAxis::inputValue, input);
    }
}

void AbstractThirdPersonCamera::SetHorizontalRange(float min, float max) {
    if (CameraAxis* heading = GetAxes().horizontal) {
        // The same heading, counted in the new range's own turn of the circle.
        const float middle = (min + max) / 2.0f;
        // With a range of 90 to 270 the middle is 180. A heading of -170 is 10 degrees past it and
        // becomes 190, the same direction but inside the range. A heading that lies outside the
        // range is not clamped here.
        heading->value = middle + DeltaAngle(middle, heading->value);
        heading->min = min;
        heading->max = max;
        heading->wraps = max - min >= 360.0f;
    }
}

Vec2 AbstractThirdPersonCamera::Read(float CameraAxis::* field) const {
    const Axes axes = GetAxes();
    // Testing one pointer is enough, because each GetAxes fills both or neither. A camera without
    // axes reads as zero.
    return axes.horizontal ? Vec2(axes.horizontal->*field, axes.vertical->*field) : Vec2();
}

void AbstractThirdPersonCamera::Write(float CameraAxis::* field, Vec2 values) const {
    if (const Axes axes = GetAxes(); axes.horizontal) {
        axes.horizontal->*field = values.x;
        axes.vertical->*field = values.y;
    }
}

Vec2 AbstractThirdPersonCamera::Forward() const {
    const Vec3 forward = Object().Forward();
    return Normalized(Vec2(forward.x, forward.z));
}

void AbstractThirdPersonCamera::SetIsActive(bool active) {
    if (!active) {
        // Or the last drag would turn it once more when it is next used.
        SetAxisRotationsInput({});
    }
    Object().SetActive(active);
}

void AbstractThirdPersonCamera::Shake(float scale) {
    if (shakeComponent) {
        shakeComponent->Shake(scale);
    }
}

void AbstractThirdPersonCamera::Shake(float scale, float duration) {
    if (shakeComponent) {
        shakeComponent->Shake(scale, duration);
    }
}

FreeLookCamera& ThirdPersonCamera::FreeLook() const {
    return *Object().Get<FreeLookCamera>();
}

AbstractThirdPersonCamera::Axes ThirdPersonCamera::GetAxes() const {
    return {&FreeLook().xAxis, &FreeLook().yAxis};
}

void ThirdPersonCamera::SetConfig(const IThirdPersonCameraConfig& config) {
    AbstractThirdPersonCamera::SetConfig(config);
    // The orbits are copied while the base keeps a pointer to the config. The config must
    // therefore outlive its use here, and a later change to it needs another SetConfig to reach
    // the rig.
    FreeLook().orbits = config.Orbits();
}

void ThirdPersonCamera::SetFollowTarget(Handle<IUnit> unit) {
    // The base call moves and snaps the rig first, so FaceRoom starts from the new place.
    AbstractThirdPersonCamera::SetFollowTarget(unit);
    // On a perch the heading is the level's, and he turns with it towards the fight.
    if (!unit->State().IsSitting()) {
        FreeLook().FaceRoom();
    }
    // He sits there turning with the view, so a wall behind the perch must not ease him round
    // away from the fight before he leaps; the player may still turn him by hand.
    FreeLook().keepsHeading = [unit] { return unit && unit->Has(attr::OnPillar); };
}

void ThirdPersonCamera::SetLookDirection(Vec3 direction) {
    // The turn is measured from the axis value, the same number that TurnBy changes.
    _rotateCoroutine.Start(
        TurnBy(DeltaAngle(AxisRotations().x, HeadingOf(direction)), LookDuration));
}

void ThirdPersonCamera::MoveTargetToFrame(Vec3 target, Vec3 directionToTarget, float duration) {
    const float toTarget = DeltaAngle(HeadingOf(Object().Forward()), HeadingOf(directionToTarget));
    if (!IsFramed(target) && std::abs(toTarget) > frameAngle) {
        // Turns only as far as needed to bring the target within frameAngle. With 20 degrees
        // allowed, a target 50 degrees to one side gives a turn of 30, and one at -50 gives -30.
        _rotateCoroutine.Start(TurnBy(toTarget - Sign(toTarget) * frameAngle, duration));
    }
}

bool ThirdPersonCamera::IsFramed(Vec3 target) const {
    const Vec3 point = Camera::Main()->WorldToViewportPoint(target);
    // The depth test rejects points behind the camera, which can still project into the frame.
    // With deadZoneX at 0.2, x may run from 0.4 to 0.6.
    return point.z > 0.0f && std::abs(point.x - 0.5f) <= deadZoneX / 2.0f &&
           std::abs(point.y - 0.5f) <= deadZoneY / 2.0f;
}

Routine ThirdPersonCamera::TurnBy(float degrees, float duration) {
    SetEnabledInput(false);
    const Vec2 from = AxisRotations();
    const auto turnTo = [&](float share) {
        // The heading is wrapped to half a turn either way: from 170, a turn of 30 ends at -160
        // and not at 200. The vertical axis is held at its starting value.
        SetAxisRotations({DeltaAngle(0.0f, from.x + degrees * share), from.y});
    };
    for (float time = 0.0f; time < duration; time += Time::Delta()) {
        turnTo(time / duration);
        co_await NextFrame();
    }
    // The loop stops short of the full share, so this lands exactly on the goal. It also makes a
    // zero duration turn at once.
    turnTo(1.0f);
    SetEnabledInput(true);
}

void ThirdPersonCamera::AddTargetTransform(Handle<SceneObject> target) {
    FreeLook().lookAt = target;
}

Routine ThirdPersonCamera::LockInFrame(Handle<SceneObject> target, float duration) {
    AddTargetTransform(target);
    SetDeadZones(0.6f, 0.4f);
    co_await Seconds(duration);
    // The follow target is read after the wait, so a unit taken up meanwhile is the one looked at.
    AddTargetTransform(FreeLook().follow);
    SetDeadZones(0.06f, 0.06f);
}

void ThirdPersonCamera::SetDeadZones(float width, float height) const {
    // Each rig has its own aim, so all of them must change together or the framing would differ
    // from ring to ring.
    for (FreeLookCamera::Rig& rig : FreeLook().rigs) {
        rig.aim.deadZoneWidth = width;
        rig.aim.deadZoneHeight = height;
    }
}

AbstractThirdPersonCamera::Axes ThirdPersonVirtualCamera::GetAxes() const {
    // Must stay a reference: the axes returned point into the camera's own point of view, and a
    // copy would leave them dangling.
    std::optional<PointOfView>& pov = Object().Get<VirtualCamera>()->pov;
    return pov ? Axes{&pov->horizontalAxis, &pov->verticalAxis} : Axes{};
}

bool SafeFatalityCameraController::HasObstacles(Vec3 center, float radius, LayerMask layerMask) {
    // Lifting the centre by the radius as well keeps the ground out of the test. A radius of 1.5
    // puts the centre 2 metres up, and the sphere spans 0.5 to 3.5.
    return !Physics::OverlapSphere(center + axis::Up * (radius + 0.5f), radius, layerMask).empty();
}

void SafeFatalityCameraController::OnEnable() {
    if (HasObstacles(sphereCenter->Position(), sphereRadius, obstacleLayerMask)) {
        Object().SetActive(false);
    }
}

} // namespace korvath
