/*
 * Moves the scene from one palette to another, at once or over time. VisualSetter picks a palette,
 * has the provider prepare it, and then feeds it a progress from 0 to 1, from the Blend routine or
 * in one step. SwitchersVisualProvider passes both calls on to the switchers it has, each with its
 * own part of the two palettes. The opposite path, UpdateCurrentPalette, reads the scene back into
 * the current palette.
 */
#include "utility/looks/visual_setter.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "utility/random/enumerable_extensions.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

KORVATH_ENUM(SwitchMethod, Linear, Random, None);

KORVATH_DESCRIBE(SwitchersVisualProvider) {
    type.Field("ambient", &Self::ambient)
        .Field("light", &Self::light)
        .Field("lamps", &Self::lamps)
        .Field("skybox", &Self::skybox)
        .Field("roadSteam", &Self::roadSteam)
        .Field("carsFlashlights", &Self::carsFlashlights)
        .Field("lampFlashlight", &Self::lampFlashlight);
}

KORVATH_DESCRIBE(VisualSetter) {
    type.Field("autoSetVisual", &Self::autoSetVisual)
        .Field("switchMethod", &Self::switchMethod)
        .Field("instantSwith", &Self::instantSwith)
        .Field("switchDuration", &Self::switchDuration)
        .Field("provider", &Self::provider)
        .Field("currentPalette", &Self::currentPalette)
        .Field("palettes", &Self::palettes);
}

// The first call has no palette to come from, so the new one fills both ends and any progress
// shows it unblended. The old current palette must be saved before it is replaced.
void VisualProvider::Prepare(AssetRef<Palette> newPalette) {
    _previousPalette = _currentPalette ? _currentPalette : newPalette;
    _currentPalette = std::move(newPalette);
}

std::vector<SwitchersVisualProvider::MaterialSlot> SwitchersVisualProvider::Materials() const {
    std::vector<MaterialSlot> slots{{skybox, &Palette::skybox},
                                    {roadSteam, &Palette::roadSteam},
                                    {carsFlashlights, &Palette::carsFlashlights},
                                    {lampFlashlight, &Palette::lampFlashlight}};
    // Unset switchers are dropped here, so the loops over the result need no null check.
    std::erase_if(slots, [](const MaterialSlot& slot) { return !slot.first; });
    return slots;
}

void SwitchersVisualProvider::Prepare(AssetRef<Palette> newPalette) {
    VisualProvider::Prepare(std::move(newPalette));
    // Read after the base call, which has just shifted the two palettes. The switchers keep copies
    // of the presets, so a later edit to a palette shows only after another Prepare.
    const Palette& prev = *_previousPalette;
    const Palette& next = *_currentPalette;
    if (ambient) {
        ambient->Prepare(prev.ambient, next.ambient);
    }
    if (light) {
        light->Prepare(prev.light, next.light);
    }
    if (lamps) {
        lamps->Prepare(prev.time, next.time);
    }
    for (const auto& [switcher, preset] : Materials()) {
        switcher->Prepare(prev.*preset, next.*preset);
    }
}

void SwitchersVisualProvider::SetVisual(float progress) {
    // Before the first Prepare the switchers hold only default presets, which must not reach the
    // scene.
    if (!_currentPalette) {
        return;
    }
    if (ambient) {
        ambient->SetVisual(progress);
    }
    if (light) {
        light->SetVisual(progress);
    }
    if (lamps) {
        lamps->SetVisual(progress);
    }
    for (const auto& [switcher, preset] : Materials()) {
        switcher->SetVisual(progress);
    }
}

// Needs `paletteForSave`, which UpdateCurrentPalette sets just before. For materials, the entries
// already in the palette decide what is read: their names stay, their values are replaced, and an
// empty preset stays empty. Time and weather are not changed.
void SwitchersVisualProvider::SaveToPalette() {
    Palette& palette = *paletteForSave;
    palette.ambient = Atmosphere::Current().ambient;
    if (light) {
        const Light& sun = *light->dirLight;
        palette.light = {sun.Object().EulerAngles(), sun.intensity, sun.color};
    }
    for (const auto& [switcher, preset] : Materials()) {
        for (MaterialColor& entry : (palette.*preset).colors) {
            entry.color = switcher->material->GetColor(entry.colorField);
        }
        for (MaterialFloat& entry : (palette.*preset).floats) {
            entry.value = switcher->material->GetFloat(entry.floatField);
        }
    }
}

void VisualSetter::OnStart() {
    if (autoSetVisual) {
        // One before the start, so that a Linear step lands on index 0.
        _currentVisual.SetValue(-1);
        NextVisual();
    }
}

void VisualSetter::NextVisual() {
    const int count = static_cast<int>(palettes.size());
    if (switchMethod != SwitchMethod::None && count > 0) {
        // Linear wraps round: with three palettes, index 2 is followed by (2 + 1) % 3 = 0. The
        // check of `count` above keeps this from dividing by zero. Random may pick the palette
        // already shown.
        _currentVisual.SetValue(switchMethod == SwitchMethod::Linear
                                    ? (_currentVisual.Value() + 1) % count
                                    : Random::Cosmetic().Range(0, count));
        UpdateVisual(_currentVisual.Value());
    }
    if (autoSetVisual && !instantSwith) {
        // Dropping the pending wait keeps a single timer, so a call made by hand restarts the
        // countdown. The extra 0.1 gives the blend room to finish before the next one starts.
        _nextSwitch.Stop();
        _nextSwitch = CoroutineExtention::WaitAndStart(*this, switchDuration + 0.1f,
                                                       [this] { NextVisual(); });
    }
}

void VisualSetter::UpdateVisual(int index) {
    // The comparison takes the sign into account, so a negative index would pass it and needs its
    // own test.
    if (index < 0 || std::cmp_greater_equal(index, palettes.size())) {
        return;
    }
    PrepareVisual(index);
    _blend.Stop();
    if (instantSwith) {
        SetVisual(1.0f);
    } else {
        _blend = StartRoutine(Blend());
    }
}

void VisualSetter::UpdateVisual(const AssetRef<Palette>& palette) {
    UpdateVisual(IEnumerableExtensions::FindIndex(
        palettes, [&](const auto& listed) { return listed == palette; }));
}

void VisualSetter::PrepareVisual(int index) {
    if (index < 0 || std::cmp_greater_equal(index, palettes.size())) {
        return;
    }
    currentPalette = palettes[index];
    if (provider) {
        provider->Prepare(currentPalette);
    }
}

void VisualSetter::SetVisual(float progress) const {
    if (provider) {
        provider->SetVisual(progress);
    }
}

void VisualSetter::UpdateCurrentPalette() const {
    if (currentPalette && provider) {
        provider->paletteForSave = currentPalette;
        provider->SaveToPalette();
    }
}

Routine VisualSetter::Blend() {
    // With a duration of 2 and frames of 0.5, this shows 0, 0.25, 0.5 and 0.75, and the call after
    // the loop shows exactly 1. A duration of zero skips the loop, and with it the division.
    for (float elapsed = 0.0f; elapsed < switchDuration; elapsed += Time::Delta()) {
        SetVisual(elapsed / switchDuration);
        co_await NextFrame();
    }
    SetVisual(1.0f);
}

} // namespace korvath
