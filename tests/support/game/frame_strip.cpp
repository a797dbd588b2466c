/*
 * Copies screenshots from an offscreen display into a grid on one sheet, which is saved on
 * destruction. Whether the display exists is the switch for everything: without the environment
 * variable it is never made, and the other methods return early or do nothing. The constructor
 * with a camera delegates to the plain one first and adds its camera only if there is a display.
 */
#include "support/game/frame_strip.h"

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace korvath {
namespace {

constexpr int FrameWidth = 330;
constexpr int FrameHeight = 250;

} // namespace

FrameStrip::FrameStrip(std::string name, Vec3 centre, float width) : FrameStrip(std::move(name)) {
    if (!_display) {
        return;
    }
    const Handle<SceneObject> eye = SceneObject::Create("Strip camera");
    // For a width of 10 this is 11 m to the side, 2.5 m up and 2 m back.
    eye->SetPosition(centre + Vec3(1.1f, 0.25f, -0.2f) * width);
    eye->LookAt(centre);
    eye->Add<Camera>()->fieldOfView = 38.0f;
}

FrameStrip::FrameStrip(std::string name) {
    const char* folder = std::getenv("KORVATH_SHOTS");
    if (folder == nullptr) {
        return;
    }
    _path = std::string(folder) + "/" + name + ".png";
    _sheet = ImageData::Blank(FrameWidth * Columns, FrameHeight * Rows);
    _display = std::make_unique<Display>(
        WindowSettings{.size = {FrameWidth, FrameHeight}, .offscreen = true});

    const Handle<SceneObject> floor = SceneObject::Create("Floor");
    floor->SetLocalScale({100.0f, 0.01f, 100.0f});
    const Handle<MeshRenderer> surface = floor->Add<MeshRenderer>();
    surface->SetShape(Primitive::Cube);
    surface->OwnMaterial().SetColor("_Color", Color{0.45f, 0.45f, 0.5f, 1.0f});
}

FrameStrip::~FrameStrip() {
    if (_display) {
        SavePng(_sheet, _path);
    }
}

void FrameStrip::Take() {
    if (!_display || _taken == Columns * Rows) {
        return;
    }
    const ImageData frame = _display->Screenshot();
    for (int y = 0; y < FrameHeight; ++y) {
        // Rows are copied one by one because the sheet is six frames wide. Pictures fill it from
        // left to right, then downwards: with 7 taken, the next goes to column 1, row 1, at pixel
        // (330, 250). Each pixel takes four bytes.
        std::memcpy(_sheet.Pixel(_taken % Columns * FrameWidth, _taken / Columns * FrameHeight + y),
                    frame.Pixel(0, y), FrameWidth * 4);
    }
    ++_taken;
}

} // namespace korvath
