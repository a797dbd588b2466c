/*
 * Draws the markers for the levels of a pack and runs the popup around them. A marker turns its
 * state flags into a sprite, a text colour and a size. The row makes a child view for a marker's
 * model and remembers the model in _shown, so that adding and removing stay in step with
 * _indicators. The popup sets its animator going and then waits a fixed time in a routine, which
 * ends by running the caller's action. Values reach the views by name, through the descriptions at
 * the bottom.
 */
#include "ui/views/lobby/level_pack_progress.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_label.h"
#include "engine/property_animation/property_animation.h"
#include "ui/bindings/describe_bindings.h"
#include "utility/interface/ui_utility.h"
#include "utility/localization/localized_text.h"

#include <algorithm>

namespace korvath {

// The sprite is chosen before the size is read, because the native size follows the sprite. Flags
// combine: Default, Complete and Current make 1 + 4 + 8 = 13, which gives the complete sprite and
// text colour inside the current frame.
void LevelPackProgressIndicatorView::UpdateState(LevelIndicatorState state) const {
    using enum LevelIndicatorState;
    const bool isCurrent = HasFlag(state, Current);
    // Boss and promotion markers show no number, and their picture is not chosen here: the icon
    // keeps the sprite it already has, such as one from SetLevelImage.
    const bool isPlain = !HasFlag(state, Boss) && !HasFlag(state, PromoCharacter);
    _currentFrame->Object().SetActive(isCurrent);
    _icon->Object().SetActive(true);
    _levelNumberText->Object().SetActive(isPlain);
    _bossText->SetActive(HasFlag(state, Boss));
    if (isPlain) {
        // A completed level is shown as done even while it is the one being played.
        const bool isComplete = HasFlag(state, Complete);
        _icon->sprite = isComplete ? _completeSprite : isCurrent ? _currentSprite : _nextSprite;
        _levelNumberText->color = isComplete  ? _completeTextColor
                                  : isCurrent ? _currentTextColor
                                              : _nextTextColor;
    }
    const Vec2 size = _icon->NativeSize();
    if (isCurrent) {
        const Handle<RectTransform> frame = _currentFrame->Object().Get<RectTransform>();
        // Only the width follows the icon, and the frame keeps its own height. An icon 60 wide
        // gets a frame of 60 + 40 = 100, and the marker itself becomes 60 + 10 = 70 wide.
        frame->SetSizeDelta({size.x + 40.0f, frame->SizeDelta().y});
    }
    _icon->SetNativeSize();
    Object().Get<RectTransform>()->SetSizeDelta({size.x + 10.0f, size.y});
}

void LevelPackProgressIndicatorView::SetLevelImage(const Sprite& sprite) const {
    // An empty sprite leaves the icon alone, so a marker without a picture keeps the one picked by
    // its state.
    if (sprite) {
        _icon->sprite = sprite;
    }
}

void LevelPackProgressView::OnBind() {
    // Picks up the models that were in the collection before the view was bound.
    for (const Indicator& indicator : ViewModel().Indicators) {
        AddIndicator(indicator);
    }
}

void LevelPackProgressView::OnEnable() {
    Restart(_redraw, RedrawAtEndOfFrame());
}

Routine LevelPackProgressView::RedrawAtEndOfFrame() {
    // Markers made while the popup was hidden have not been laid out.
    co_await EndOfFrame();
    if (const Handle<LayoutGroup> row = _indicatorsParent->Get<LayoutGroup>()) {
        UIUtils::Redraw(*row);
        UIUtils::Redraw(*row);
    }
}

void LevelPackProgressView::AddIndicator(const Indicator& indicator) {
    // Adding the same model twice makes one marker. Shared pointers compare by address, so two
    // models with equal values still get a marker each.
    if (std::ranges::find(_shown, indicator) == _shown.end()) {
        _indicators.Add(ComponentFactory(), *indicator, _indicatorsParent);
        _shown.push_back(indicator);
    }
}

void LevelPackProgressView::RemoveIndicator(const Indicator& indicator) {
    if (const auto shown = std::ranges::find(_shown, indicator); shown != _shown.end()) {
        // The child view goes first, while _shown still holds a share of the model that this
        // reference points to.
        _indicators.Remove(**shown);
        _shown.erase(shown);
    }
}

void LevelPackProgressPopupView::Show(CompleteAction completeAction) {
    Object().SetActive(true);
    _animator->SetBool(_showProperty, true);
    // Show and Hide share one routine, so a hide that is still waiting is cut off here and cannot
    // switch the object off under a popup that is being shown again.
    Restart(_showRoutine, WaitThen(_showDuration, true, std::move(completeAction)));
}

void LevelPackProgressPopupView::Hide(CompleteAction completeAction) {
    _animator->SetBool(_showProperty, false);
    if (!Object().IsActiveInHierarchy()) {
        _showRoutine.Stop();
        // No wait is started on this path, so the flag that WaitThen would clear is cleared here.
        // Otherwise it would carry over to a later hide.
        ViewModel().InstantHide.SetValue(false);
        return;
    }
    const float wait = ViewModel().InstantHide.Value() ? 0.0f : _hideDuration;
    Restart(_showRoutine, WaitThen(wait, false, std::move(completeAction)));
}

Routine LevelPackProgressPopupView::WaitThen(float seconds, bool isShowing,
                                             CompleteAction completeAction) {
    // The action was taken by value, so it lives in the routine for the length of the wait.
    co_await Seconds(seconds);
    if (!isShowing) {
        // The flag is cleared and the object switched off before the action runs, so the action
        // finds the popup already hidden.
        ViewModel().InstantHide.SetValue(false);
        Object().SetActive(false);
    }
    if (completeAction) {
        completeAction();
    }
}

KORVATH_ENUM(LevelIndicatorState, Default, Boss, Complete, Current, PromoCharacter);

KORVATH_DESCRIBE(LevelPackProgressIndicatorViewModel) {
    Bindings(type)
        .Data("LevelImage", &Self::LevelImage)
        .Data("State", &Self::IndicatorState)
        .Data("LevelNumber", &Self::LevelNumber);
}

KORVATH_DESCRIBE(LevelPackProgressIndicatorView) {
    type.Field("icon", &Self::_icon)
        .Field("completeSprite", &Self::_completeSprite)
        .Field("currentSprite", &Self::_currentSprite)
        .Field("nextSprite", &Self::_nextSprite)
        .Field("completeTextColor", &Self::_completeTextColor)
        .Field("currentTextColor", &Self::_currentTextColor)
        .Field("nextTextColor", &Self::_nextTextColor)
        .Field("levelNumberText", &Self::_levelNumberText)
        .Field("currentFrame", &Self::_currentFrame)
        .Field("bossText", &Self::_bossText)
        .Setter("State", &Self::UpdateState)
        .Setter(
            "LevelNumber",
            [](Self& self, int level) { self._levelNumberText->SetText(std::to_string(level)); })
        .Setter("LevelImage", &Self::SetLevelImage)
        .Method("UpdateState", &Self::UpdateState);
}

KORVATH_DESCRIBE(LevelPackProgressViewModel) {
    // Indicator has no setter in the view. Its entries go in and out one at a time, through
    // AddIndicator and RemoveIndicator.
    Bindings(type)
        .Data("Indicator", &Self::Indicators)
        .Data("LocationName", &Self::LocationName)
        .Data("NextScene", &Self::NextScene);
}

KORVATH_DESCRIBE(LevelPackProgressView) {
    type.Field("locationNameText", &Self::_locationNameText)
        .Field("nextScene", &Self::_nextScene)
        .Field("indicatorsParent", &Self::_indicatorsParent)
        .Setter("LocationName",
                [](Self& self, const std::string& key) { self._locationNameText->SetKey(key); })
        .Setter("NextScene",
                [](Self& self, const Sprite& sprite) { self._nextScene->sprite = sprite; })
        .Method("AddIndicator", &Self::AddIndicator)
        .Method("RemoveIndicator", &Self::RemoveIndicator);
}

KORVATH_DESCRIBE(LevelPackProgressPopupViewModel) {}

KORVATH_DESCRIBE(LevelPackProgressPopupView) {
    type.Field("animator", &Self::_animator)
        .Field("showProperty", &Self::_showProperty)
        .Field("showDuration", &Self::_showDuration)
        .Field("hideDuration", &Self::_hideDuration)
        .Field("packProgressView", &Self::_packProgressView);
}

} // namespace korvath
