#pragma once

#include "ui/bindings/view_base.h"

namespace korvath {

class Slider;
class TextLabel;

struct SliderViewModel final : ComponentViewModelBase {
    ReactiveProperty<float> Value; ///< The view writes it when the player moves the slider.
    ReactiveProperty<Vec2> Range;  ///< The least and the most.
};

/// Maps a slider that runs from 0 to 1 onto a range. The label shows the slider's position.
class SliderView final : public ComponentViewBase<SliderViewModel> {
private:
    KORVATH_REFLECTED;

    void OnBind() override;
    void SetSliderValue(float value) const;

    Handle<Slider> _slider;
    Handle<TextLabel> _valueLabel;
    Vec2 _sliderRange{0.0f};
};

} // namespace korvath
