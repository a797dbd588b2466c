/*
 * Turns the wall's normal into yaw and pitch for the climbing camera. Begin aims it and sets the
 * yaw range, Follow then nudges both axes each frame, and End passes the yaw on to the swing
 * camera. The middle angle that Begin and KeepFacing store is what Follow centres on, so it has to
 * be renewed as the normal changes.
 */
#include "movement/states/wall_run_camera.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "movement/movement_settings.h"
#include "presentation/cameras/camera_manager.h"

namespace korvath {

void WallRunCamera::Begin(Vec3 normal) {
    _horizontalMiddleAngle = Begin(_cameraManager, normal);
}

float WallRunCamera::Begin(ICameraManager& cameraManager, Vec3 normal) {
    const Vec3 view = cameraManager.PlayerCamera()->Transform().Forward();
    // A level axis along the wall; measured about it, pitch comes out positive when looking down.
    const Vec3 tangent = AngleAxis(-90.0f, axis::Up) * normal;
    const float middle = KeepFacing(cameraManager, normal);
    // The yaw is counted from the middle so that it stays in the range's own numbers: with a
    // middle of 170 the range is 80 to 260, and a view 30 further round is 200, not -160.
    ClimbCamera(cameraManager)
        .SetAxisRotations({middle + SignedAngle(-normal, Horizontal(view), axis::Up),
                           SignedAngle(-normal, ProjectOnPlane(view, tangent), tangent)});
    cameraManager.SetCamera(CameraType::GameClimb, false);
    return middle;
}

void WallRunCamera::End(ICameraManager& cameraManager) {
    IThirdPersonCamera& camera = *cameraManager.GetCamera(CameraType::WebSwing);
    // Read before the switch, while the main camera still shows the old view. Only the yaw carries
    // over; the pitch stays the swing camera's own.
    const Vec3 view = Horizontal(Camera::Main()->Object().Forward());
    cameraManager.SetCamera(CameraType::WebSwing, false);
    camera.SetAxisRotations({SignedAngle(axis::Forward, view, axis::Up), camera.AxisRotations().y});
}

void WallRunCamera::Follow(Vec3 velocity, Vec3 normal) {
    if (_cameraManager.IsControlledByJoystick() || IsZero(velocity)) {
        return;
    }
    const Vec3 heading = Normalized(velocity);
    const Vec2 correction(HorizontalCorrection(heading, normal), VerticalCorrection(heading));
    IThirdPersonCamera& camera = ClimbCamera();
    // Not through the axes' input, which the battle controls overwrite later in the frame.
    camera.SetAxisRotations(camera.AxisRotations() + correction * Time::Delta());
}

void WallRunCamera::KeepFacing(Vec3 normal) {
    _horizontalMiddleAngle = KeepFacing(_cameraManager, normal);
}

float WallRunCamera::KeepFacing(ICameraManager& cameraManager, Vec3 normal) {
    const float middle = SignedAngle(axis::Forward, -normal, axis::Up);
    ClimbCamera(cameraManager).SetHorizontalRange(middle - 90.0f, middle + 90.0f);
    return middle;
}

IThirdPersonCamera& WallRunCamera::ClimbCamera(ICameraManager& cameraManager) {
    return *cameraManager.GetCamera(CameraType::GameClimb);
}

float WallRunCamera::VerticalCorrection(Vec3 heading) const {
    if (heading.y > _settings.isMoveUpCondition) {
        // The axis grows as the camera looks down.
        return -_settings.verticalDamping;
    }
    const float pitch = ClimbCamera().AxisRotations().y;
    if (std::abs(pitch) <= _settings.minimalCenterAngle) {
        return 0.0f;
    }
    // Eases back to level, slower as it nears: with a damping of 20, a pitch of 30 gives -20 a
    // second and a pitch of 12 gives -12.
    return Clamp(-pitch, -_settings.verticalDamping, _settings.verticalDamping);
}

float WallRunCamera::HorizontalCorrection(Vec3 heading, Vec3 normal) const {
    const float rate = _settings.horizontalDamping;
    if (heading.y >= _settings.isMoveStraightUp) {
        const float yaw = ClimbCamera().AxisRotations().x;
        if (std::abs(yaw - _horizontalMiddleAngle) < _settings.minimalCenterAngle) {
            return 0.0f;
        }
        const float strength = std::abs(MoveTowards(yaw, _horizontalMiddleAngle, rate));
        return Sign(_horizontalMiddleAngle - yaw) * std::min(rate, strength);
    }
    const Vec3 along = Normalized(Horizontal(heading));
    const Vec3 view = Normalized(Horizontal(Camera::Main()->Object().Forward()));
    // A view within about 37 degrees of the run is close enough, and is left alone.
    if (Dot(along, view) >= 0.8f) {
        return 0.0f;
    }
    // The sign picks the side: for a normal of (0, 0, -1) the turned vector is (-1, 0, 0), so
    // running towards negative x lowers the yaw.
    return Dot(along, AngleAxis(90.0f, axis::Up) * normal) > 0.0f ? -rate : rate;
}

} // namespace korvath
