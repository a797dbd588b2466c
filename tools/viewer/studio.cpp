/*
 * Keeps a camera and a chequered floor, and photographs a given box from any side so that it fills
 * the picture. The camera draws into a texture of the tile's size, and is placed anew for each
 * picture. MeasureMeshes supplies such a box for an object as it is posed.
 */
#include "studio.h"

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace korvath::viewer {
namespace {

constexpr float Square = 0.5f;

Handle<SceneObject> MakeFloor() {
    constexpr int Reach = 16;
    auto mesh = std::make_shared<Mesh>();
    for (int x = -Reach; x < Reach; ++x) {
        for (int z = -Reach; z < Reach; ++z) {
            // An odd negative sum leaves -1, which is not 0 either, so the pattern runs on
            // unbroken across the origin.
            const Color color =
                (x + z) % 2 == 0 ? Color{0.50f, 0.54f, 0.62f} : Color{0.45f, 0.49f, 0.57f};
            // For x = 3 the centre is at 1.75, midway between the edges at 1.5 and 2. The floor
            // lies 2 mm below zero, so that it does not coincide with surfaces at exactly that
            // height.
            mesh->AddCard((Vec3(x, 0.0f, z) + Vec3(0.5f, -0.004f, 0.5f)) * Square,
                          axis::Right * Square * 0.5f, axis::Forward * Square * 0.5f, Pack(color));
        }
    }
    const Handle<SceneObject> floor = SceneObject::Create("Floor");
    const Handle<MeshRenderer> renderer = floor->Add<MeshRenderer>();
    renderer->SetParts({mesh});
    renderer->SetMaterial(std::make_shared<Material>("Unlit"));
    return floor;
}

} // namespace

// Keeps a reference to the options, which must outlive the studio. The display can be tiny, as
// pictures are read from the camera's own target.
Studio::Studio(const ViewOptions& options, PixelSize defaultTileSize)
    : _options(options), _display({.size = {16, 16}, .offscreen = true}),
      _camera(SceneObject::Create("Camera")->Add<Camera>()), _floor(MakeFloor()) {
    const PixelSize size = options.tileSize.value_or(defaultTileSize);
    _camera->target = std::make_shared<RenderTexture>(size.width, size.height);
    _camera->fieldOfView = 24.0f;
    _camera->studioLight = true;
    _camera->drawsSky = false;
    _camera->background = options.transparent ? Color::Clear() : Color{0.62f, 0.67f, 0.76f};
    _floor->SetActive(!options.transparent);
}

ImageData Studio::Photograph(const Bounds& subject, float yaw) {
    const Vec3 extents = subject.Extents();
    // The wider of the two sides is used whatever the yaw, so the scale stays the same all the way
    // round.
    const float halfWidth = std::max(extents.x, extents.z);
    // Whichever needs more room decides: a half width of 0.4 at an aspect of 0.5 needs a half
    // height of 0.8. A zoom of 2 halves the result.
    const float halfHeight =
        std::max(extents.y, halfWidth / _camera->Aspect()) * 1.08f / _options.zoom;
    const float distance = halfHeight / std::tan(_camera->fieldOfView * 0.5f * DegreesToRadians);
    Vec3 aim = subject.Center();
    aim.y = _options.aimHeight.value_or(aim.y);
    const Quat facing = Euler(_options.pitch, 180.0f + yaw, 0.0f);
    // The extra distance makes up for the box's depth, whose near side is closer to the camera
    // than its centre.
    _camera->Object().SetPositionAndRotation(
        aim + facing * axis::Back * (distance + halfWidth * 1.2f), facing);
    return _display.Screenshot(*_camera->target);
}

void Studio::SlideFloor(float metres) {
    // The pattern repeats every two squares, or 1 m, so 3.4 m moves the floor by 0.4 m and it
    // stays under the subject.
    _floor->SetPosition(axis::Back * Repeat(metres, Square * 2.0f));
}

Bounds MeasureMeshes(const SceneObject& root) {
    // Starts as a point at the root, which is also the result if there are no meshes.
    Bounds bounds{root.Position(), root.Position()};
    Random random;
    for (const auto& renderer : root.GetAllInChildren<MeshRenderer>()) {
        if (const auto skinned = renderer.As<SkinnedMeshRenderer>()) {
            // Samples the surface of a skinned mesh in its present pose, so the box is a close
            // estimate.
            for (int sample = 0; sample < 1500; ++sample) {
                bounds.Encapsulate(skinned->RandomSurfacePoint(random).origin);
            }
        } else {
            bounds.Encapsulate(renderer->WorldBounds());
        }
    }
    return bounds;
}

} // namespace korvath::viewer
