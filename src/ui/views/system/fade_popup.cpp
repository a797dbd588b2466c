/*
 * Fades a popup in or out by setting a bool on its animator and waiting out the clip's length
 * before calling back. FadeTo decides whether a fade is needed, and FinishFade settles the state
 * once the wait is over; they share _isShowed, _fadesBegun and _fading.
 */
#include "ui/views/system/fade_popup.h"

#include "engine/property_animation/property_animation.h"
#include "ui/bindings/describe_bindings.h"

namespace korvath {

void FadePopupView::OnBind() {
    if (!_animator->parameters.empty()) {
        _showParameter = _animator->parameters.front().name;
    }
    if (_showAnimation) {
        _showDuration = _showAnimation->Length();
    }
}

void FadePopupView::FadeTo(bool shown, CompleteAction completeAction) {
    // Being asked to cover the screen again while uncovering it must not end with it uncovered.
    const bool interruptsFadeOut = shown && _isShowed && _fading.IsRunning();
    if (shown == _isShowed && !interruptsFadeOut) {
        if (completeAction) {
            completeAction();
        }
        return;
    }
    // Holds the opposite of the goal until the fade ends, so a repeated Show during a fade-in
    // starts over instead of returning early.
    _isShowed = !shown;
    ++_fadesBegun;
    Object().SetActive(true);
    _animator->SetBool(_showParameter, shown);
    Restart(_fading, FinishFade(shown, std::move(completeAction)));
}

Routine FadePopupView::FinishFade(bool shown, CompleteAction completeAction) {
    if (_showDuration != 0.0f) {
        co_await Seconds(_showDuration);
    }
    _isShowed = shown;
    // Cleared before the callback, so that a Show made from it after a fade-in is not taken for an
    // interrupted fade-out.
    _fading = {};
    const int fade = _fadesBegun;
    if (completeAction) {
        completeAction();
    }
    // The callback may have begun the next fade.
    if (fade == _fadesBegun) {
        Object().SetActive(shown);
    }
}

KORVATH_DESCRIBE(FadePopupViewModel) {}

KORVATH_DESCRIBE(FadePopupView) {
    type.Field("animator", &Self::_animator)
        .Field("showAnimation", &Self::_showAnimation)
        .Field("showParameter", &Self::_showParameter);
}

} // namespace korvath
