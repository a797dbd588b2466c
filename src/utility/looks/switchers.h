#pragma once

#include "engine/content/asset_ref.h"
#include "utility/looks/palette.h"
#include "utility/scenes/singletone.h"

// Each switcher is prepared with two presets, and then shows any blend between them, from 0 to 1.

namespace korvath {

class Light;
class Material;

template <class Preset>
class PresetSwitcher : public Component {
public:
    void Prepare(Preset prev, Preset next) {
        _prev = std::move(prev);
        _next = std::move(next);
    }

protected:
    Preset _prev;
    Preset _next;
};

class AmbientSwitcher final : public PresetSwitcher<Color> {
public:
    void SetVisual(float progress) const;
};

class DirectionLightSwitcher final : public PresetSwitcher<DirectionLightPreset> {
public:
    /// The angles blend one by one, and not the short way round.
    void SetVisual(float progress) const;

    Handle<Light> dirLight;
};

class MaterialsSwitcher final : public PresetSwitcher<MaterialPreset> {
public:
    /// Pairs the properties by position, and takes their names from the second preset.
    void SetVisual(float progress) const;
    void SetColor(const std::string& field, Color color) const;
    void SetFloat(const std::string& field, float value) const;
    /// The material's present values, to record a preset from.
    std::vector<MaterialColor> GetColorFields(const std::vector<std::string>& fields) const;
    std::vector<MaterialFloat> GetFloatFields(const std::vector<std::string>& fields) const;

    AssetRef<Material> material;
};

/// The lights of one lamp, which the scene's FlashLampSwitcher drives while this is enabled.
class FlashLightController final : public Component {
public:
    static constexpr float FullIntensity = 15.0f;

    void SetState(bool on) const;
    /// A share of FullIntensity.
    void SetIntensity(float share) const;

    std::vector<Handle<Light>> flashlight;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Fades the lamps in at nightfall and out at dawn.
class FlashLampSwitcher final : public Singletone<FlashLampSwitcher> {
public:
    void Prepare(TimeState prev, TimeState next);
    void SetVisual(float progress) const;
    void SetActiveLight(bool on, float intensity) const;
    void SetIntensityLight(float intensity) const;
    static bool IsEnableLight(TimeState time) { return time == TimeState::Night; }

    /// In the middle of a fade, the new lamp is left as it is.
    void AddLight(Handle<FlashLightController> lamp);
    void RemoveLight(Handle<FlashLightController> lamp) { std::erase(_lights, lamp); }

private:
    bool _prevFlashState = false;
    bool _currentFlashState = false;
    std::vector<Handle<FlashLightController>> _lights;
};

} // namespace korvath
