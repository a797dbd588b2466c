/*
 * Follows each pointer that went down on the interface as a contact, from Press through Move to
 * Lift, and calls the hooks of the objects it concerns. The pressed and the dragged object are
 * chosen once, at the press, and may differ, as with a button inside a scrolling list. A mouse
 * without a contact only hovers. There is at most one contact per pointer id.
 */
#include "engine/canvas/pointer_router.h"

#include "engine/canvas/canvas_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"

namespace korvath {
namespace {

/// As a share of the screen's height.
constexpr float DragThreshold = 0.012f;

// The handler interfaces don't derive from Component, so a dynamic cast finds them. Gathering
// handles first means that no hook runs while the component list is being walked.
template <class Handler>
std::vector<Handle<Handler>> LiveHandlers(Handle<SceneObject> object) {
    std::vector<Handle<Handler>> handlers;
    if (object) {
        for (Component* component : object->Components()) {
            auto* handler = dynamic_cast<Handler*>(component);
            if (handler && component->IsActiveAndEnabled()) {
                handlers.emplace_back(handler);
            }
        }
    }
    return handlers;
}

// Starts with the object itself. Disabled handlers don't count, and the result is null when no
// ancestor has a live one.
template <class Handler>
Handle<SceneObject> NearestWith(Handle<SceneObject> object) {
    while (object && LiveHandlers<Handler>(object).empty()) {
        object = object->Parent();
    }
    return object;
}

// A null object has no handlers, so callers needn't check. Parameter and Argument are deduced
// separately because a hook may take a reference or a value.
template <class Handler, class Parameter, class Argument>
void Tell(Handle<SceneObject> object, void (Handler::*hook)(Parameter), const Argument& argument) {
    for (const Handle<Handler>& handler : LiveHandlers<Handler>(object)) {
        Guarded(object->Name(), [&] { (handler.Get()->*hook)(argument); });
    }
}

} // namespace

void PointerRouter::RouteFrame() {
    const Input& input = Engine::Get<Input>();
    for (const PointerEvent& event : input.PointerEvents()) {
        // Lift and Press change the vector and invalidate this iterator, so only the Move branch
        // may use it.
        const auto contact = std::ranges::find(_contacts, event.id,
                                               [](const Contact& one) { return one.pointer.id; });
        if (event.phase == PointerPhase::Down) {
            // Ends a contact still held under this id, without a click, before a new one begins.
            Lift(event, false);
            Press(event);
        } else if (event.phase != PointerPhase::Move) {
            Lift(event, event.phase == PointerPhase::Up);
        } else if (contact != _contacts.end()) {
            Move(*contact, event.position);
        } else if (event.id == MousePointerId) {
            Hover(event.position);
        }
    }
    if (input.Scroll() != Vec2(0.0f)) {
        Tell(NearestWith<IDragHandler>(_canvases.HitTest(input.MousePosition())),
             &IDragHandler::OnScroll, input.Scroll());
    }
}

// Also true after a press on a target without live handlers, since Press records a contact for any
// accepted hit.
bool PointerRouter::Holds(int pointerId) const {
    return std::ranges::any_of(
        _contacts, [pointerId](const Contact& contact) { return contact.pointer.id == pointerId; });
}

void PointerRouter::Press(const PointerEvent& event) {
    const Handle<SceneObject> hit = _canvases.HitTest(event.position);
    if (!hit || !_canvases.acceptsPresses) {
        return;
    }
    const Contact& contact =
        _contacts.emplace_back(Contact{{event.id, event.position, event.position, Vec2(0.0f)},
                                       NearestWith<IPressHandler>(hit),
                                       NearestWith<IDragHandler>(hit)});
    Tell(contact.pressed, &IPressHandler::OnPointerDown, contact.pointer);
}

void PointerRouter::Move(Contact& contact, Vec2 position) {
    // Must come before the position is overwritten.
    contact.pointer.delta = position - contact.pointer.position;
    contact.pointer.position = position;
    if (contact.pressed) {
        const bool wasInside = contact.isInside;
        // Being covered by another press target counts as outside too. Coming back sets the flag
        // again, so a later slide off is reported once more.
        contact.isInside =
            NearestWith<IPressHandler>(_canvases.HitTest(position)) == contact.pressed;
        if (wasInside && !contact.isInside) {
            Tell(contact.pressed, &IPressHandler::OnPointerExit, contact.pointer);
        }
    }
    if (contact.dragged && !contact.isDragging) {
        TryBeginDrag(contact);
    }
    if (contact.isDragging) {
        Tell(contact.dragged, &IDragHandler::OnDrag, contact.pointer);
    }
}

void PointerRouter::TryBeginDrag(Contact& contact) {
    const float travelled = Distance(contact.pointer.position, contact.pointer.pressPosition);
    // On a screen 1000 pixels high, a drag begins 12 pixels from the press point in a straight
    // line. One handler that declines the threshold is enough to begin at once.
    const bool isSlip = travelled < DragThreshold * Engine::Get<Screen>().Size().y;
    if (isSlip && std::ranges::all_of(LiveHandlers<IDragHandler>(contact.dragged),
                                      [](auto handler) { return handler->HasDragThreshold(); })) {
        return;
    }
    contact.isDragging = true;
    // The drag takes the pointer over. Clearing `pressed` spares the other object a later exit,
    // click or second release. An object that is both keeps its press until Lift, but gets no
    // click.
    if (contact.pressed != contact.dragged) {
        Tell(std::exchange(contact.pressed, {}), &IPressHandler::OnPointerUp, contact.pointer);
    }
    Tell(contact.dragged, &IDragHandler::OnBeginDrag, contact.pointer);
}

void PointerRouter::Lift(const PointerEvent& event, bool mayClick) {
    const auto found =
        std::ranges::find(_contacts, event.id, [](const Contact& one) { return one.pointer.id; });
    if (found == _contacts.end()) {
        return;
    }
    // Copied and erased before any hook runs, so Holds is already false for this pointer inside
    // the hooks.
    Contact contact = *found;
    _contacts.erase(found);
    contact.pointer.delta = event.position - contact.pointer.position;
    contact.pointer.position = event.position;

    // Decided before OnPointerUp, whose handler might move or hide the object and so change the
    // hit test.
    const bool clicks =
        mayClick && !contact.isDragging && contact.pressed &&
        NearestWith<IPressHandler>(_canvases.HitTest(event.position)) == contact.pressed;
    Tell(contact.pressed, &IPressHandler::OnPointerUp, contact.pointer);
    if (clicks) {
        Tell(contact.pressed, &IPressHandler::OnPointerClick, contact.pointer);
    }
    if (contact.isDragging) {
        Tell(contact.dragged, &IDragHandler::OnEndDrag, contact.pointer);
    }
}

void PointerRouter::Hover(Vec2 position) {
    const Handle<SceneObject> hovered = NearestWith<IPressHandler>(_canvases.HitTest(position));
    if (hovered != _hovered) {
        // The new object is stored before either one is told, and the old one hears first.
        Tell(std::exchange(_hovered, hovered), &IPressHandler::OnHover, false);
        Tell(hovered, &IPressHandler::OnHover, true);
    }
}

} // namespace korvath
