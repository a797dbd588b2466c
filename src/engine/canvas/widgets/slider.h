#pragma once

#include "engine/canvas/pointer_handlers.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/event.h"

namespace korvath {

/// A horizontal gauge that shows a value and takes no input: health, progress.
class Gauge : public Component {
public:
    /// Its anchors are made to span the value's share of its parent.
    Handle<RectTransform> fill;
    /// Its anchors are put at the value's share of its parent.
    Handle<RectTransform> handle;
    float min = 0.0f;
    float max = 1.0f;
    bool wholeNumbers = false;
    /// Raised for every change, whether by the player or by code.
    Event<float> Changed;

    float Value() const { return _value; }
    /// Clamped to the range.
    void SetValue(float value);

private:
    KORVATH_REFLECTED;

    void OnEnable() override { Show(); }
    void Show();

    float _value = 0.0f;
};

/// A gauge that the player sets by pressing or dragging anywhere on its rectangle.
class Slider final : public Gauge, public IPressHandler, public IDragHandler {
public:
    bool interactable = true;

    void OnPointerDown(const UiPointer& pointer) override { OnDrag(pointer); }
    void OnDrag(const UiPointer& pointer) override;
    bool HasDragThreshold() const override { return false; }
};

} // namespace korvath
