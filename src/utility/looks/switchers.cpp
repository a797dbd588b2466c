/*
 * Applies a blend of two prepared presets to the ambient light, a directional light, a material or
 * the scene's lamps. Prepare comes first and fixes both ends; SetVisual can then be called with
 * any progress and keeps no state between calls. Lamps differ from the rest: each
 * FlashLightController joins the FlashLampSwitcher while enabled, and that switcher blends between
 * off and on by time of day.
 */
#include "utility/looks/switchers.h"

#include "engine/reflection/describe.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"

namespace korvath {

KORVATH_DESCRIBE(AmbientSwitcher) {}
KORVATH_DESCRIBE(FlashLampSwitcher) {}

KORVATH_DESCRIBE(DirectionLightSwitcher) {
    type.Field("dirLight", &Self::dirLight);
}

KORVATH_DESCRIBE(MaterialsSwitcher) {
    type.Field("material", &Self::material);
}

KORVATH_DESCRIBE(FlashLightController) {
    type.Field("flashlight", &Self::flashlight);
}

void AmbientSwitcher::SetVisual(float progress) const {
    Atmosphere::Current().ambient = Lerp(_prev, _next, progress);
}

void DirectionLightSwitcher::SetVisual(float progress) const {
    // Each angle is blended as a plain number: from 350 to 10 degrees, the halfway point is 180,
    // not 0. Presets need angles written so that the straight path is the wanted one.
    dirLight->Object().SetEulerAngles(Lerp(_prev.lightRotation, _next.lightRotation, progress));
    dirLight->intensity = Lerp(_prev.lightIntencity, _next.lightIntencity, progress);
    dirLight->color = Lerp(_prev.lightColor, _next.lightColor, progress);
}

void MaterialsSwitcher::SetVisual(float progress) const {
    // Stops at the shorter list, so a property without a partner keeps whatever value the material
    // has.
    for (std::size_t index = 0; index < std::min(_prev.colors.size(), _next.colors.size());
         ++index) {
        const MaterialColor& next = _next.colors[index];
        SetColor(next.colorField, Lerp(_prev.colors[index].color, next.color, progress));
    }
    for (std::size_t index = 0; index < std::min(_prev.floats.size(), _next.floats.size());
         ++index) {
        const MaterialFloat& next = _next.floats[index];
        SetFloat(next.floatField, Lerp(_prev.floats[index].value, next.value, progress));
    }
}

void MaterialsSwitcher::SetColor(const std::string& field, Color color) const {
    material->SetColor(field, color);
}

void MaterialsSwitcher::SetFloat(const std::string& field, float value) const {
    material->SetFloat(field, value);
}

std::vector<MaterialColor>
MaterialsSwitcher::GetColorFields(const std::vector<std::string>& fields) const {
    std::vector<MaterialColor> colors;
    for (const std::string& field : fields) {
        colors.push_back({field, material->GetColor(field)});
    }
    return colors;
}

std::vector<MaterialFloat>
MaterialsSwitcher::GetFloatFields(const std::vector<std::string>& fields) const {
    std::vector<MaterialFloat> floats;
    for (const std::string& field : fields) {
        floats.push_back({field, material->GetFloat(field)});
    }
    return floats;
}

void FlashLightController::SetState(bool on) const {
    for (const Handle<Light>& light : flashlight) {
        light->SetEnabled(on);
    }
}

// Changes the strength only; a light that SetState turned off stays off. A share of 0.5 gives an
// intensity of 7.5.
void FlashLightController::SetIntensity(float share) const {
    for (const Handle<Light>& light : flashlight) {
        light->intensity = share * FullIntensity;
    }
}

void FlashLightController::OnEnable() {
    // A scene may have no switcher, and then the lamp is left alone.
    if (const auto switcher = FlashLampSwitcher::Instance()) {
        switcher->AddLight(this);
    }
}

void FlashLightController::OnDisable() {
    if (const auto switcher = FlashLampSwitcher::Instance()) {
        switcher->RemoveLight(this);
    }
}

void FlashLampSwitcher::Prepare(TimeState prev, TimeState next) {
    _prevFlashState = IsEnableLight(prev);
    _currentFlashState = IsEnableLight(next);
    // Coming from a time without lamps, they start at zero intensity, switched on if the next time
    // is Night and off otherwise. Coming from Night they are already lit, so they are left as they
    // are for SetVisual to dim.
    if (!_prevFlashState) {
        SetActiveLight(_currentFlashState, 0.0f);
    }
}

void FlashLampSwitcher::SetVisual(float progress) const {
    // Equal states need no fade. From Night to Dawning, a progress of 0.25 gives a share of 0.75,
    // which is an intensity of 11.25.
    if (_prevFlashState != _currentFlashState) {
        SetIntensityLight(_currentFlashState ? progress : 1.0f - progress);
    }
}

void FlashLampSwitcher::SetActiveLight(bool on, float intensity) const {
    SetIntensityLight(intensity);
    for (const Handle<FlashLightController>& lamp : _lights) {
        lamp->SetState(on);
    }
}

void FlashLampSwitcher::SetIntensityLight(float intensity) const {
    for (const Handle<FlashLightController>& lamp : _lights) {
        lamp->SetIntensity(intensity);
    }
}

void FlashLampSwitcher::AddLight(Handle<FlashLightController> lamp) {
    // Outside a fade both flags agree, and the newcomer takes that state. Its intensity is not
    // touched here.
    if (_prevFlashState == _currentFlashState) {
        lamp->SetState(_prevFlashState);
    }
    _lights.push_back(lamp);
}

} // namespace korvath
