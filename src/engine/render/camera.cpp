/*
 * Converts between world, viewport and pixel coordinates, and keeps each camera listed while it is
 * enabled. The conversions all rest on `HalfExtent`, which scales with depth, and the pixel
 * versions only rescale the viewport ones by `PixelSize`. Whether a camera has a target decides
 * both its picture size and whether it can be the main one.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/screen.h"
#include "engine/reflection/describe.h"
#include "engine/render/enabled.h"
#include "engine/render/texture.h"

namespace korvath {

KORVATH_DESCRIBE(Camera) {
    type.Field("fieldOfView", &Self::fieldOfView)
        .Field("nearClip", &Self::nearClip)
        .Field("farClip", &Self::farClip)
        .Field("cullingMask", &Self::cullingMask)
        .Field("drawsSky", &Self::drawsSky)
        .Field("background", &Self::background)
        .Field("studioLight", &Self::studioLight)
        .Field("targetId", &Self::targetId)
        .Field("targetSize", &Self::targetSize);
}

Handle<Camera> Camera::Main() {
    Camera* main = nullptr;
    for (Camera* camera : Enabled<Camera>::All()) {
        if (!camera->target) {
            main = camera;
        }
    }
    return main;
}

Vec2 Camera::PixelSize() const {
    return target ? Vec2(target->Width(), target->Height()) : Engine::Get<Screen>().Size();
}

Mat4 Camera::Projection() const {
    return glm::perspective(fieldOfView * DegreesToRadians, Aspect(), nearClip, farClip);
}

// With a 90 degree field of view and an aspect of 2, `HalfExtent` is (2, 1), so the local point
// (1, 0.5, 1) gives x = 1 / 2 * 0.5 + 0.5 = 0.75 and y = 0.75.
Vec3 Camera::WorldToViewportPoint(Vec3 point) const {
    const Vec3 local = Object().InverseTransformDirection(point - Object().Position());
    // Keeps the divisor at least 1e-5 from zero for points nearly level with the camera; the z
    // returned is still the exact one.
    const float depth = Sign(local.z) * std::max(std::abs(local.z), 1e-5f);
    return {Vec2(local) / (HalfExtent() * depth) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const {
    const Vec3 local((Vec2(point) * 2.0f - 1.0f) * HalfExtent() * point.z, point.z);
    return Object().Position() + Object().TransformDirection(local);
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    return WorldToViewportPoint(point) * Vec3(PixelSize(), 1.0f);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
    return ViewportToWorldPoint(point / Vec3(PixelSize(), 1.0f));
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    const Vec3 origin = Object().Position();
    // Any positive depth would give the same direction; at depth 0 the point would be the origin
    // itself, leaving nothing to normalise.
    return {origin, Normalized(ScreenToWorldPoint({pixel, 1.0f}) - origin)};
}

void Camera::OnCreate() {
    if (!targetId.empty()) {
        // Replaces any target assigned earlier. The size is read only here, so changing
        // `targetSize` later does not resize the texture.
        target = std::make_shared<RenderTexture>(TruncateToInt(targetSize.x),
                                                 TruncateToInt(targetSize.y));
        Engine::Get<TextureLibrary>().Add(targetId, target);
    }
}

void Camera::OnEnable() {
    Enabled<Camera>::Add(this);
}

void Camera::OnDisable() {
    Enabled<Camera>::Remove(this);
}

Vec2 Camera::HalfExtent() const {
    return Vec2(Aspect(), 1.0f) * std::tan(fieldOfView * DegreesToRadians * 0.5f);
}

} // namespace korvath
