/*
 * Turns a value into anchor positions, and a pointer's position back into a value. Dragging ends
 * in SetValue, which stores, shows and announces a value if it differs once rounded and clamped.
 */
#include "engine/canvas/widgets/slider.h"

#include "engine/reflection/describe.h"

namespace korvath {

void Gauge::SetValue(float value) {
    // Rounding comes first, so the limits hold even when fractional: 2.7 with a max of 2.5 becomes
    // 3, then 2.5.
    value = Clamp(wholeNumbers ? std::round(value) : value, min, max);
    // NaN differs from every number and would pass the first test alone.
    if (value != _value && !std::isnan(value)) {
        _value = value;
        Show();
        Changed.Invoke(value);
    }
}

void Gauge::Show() {
    const float share = InverseLerp(min, max, _value);
    if (fill) {
        fill->SetAnchors({0.0f, fill->AnchorMin().y}, {share, fill->AnchorMax().y});
    }
    if (handle) {
        handle->SetAnchors({share, handle->AnchorMin().y}, {share, handle->AnchorMax().y});
    }
}

void Slider::OnDrag(const UiPointer& pointer) {
    if (interactable) {
        const Rect track =
            RectTransform::WorldRectOf(handle ? *handle->Object().Parent() : Object());
        SetValue(Lerp(min, max, InverseLerp(track.Min().x, track.Max().x, pointer.position.x)));
    }
}

KORVATH_DESCRIBE(Gauge) {
    type.Field("fill", &Self::fill)
        .Field("handle", &Self::handle)
        .Field("min", &Self::min)
        .Field("max", &Self::max)
        .Field("wholeNumbers", &Self::wholeNumbers)
        .Field("value", &Self::_value);
}

KORVATH_DESCRIBE(Slider) {
    type.Field("interactable", &Self::interactable);
}

} // namespace korvath
