#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/canvas/pointer_router.h"
#include "engine/core/event.h"

namespace korvath {

class Canvas;
class DrawList2D;
class LayoutController;
enum class LayoutReach;

/// Lays out, draws and routes the pointer for every canvas: `Engine::Get<CanvasSystem>()`.
///
/// Everything but the drawing works the same in frames that are not drawn.
class CanvasSystem {
public:
    CanvasSystem();

    /// Runs all layout groups and size fitters now, whether or not anything changed. At the end of
    /// each frame, only those run whose inputs changed.
    void UpdateLayouts();
    void Draw(DrawList2D& list) const;

    /// The topmost object at a screen position that hears or blocks the pointer.
    Handle<SceneObject> HitTest(Vec2 position) const;
    /// Whether that pointer went down on the interface and is still held.
    bool HoldsPointer(int pointerId) const { return _router.Holds(pointerId); }

    /// The topmost active object of that name. "Settings/Back" asks for a "Back" anywhere below a
    /// "Settings".
    Handle<SceneObject> FindWidget(std::string_view name) const;
    /// The widget's centre, if a tap there would reach it now: nothing when it is covered, off the
    /// screen or a control that is switched off.
    std::optional<Vec2> TapPoint(const SceneObject& widget) const;

    /// Raised for every button and toggle that is clicked, ahead of its own event.
    Event<SceneObject&> ControlClicked;

    /// While this is off, new presses are ignored. Those already down run their course.
    bool acceptsPresses = true;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(LayoutController& controller);
    void Remove(LayoutController& controller);
    /// See the free function of that name.
    void MarkLayouts(const SceneObject& object, LayoutReach reach);

private:
    std::vector<Handle<Canvas>> BottomToTop() const;
    void Arrange(bool everything);

    std::vector<Handle<Canvas>> _canvases;
    std::vector<Handle<LayoutController>> _layouts;
    /// HitTest's, bottom to top.
    mutable std::vector<Canvas*> _hitOrder;
    PointerRouter _router{*this};
    Subscriptions _hooks;
};

} // namespace korvath
