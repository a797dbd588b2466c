/*
 * Helpers for testing a point against the screen, steering relative to the camera, and drawing an
 * ellipse with debug lines.
 */
#include "utility/math/camera_utility.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/effects/debug_lines.h"
#include "utility/math/math_utilities.h"

namespace korvath {

bool CameraUtility::InCameraView(const Camera& camera, Vec3 worldPosition) {
    return Rect::FromCorners(Vec2(0.0f), camera.PixelSize())
        .Contains(Vec2(camera.WorldToScreenPoint(worldPosition)));
}

Vec2 CameraUtility::ConvertToCameraDirection(Vec2 direction, Vec2 cameraForward) {
    // Only the stick's direction counts: a half push gives the same result as a full one. With a
    // heading of (1, 0), the right is (0, -1), and a stick at (1, 0) gives (0, -1).
    const Vec2 stick = Normalized(direction);
    const Vec2 cameraRight(cameraForward.y, -cameraForward.x);
    return cameraForward * stick.y + cameraRight * stick.x;
}

void DebugUtility::DrawEllipse(Vec3 position, Quat lookRotation, float radiusX, float radiusY,
                               int segments, Color color, float duration) {
    const auto point = [&](int index) {
        const float angle = 360.0f * static_cast<float>(index) / static_cast<float>(segments);
        return position + lookRotation * MathUtilities::GetEllipsePoint(radiusX, radiusY, angle);
    };
    // Four segments join the points at 0, 90, 180, 270 and 360 degrees, the last of which closes
    // the curve. With zero segments nothing is drawn or divided.
    for (int index = 1; index <= segments; ++index) {
        Engine::Get<DebugLines>().Line(point(index - 1), point(index), color, duration);
    }
}

} // namespace korvath
