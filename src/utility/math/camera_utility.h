#pragma once

#include "engine/core/color.h"

namespace korvath {

class Camera;

class CameraUtility {
public:
    /// Depth is not tested, so a point behind the camera can count.
    static bool InCameraView(const Camera& camera, Vec3 worldPosition);
    /// Turns `cameraForward`, the camera's heading on the ground, as far as the stick `direction`
    /// is turned from straight up. It keeps the heading's length, and is zero for a centred stick.
    static Vec2 ConvertToCameraDirection(Vec2 direction, Vec2 cameraForward);
};

class DebugUtility {
public:
    /// With debug lines, in the xy plane of `lookRotation`.
    static void DrawEllipse(Vec3 position, Quat lookRotation, float radiusX, float radiusY,
                            int segments, Color color, float duration = 0.0f);
};

} // namespace korvath
