#include "ui/views/widgets/slider_view.h"

#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/slider.h"
#include "ui/bindings/describe_bindings.h"

namespace korvath {
namespace {

/// A smaller difference leaves the slider alone, so that a change cannot echo back and forth.
constexpr float Tolerance = 0.01f;

} // namespace

void SliderView::OnBind() {
    // The value arrived ahead of the range.
    SetSliderValue(ViewModel().Value.Value());
    Disposables += _slider->Changed.Subscribe([this](float position) {
        ViewModel().Value.SetValue(Lerp(_sliderRange.x, _sliderRange.y, position));
    });
}

void SliderView::SetSliderValue(float value) const {
    const float position = InverseLerp(_sliderRange.x, _sliderRange.y, value);
    _valueLabel->SetText(fmt::format("{:.2f}", position));
    if (std::abs(position - _slider->Value()) >= Tolerance) {
        _slider->SetValue(position);
    }
}

KORVATH_DESCRIBE(SliderViewModel) {
    Bindings(type).Data("SliderValue", &Self::Value).Data("SliderRange", &Self::Range);
}

KORVATH_DESCRIBE(SliderView) {
    type.Field("slider", &Self::_slider)
        .Field("valueLabel", &Self::_valueLabel)
        .Setter("SliderValue", &Self::SetSliderValue)
        .Field("SliderRange", &Self::_sliderRange);
}

} // namespace korvath
