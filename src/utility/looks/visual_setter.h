#pragma once

#include "utility/looks/switchers.h"
#include "utility/storage/storage_data.h"

namespace korvath {

enum class SwitchMethod { Linear, Random, None };

/// Puts a blend of two palettes on the scene.
class VisualProvider : public Component {
public:
    /// The next blend runs from the current palette to this one.
    virtual void Prepare(AssetRef<Palette> newPalette);
    virtual void SetVisual(float progress) = 0;
    /// Records the scene's present look in `paletteForSave`.
    virtual void SaveToPalette() = 0;

    AssetRef<Palette> paletteForSave;

protected:
    AssetRef<Palette> _previousPalette;
    AssetRef<Palette> _currentPalette;
};

/// Drives whichever switchers it is given.
class SwitchersVisualProvider final : public VisualProvider {
public:
    void Prepare(AssetRef<Palette> newPalette) override;
    void SetVisual(float progress) override;
    void SaveToPalette() override;

    Handle<AmbientSwitcher> ambient;
    Handle<DirectionLightSwitcher> light;
    Handle<FlashLampSwitcher> lamps;
    Handle<MaterialsSwitcher> skybox;
    Handle<MaterialsSwitcher> roadSteam;
    Handle<MaterialsSwitcher> carsFlashlights;
    Handle<MaterialsSwitcher> lampFlashlight;

private:
    using MaterialSlot = std::pair<Handle<MaterialsSwitcher>, MaterialPreset Palette::*>;
    std::vector<MaterialSlot> Materials() const;
};

/// Steps through the palettes, and remembers which one it has reached.
class VisualSetter final : public Singletone<VisualSetter> {
public:
    /// NextVisual on the scene's setter.
    static void Next() { Instance()->NextVisual(); }
    void NextVisual();
    /// Blends to that palette; one that is not listed changes nothing.
    void UpdateVisual(int index);
    void UpdateVisual(const AssetRef<Palette>& palette);
    void PrepareVisual(int index);
    void SetVisual(float progress) const;
    /// Records the scene's present look in the current palette.
    void UpdateCurrentPalette() const;

    bool autoSetVisual = false; ///< Starts with the first palette and, unless instant, cycles.
    SwitchMethod switchMethod = SwitchMethod::Linear;
    bool instantSwith = false;
    float switchDuration = 0.0f; ///< Seconds of game time.
    Handle<VisualProvider> provider;
    AssetRef<Palette> currentPalette;
    std::vector<AssetRef<Palette>> palettes;

private:
    void OnStart() override;
    Routine Blend();

    IntStorageData _currentVisual{"CurrentVisual", 0, true};
    RoutineHandle _blend;
    RoutineHandle _nextSwitch;
};

} // namespace korvath
