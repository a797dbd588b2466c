#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/pointer_handlers.h"
#include "engine/core/event.h"

namespace korvath {

/// Something the player operates. It gives its object and everything below it the looks of being
/// hovered over, pressed and switched off, without touching their colours or transforms.
class Control : public CanvasElement, public IPressHandler {
public:
    bool interactable = true;
    /// Off for a control that is not interactable because it is the chosen one.
    bool dimsWhenDisabled = true;
    float pressedScale = 0.95f;

    /// Also false inside a group that is not interactable.
    bool CanInteract() const;
    bool IsPressed() const { return _isPressed; }

    void Affect(CanvasPaint& paint) const override;
    void OnPointerDown(const UiPointer& pointer) override;
    void OnPointerUp(const UiPointer& /*pointer*/) override { SetPressed(false); }
    void OnPointerExit(const UiPointer& /*pointer*/) override { SetPressed(false); }
    void OnHover(bool isOver) override { _isHovered = isOver; }

protected:
    void OnDisable() override;

private:
    void SetPressed(bool pressed);

    bool _isPressed = false;
    bool _isHovered = false;
    double _releasedAt = -1.0;
};

class Button final : public Control {
public:
    Event<> Clicked;

    /// What a tap does. Nothing while it cannot be interacted with.
    void Click();
    void OnPointerClick(const UiPointer& /*pointer*/) override { Click(); }
};

/// A switch that a tap flips.
class Toggle final : public Control {
public:
    Handle<SceneObject> checkmark; ///< Active while it is on.
    Event<bool> Changed;

    bool IsOn() const { return _isOn; }
    void SetOn(bool on);
    void OnPointerClick(const UiPointer& pointer) override;

private:
    void OnCreate() override;

    bool _isOn = false;
};

/// Offers its object's pointer events to other code, for objects that need no class of their own.
class EventTrigger final : public Component, public IPressHandler, public IDragHandler {
public:
    Event<const UiPointer&> PointerDown;
    Event<const UiPointer&> PointerUp;
    Event<const UiPointer&> PointerClick;
    Event<const UiPointer&> BeginDrag;
    Event<const UiPointer&> Drag;
    Event<const UiPointer&> EndDrag;

    void OnPointerDown(const UiPointer& pointer) override { PointerDown.Invoke(pointer); }
    void OnPointerUp(const UiPointer& pointer) override { PointerUp.Invoke(pointer); }
    void OnPointerClick(const UiPointer& pointer) override { PointerClick.Invoke(pointer); }
    void OnBeginDrag(const UiPointer& pointer) override { BeginDrag.Invoke(pointer); }
    void OnDrag(const UiPointer& pointer) override { Drag.Invoke(pointer); }
    void OnEndDrag(const UiPointer& pointer) override { EndDrag.Invoke(pointer); }
};

} // namespace korvath
