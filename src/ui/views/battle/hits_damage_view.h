#pragma once

#include <string>
#include <vector>

#include "ui/bindings/view_base.h"

namespace korvath {

class CanvasGroup;
class TextLabel;

struct HitsDamageViewModel final : ComponentViewModelBase {
    ReactiveProperty<float> DamageMultiplier;
    ReactiveProperty<int> MaxItemsCount;
    ReactiveProperty<int> CurrentItemIndex;
    ReactiveProperty<bool> CanShow; ///< While off, the view ignores the others.
};

/// Shows how far a series of strikes has come, and how much harder it hits. It hides by itself.
class HitsDamageView final : public ComponentViewBase<HitsDamageViewModel> {
private:
    KORVATH_REFLECTED;

    void OnCreate() override { HideAllItems(); }
    void OnDisable() override { HideAllItems(); }

    void SetMaxItemsCount(int count) const;
    void SetCurrentItemIndex(int index);
    void SetDamageMultiplier(float multiplier);
    void ShowMultiplier(float multiplier) const;
    void HideAllItems() const;
    Routine ChangeDamageMultiplier(float value);
    Routine AutoHide();
    Routine HideCanvas(Handle<CanvasGroup> group, float duration, float delay);

    Handle<TextLabel> _damageMultiplier;
    float _damageMultiplierScaleDelay = 0.25f;
    float _damageMultiplierScaleTime = 0.0f;
    float _damageMultiplierScaleMultiplier = 1.0f;
    Handle<CanvasGroup> _canvasGroup;
    float _autoHideTime = 0.0f;
    float _hideAnimationDuration = 0.0f;
    float _itemHideDelay = 0.1f;
    float _itemHideDuration = 0.1f;
    /// The last stands for the first strike. Each object also has a `PropertyAnimation`.
    std::vector<Handle<CanvasGroup>> _items;
    std::string _showItemAnimationName = "HitDamage_Show";
    std::string _hideItemAnimationName = "HitDamage_Hide";

    bool _canShowView = false;
    RoutineHandle _multiplierPulse;
    RoutineHandle _autoHide;
};

} // namespace korvath
