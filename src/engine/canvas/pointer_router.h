#pragma once

#include <vector>

#include "engine/canvas/pointer_handlers.h"

namespace korvath {

class CanvasSystem;
class SceneObject;
struct PointerEvent;

/// Turns the frame's raw pointer events into presses, clicks and drags of interface objects.
class PointerRouter {
public:
    explicit PointerRouter(const CanvasSystem& canvases) : _canvases(canvases) {}

    void RouteFrame();
    /// Whether that pointer went down on the interface and is still held.
    bool Holds(int pointerId) const;

private:
    struct Contact {
        UiPointer pointer;
        Handle<SceneObject> pressed;
        Handle<SceneObject> dragged;
        bool isInside = true;
        bool isDragging = false;
    };

    void Press(const PointerEvent& event);
    void Move(Contact& contact, Vec2 position);
    void Lift(const PointerEvent& event, bool mayClick);
    void TryBeginDrag(Contact& contact);
    void Hover(Vec2 position);

    const CanvasSystem& _canvases;
    std::vector<Contact> _contacts;
    Handle<SceneObject> _hovered;
};

} // namespace korvath
