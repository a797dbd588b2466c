/*
 * Lets the player edit the height and radius of three camera orbits with sliders. Bound values
 * enter through the setters described at the end, which pass them to the control of the matching
 * orbit. While the popup is open, changes stay in those controls; closing it copies all six values
 * to the view model and then executes UpdateSettings.
 */
#include "ui/views/system/camera_settings_popup.h"

#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "engine/canvas/widgets/slider.h"
#include "ui/bindings/describe_bindings.h"

namespace korvath {
namespace {

// Moves the slider only if it is more than 0.01 away from the value. When the player drags it, the
// two already agree, so the handler does not set the slider again. With the slider at 1.23 and a
// value of 1.234, the slider stays, the label reads 1.23 and the caller keeps 1.234.
void ShowValue(Slider& slider, TextLabel& label, float value) {
    if (std::abs(slider.Value() - value) > 0.01f) {
        slider.SetValue(value);
    }
    label.SetText(fmt::format("{:.2f}", value));
}

} // namespace

void CameraOrbitSettingsControl::OnCreate() {
    _sliderHeight->Changed.Add(this, &CameraOrbitSettingsControl::SetHeight);
    _sliderRadius->Changed.Add(this, &CameraOrbitSettingsControl::SetRadius);
}

void CameraOrbitSettingsControl::SetHeight(float height) {
    ShowValue(*_sliderHeight, *_heightLabel, height);
    // Stored after ShowValue, so that if moving the slider calls this method again with a value
    // the slider has adjusted, the exact one given here is still written last.
    _height = height;
}

void CameraOrbitSettingsControl::SetRadius(float radius) {
    ShowValue(*_sliderRadius, *_radiusLabel, radius);
    _radius = radius;
}

void CameraSettingsPopupView::Hide(CompleteAction completeAction) {
    // A popup that was never opened holds zeros, which must not reach the camera.
    if (Object().IsActiveInHierarchy()) {
        WindowView::Hide(std::move(completeAction));
        // The model must hold the new values before the command runs, as the command is executed
        // without arguments.
        UpdateDataInModel();
        ViewModel().UpdateSettings.Execute();
    }
}

void CameraSettingsPopupView::UpdateDataInModel() const {
    CameraSettingsPopupViewModel& model = ViewModel();
    model.BottomOrbitHeight.SetValue(_bot->Height());
    model.TopOrbitHeight.SetValue(_top->Height());
    model.MiddleOrbitHeight.SetValue(_mid->Height());
    model.BottomOrbitRadius.SetValue(_bot->Radius());
    model.TopOrbitRadius.SetValue(_top->Radius());
    model.MiddleOrbitRadius.SetValue(_mid->Radius());
}

KORVATH_DESCRIBE(CameraSettingsPopupViewModel) {
    Bindings(type)
        .Data("TopOrbitHeight", &Self::TopOrbitHeight)
        .Data("MiddleOrbitHeight", &Self::MiddleOrbitHeight)
        .Data("BottomOrbitHeight", &Self::BottomOrbitHeight)
        .Data("TopOrbitRadius", &Self::TopOrbitRadius)
        .Data("MiddleOrbitRadius", &Self::MiddleOrbitRadius)
        .Data("BottomOrbitRadius", &Self::BottomOrbitRadius);
}

KORVATH_DESCRIBE(CameraOrbitSettingsControl) {
    type.Field("sliderHeight", &Self::_sliderHeight)
        .Field("sliderRadius", &Self::_sliderRadius)
        .Field("heightLabel", &Self::_heightLabel)
        .Field("radiusLabel", &Self::_radiusLabel);
}

KORVATH_DESCRIBE(CameraSettingsPopupView) {
    type.Field("backButton", &Self::_backButton)
        .Field("Top", &Self::_top)
        .Field("Mid", &Self::_mid)
        .Field("Bot", &Self::_bot)
        .Setter("TopOrbitHeight", [](Self& self, float value) { self._top->SetHeight(value); })
        .Setter("MiddleOrbitHeight", [](Self& self, float value) { self._mid->SetHeight(value); })
        .Setter("BottomOrbitHeight", [](Self& self, float value) { self._bot->SetHeight(value); })
        .Setter("TopOrbitRadius", [](Self& self, float value) { self._top->SetRadius(value); })
        .Setter("MiddleOrbitRadius", [](Self& self, float value) { self._mid->SetRadius(value); })
        .Setter("BottomOrbitRadius", [](Self& self, float value) { self._bot->SetRadius(value); });
}

} // namespace korvath
