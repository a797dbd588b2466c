#pragma once

#include <optional>

#include "engine/canvas/pointer_handlers.h"
#include "engine/scene/component.h"

namespace korvath {

/// An area that turns the camera when it is dragged. It follows one pointer at a time, and measures
/// in screen widths, so that it feels the same at any resolution. While the mouse drags it, the
/// pointer is locked and hidden, so that the camera can turn on past the window's edge.
class RotationJoystick final : public Component, public IPressHandler, public IDragHandler {
public:
    float sensitivityX = 100.0f;
    float sensitivityY = 30.0f;
    bool inverseY = false;

    /// The drag gathered since this was last cleared.
    Vec2 InputRotation() const { return _offsetValue; }
    void SetInputRotation(Vec2 rotation) { _offsetValue = rotation; }
    bool IsDrag() const { return _pointerId.has_value(); }

    void OnPointerDown(const UiPointer& pointer) override;
    void OnDrag(const UiPointer& pointer) override;
    void OnPointerUp(const UiPointer& pointer) override;
    bool HasDragThreshold() const override { return false; }

private:
    void OnDisable() override { Release(); }
    void Release();

    std::optional<int> _pointerId;
    bool _lockedPointer = false;
    Vec2 _offsetValue{0.0f};
};

} // namespace korvath
