#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

// A component hears the pointer by implementing one or both of the interfaces below; that alone
// makes its object's rectangle a target. A press and a drag each go to the handlers of the nearest
// object that has any, starting from the topmost target under the pointer and going up. Every
// pointer is followed on its own, whatever the time scale.

namespace korvath {

/// Positions are screen pixels from the bottom left corner.
struct UiPointer {
    int id = -1;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    Vec2 delta{0.0f}; ///< Since this pointer's previous event.
};

class IPressHandler : public virtual Tracked {
public:
    virtual void OnPointerDown(const UiPointer& /*pointer*/) {}
    /// Wherever the pointer is by then; also when another object's drag takes the pointer over.
    virtual void OnPointerUp(const UiPointer& /*pointer*/) {}
    /// The pointer that pressed the object slid off it.
    virtual void OnPointerExit(const UiPointer& /*pointer*/) {}
    /// After OnPointerUp, when the pointer was lifted over the object.
    virtual void OnPointerClick(const UiPointer& /*pointer*/) {}
    /// The mouse came over the object, or left it.
    virtual void OnHover(bool /*isOver*/) {}
};

class IDragHandler : public virtual Tracked {
public:
    virtual void OnBeginDrag(const UiPointer& /*pointer*/) {}
    virtual void OnDrag(const UiPointer& /*pointer*/) {}
    virtual void OnEndDrag(const UiPointer& /*pointer*/) {}
    /// The mouse wheel turned over the object; positive y is away from the player.
    virtual void OnScroll(Vec2 /*notches*/) {}
    /// Whether small slips of a finger are ignored before a drag begins.
    virtual bool HasDragThreshold() const { return true; }
};

} // namespace korvath
