/*
 * Lights one item per strike of a series, pulses the multiplier's label and fades everything out
 * once no more strikes come. Values reach it through the setters, which drop them, rather than
 * keep them for later, while `_canShowView` is false. An accepted strike index makes the canvas
 * opaque and restarts the countdown in AutoHide; the multiplier's pulse is a routine of its own,
 * so neither waits for the other.
 */
#include "ui/views/battle/hits_damage_view.h"

#include "engine/canvas/text/text_label.h"
#include "engine/property_animation/property_animation.h"
#include "ui/bindings/describe_bindings.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

void HitsDamageView::SetMaxItemsCount(int count) const {
    if (!_canShowView) {
        return;
    }
    // Counting down from the size keeps the last `count` items active: with five items and a count
    // of 3 it runs 5, 4, 3, 2, 1, and the first two go off.
    for (int fromEnd = int(_items.size()); const Handle<CanvasGroup>& item : _items) {
        item->Object().SetActive(fromEnd-- <= count);
        item->alpha = 1.0f;
    }
}

void HitsDamageView::SetCurrentItemIndex(int index) {
    if (!_canShowView) {
        return;
    }
    // The items beyond this strike may still be lit from the series before.
    for (int fromEnd = int(_items.size()); const Handle<CanvasGroup>& item : _items) {
        // Here the last item counts as 0. With five items and index 1, the first three play the
        // hide animation, the fourth plays the show one, and the last, lit by the strike before,
        // is left alone.
        if (--fromEnd >= index) {
            item->Object().Get<PropertyAnimation>()->PlayNamed(
                fromEnd == index ? _showItemAnimationName : _hideItemAnimationName);
        }
    }
    _canvasGroup->alpha = 1.0f;
    Restart(_autoHide, AutoHide());
    if (index == 0) {
        ShowMultiplier(1.0f);
    }
}

void HitsDamageView::SetDamageMultiplier(float multiplier) {
    if (_canShowView) {
        Restart(_multiplierPulse, ChangeDamageMultiplier(multiplier));
    }
}

void HitsDamageView::ShowMultiplier(float multiplier) const {
    // Cut down to a tenth, not rounded: 1.29 reads x1.2, where the format alone would give x1.3.
    _damageMultiplier->SetText(fmt::format("x{:.1f}", std::floor(multiplier * 10.0f) / 10.0f));
}

void HitsDamageView::HideAllItems() const {
    _canvasGroup->alpha = 0.0f;
    for (const Handle<CanvasGroup>& item : _items) {
        item->alpha = 0.0f;
        item->Object().Get<PropertyAnimation>()->PlayNamed(_hideItemAnimationName);
    }
}

Routine HitsDamageView::ChangeDamageMultiplier(float value) {
    const auto swell = [this](float share) {
        _damageMultiplier->Object().SetLocalScale(
            Vec3(Lerp(1.0f, _damageMultiplierScaleMultiplier, share)));
    };
    co_await Seconds(_damageMultiplierScaleDelay);
    co_await CoroutineExtention::StartLerp(_damageMultiplierScaleTime, swell);
    // The number changes at the peak, between swelling and shrinking back.
    ShowMultiplier(value);
    co_await CoroutineExtention::StartLerp(_damageMultiplierScaleTime,
                                           [=](float share) { swell(1.0f - share); });
}

Routine HitsDamageView::AutoHide() {
    co_await HideCanvas(_canvasGroup, _hideAnimationDuration, _autoHideTime);
    // Goes from the first strike's item to the latest; inactive ones are skipped, so they add no
    // delay.
    for (auto item = _items.rbegin(); item != _items.rend(); ++item) {
        if ((*item)->Object().IsActiveSelf()) {
            co_await HideCanvas(*item, _itemHideDuration, _itemHideDelay);
        }
    }
    HideAllItems();
}

Routine HitsDamageView::HideCanvas(Handle<CanvasGroup> group, float duration, float delay) {
    co_await Seconds(delay);
    // Each step scales the alpha that is left, so no starting value is needed and the fade speeds
    // up: from 1, progress 0.5 and then 0.75 gives 0.5 and then 0.125.
    co_await CoroutineExtention::StartLerp(
        duration, [group](float progress) { group->alpha *= 1.0f - progress; });
}

KORVATH_DESCRIBE(HitsDamageViewModel) {
    Bindings(type)
        .Data("DamageMultiplier", &Self::DamageMultiplier)
        .Data("MaxItemsCount", &Self::MaxItemsCount)
        .Data("CurrentItemIndex", &Self::CurrentItemIndex)
        .Data("CanShow", &Self::CanShow);
}

KORVATH_DESCRIBE(HitsDamageView) {
    type.Field("damageMultiplier", &Self::_damageMultiplier)
        .Field("damageMultiplierScaleDelay", &Self::_damageMultiplierScaleDelay)
        .Field("damageMultiplierScaleTime", &Self::_damageMultiplierScaleTime)
        .Field("damageMultiplierScaleMultiplier", &Self::_damageMultiplierScaleMultiplier)
        .Field("canvasGroup", &Self::_canvasGroup)
        .Field("autoHideTime", &Self::_autoHideTime)
        .Field("hideAnimationDuration", &Self::_hideAnimationDuration)
        .Field("itemHideDelay", &Self::_itemHideDelay)
        .Field("itemHideDuration", &Self::_itemHideDuration)
        .Field("items", &Self::_items)
        .Field("showItemAnimationName", &Self::_showItemAnimationName)
        .Field("hideItemAnimationName", &Self::_hideItemAnimationName)
        .Setter("DamageMultiplier", &Self::SetDamageMultiplier)
        .Setter("MaxItemsCount", &Self::SetMaxItemsCount)
        .Setter("CurrentItemIndex", &Self::SetCurrentItemIndex)
        .Field("CanShow", &Self::_canShowView);
}

} // namespace korvath
