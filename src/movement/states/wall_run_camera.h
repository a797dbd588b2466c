#pragma once

#include "engine/core/math.h"

namespace korvath {

class ICameraManager;
class IThirdPersonCamera;
struct WallRunningMovementStateSettings;

/// Steers the climbing camera during a wall run, and points it for a climb. `normal` is always the
/// wall's.
class WallRunCamera {
public:
    WallRunCamera(const WallRunningMovementStateSettings& settings, ICameraManager& cameraManager)
        : _settings(settings), _cameraManager(cameraManager) {}

    /// Switches to the climbing camera, looking the same way as the view does now.
    void Begin(Vec3 normal);
    /// The same for a climb. Returns the heading of the view straight at the wall, within a
    /// quarter turn of which it is kept.
    static float Begin(ICameraManager& cameraManager, Vec3 normal);
    /// Hands over to the swing camera, which would otherwise still face where it did last time.
    static void End(ICameraManager& cameraManager);
    /// Swings the view towards where the hero runs, unless the player is turning it.
    void Follow(Vec3 velocity, Vec3 normal);
    /// Keeps the view within a quarter turn of facing the wall.
    void KeepFacing(Vec3 normal);

private:
    IThirdPersonCamera& ClimbCamera() const { return ClimbCamera(_cameraManager); }
    static IThirdPersonCamera& ClimbCamera(ICameraManager& cameraManager);
    /// Returns the heading of the view straight at the wall.
    static float KeepFacing(ICameraManager& cameraManager, Vec3 normal);
    float VerticalCorrection(Vec3 heading) const;
    float HorizontalCorrection(Vec3 heading, Vec3 normal) const;

    const WallRunningMovementStateSettings& _settings;
    ICameraManager& _cameraManager;
    float _horizontalMiddleAngle = 0.0f;
};

} // namespace korvath
