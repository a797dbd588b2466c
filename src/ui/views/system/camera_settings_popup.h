#pragma once

#include "ui/bindings/view_base.h"

namespace korvath {

class Slider;
class TextLabel;

/// The view writes the six values back, and executes `UpdateSettings`, only when it closes.
struct CameraSettingsPopupViewModel final : PopupViewModelBase {
    ActionCommand UpdateSettings;
    ActionCommand Back;
    ReactiveProperty<float> TopOrbitHeight;
    ReactiveProperty<float> MiddleOrbitHeight;
    ReactiveProperty<float> BottomOrbitHeight;
    ReactiveProperty<float> TopOrbitRadius;
    ReactiveProperty<float> MiddleOrbitRadius;
    ReactiveProperty<float> BottomOrbitRadius;
};

/// The two sliders of one orbit. A value is kept exactly until the player moves its slider.
class CameraOrbitSettingsControl final : public Component {
public:
    float Height() const { return _height; }
    float Radius() const { return _radius; }
    void SetHeight(float height);
    void SetRadius(float radius);

private:
    KORVATH_REFLECTED;

    void OnCreate() override;

    Handle<Slider> _sliderHeight;
    Handle<Slider> _sliderRadius;
    Handle<TextLabel> _heightLabel;
    Handle<TextLabel> _radiusLabel;
    float _height = 0.0f;
    float _radius = 0.0f;
};

class CameraSettingsPopupView final : public PopupViewBase<CameraSettingsPopupViewModel> {
public:
    void Hide(CompleteAction completeAction) override;

private:
    KORVATH_REFLECTED;

    void OnBind() override { Wire(_backButton, ViewModel().Back); }
    void UpdateDataInModel() const;

    Handle<Button> _backButton;
    Handle<CameraOrbitSettingsControl> _top;
    Handle<CameraOrbitSettingsControl> _mid;
    Handle<CameraOrbitSettingsControl> _bot;
};

} // namespace korvath
