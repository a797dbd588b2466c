/*
 * Sends pointer events to the engine's input and steps a frame after each, so the game handles one
 * before the next arrives. Widgets are looked up by name and turned into screen points first.
 */
#include "support/engine/fingers.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/platform/input.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

SceneObject& Require(std::string_view widget) {
    CanvasSystem& canvases = Engine::Get<CanvasSystem>();
    // Brings the layout up to date, so that positions read from the widget are current.
    canvases.UpdateLayouts();
    const Handle<SceneObject> found = canvases.FindWidget(widget);
    if (!found) {
        throw std::runtime_error(fmt::format("No widget \"{}\" is showing", widget));
    }
    return *found;
}

} // namespace

void Fingers::Down(Vec2 position, int finger) {
    Engine::Get<Input>().SendPointer({finger, PointerPhase::Down, position});
    _test.Step();
}

void Fingers::Move(Vec2 position, int finger) {
    Engine::Get<Input>().SendPointer({finger, PointerPhase::Move, position});
    _test.Step();
}

void Fingers::Up(Vec2 position, int finger) {
    Engine::Get<Input>().SendPointer({finger, PointerPhase::Up, position});
    _test.Step();
}

void Fingers::Tap(Vec2 position) {
    Down(position);
    Up(position);
}

void Fingers::Tap(std::string_view widget) {
    const std::optional<Vec2> point = Engine::Get<CanvasSystem>().TapPoint(Require(widget));
    // ASSERT_TRUE returns from this function, so no touch is sent when there is no point to tap.
    ASSERT_TRUE(point) << "A tap cannot reach " << widget;
    Tap(*point);
}

Vec2 Fingers::CentreOf(std::string_view widget) {
    return RectTransform::WorldRectOf(Require(widget)).Center();
}

} // namespace korvath
