/*
 * Turns touches on a skill button into press and release commands, and shows the skill's icon,
 * cooldown, fill, key hint and refusal. Pointer events set flags in the button, whose updates
 * raise a press for each frame of a hold; the view passes these to its view model with the stored
 * action name. The other way, the descriptions at the end tie the view model's names to setters
 * and methods of the view. Two routines, one for the activation clips and one that hides a
 * refusal, each have a handle through which they are restarted or stopped.
 */
#include "ui/views/battle/skill_input_view.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text_label.h"
#include "engine/property_animation/property_animation.h"
#include "ui/bindings/describe_bindings.h"
#include "utility/localization/localized_text.h"

namespace korvath {

void SkillInputButton::OnPointerDown(const UiPointer& pointer) {
    Control::OnPointerDown(pointer);
    _pressed = true;
}

// Also runs when the pointer slides off, so it may come twice for one touch, or with no press at
// all; the cleared flags then keep it from raising anything.
void SkillInputButton::OnPointerUp(const UiPointer& pointer) {
    Control::OnPointerUp(pointer);
    // A tap can begin and end between two frames, and must still count.
    if (_pressed && !_pressReported) {
        OnPress.Invoke();
    }
    Release();
}

void SkillInputButton::OnUpdate() {
    if (_pressed) {
        // Tells OnPointerUp that this hold has already been reported. Down, two updates and up
        // give two presses and one release; down and up with no update between give one of each.
        _pressReported = true;
        OnPress.Invoke();
    }
}

void SkillInputButton::OnDisable() {
    Control::OnDisable();
    // Ends a hold cut short by hiding the button, so that OnRelease still comes without a pointer
    // event.
    Release();
}

void SkillInputButton::Release() {
    _pressReported = false;
    // The flag is cleared before the event is raised, so a listener that disables this button and
    // so comes back here finds nothing left to release.
    if (std::exchange(_pressed, false)) {
        OnRelease.Invoke();
    }
}

void AvaliableButtonContoller::SetAvailable(bool available) const {
    panel->SetActive(available);
    backrgound->color = available ? activeBackrgoundColor : disabledBackrgoundColor;
    if (available && isActiveAnimation) {
        isActiveAnimation->Play();
    }
}

void CooldownPanel::SetCooldown(float progress, float duration) const {
    // The fill runs down as progress goes up: progress 0.25 of 8 seconds gives a fill of 0.75 and
    // the text 6.
    cooldownImage->fillAmount = 1.0f - progress;
    // Rounding up keeps the text above zero until the cooldown is over: 0.4 seconds left still
    // shows 1.
    cooldownText.Update({CeilToInt(duration * (1.0f - Clamp01(progress)))});
}

void SkillInputView::OnBind() {
    // A placed button serves one hero after another.
    ClearRefusal();
    // The action is read when the event fires, so a later change of Action needs no new
    // subscription.
    Disposables += _inputButton->OnPress.Subscribe([this] { ViewModel().Press.Execute(_action); });
    Disposables +=
        _inputButton->OnRelease.Subscribe([this] { ViewModel().Release.Execute(_action); });
}

// Applies the state again on each enabling, which restarts the activation clips of an available
// skill. Without a bound view model there is no state to read yet.
void SkillInputView::OnEnable() {
    if (HasViewModel()) {
        SetAvailable(ViewModel().IsActive.Value());
    }
}

void SkillInputView::SetAvailable(bool available) {
    _iconPanel.SetAvailable(available);
    if (_isActiveAnimation && available) {
        Restart(_activation, PlayActivation());
    } else if (_isActiveAnimation) {
        // Stopped first, or the routine could wake later and play the active clip on a skill that
        // is no longer available.
        _activation.Stop();
        _isActiveAnimation->Play(_activateAnimationClip);
        _isActiveAnimation->Rewind();
    }
    (available ? _isAvailableEvent : _notAvailableEvent).Invoke();
}

Routine SkillInputView::PlayActivation() {
    // This can run while the objects below are still being enabled.
    co_await NextFrame();
    _isActiveAnimation->Play(_activateAnimationClip);
    // Waits out the first clip, so that the active clip takes over as it ends.
    co_await Seconds(_activateAnimationClip->Length());
    _isActiveAnimation->Play(_activeAnimationClip);
}

void SkillInputView::SetKeyHint(const std::string& key) const {
    _keyHint->SetActive(!key.empty());
    _keyHint->GetInChildren<TextLabel>()->SetText(key);
}

void SkillInputView::SetFillProgress(float progress) const {
    if (_fillProgress) {
        // Blends the two colours by progress, so 0.5 gives the colour halfway between them. A
        // button without this image ignores progress.
        _fillProgress->color = Lerp(_fillColorStart, _fillColorEnd, Clamp01(progress));
        _fillProgress->fillAmount = progress;
    }
}

void SkillInputView::ShowRefusal(const std::string& reason) {
    if (!_refusal) {
        return;
    }
    if (_refusalReason) {
        // The reason is a localization key. An empty one hides only the reason, and the refusal
        // itself still shows.
        _refusalReason->SetActive(!reason.empty());
        // Through the label's localizer, so that the words follow a change of language.
        _refusalReason->GetInChildren<LocalizedTextMeshController>()->SetKey(reason);
    }
    // A second refusal while the first shows starts it over.
    _refusal->SetActive(false);
    _refusal->SetActive(true);
    // Drops the earlier wait, which would otherwise hide the new refusal too soon. With 1.2
    // seconds, a second refusal at 1.0 stays until 2.2, not 1.2.
    Restart(_refusalShowing, HideRefusal());
}

void SkillInputView::ClearRefusal() {
    if (_refusal) {
        _refusalShowing.Stop();
        _refusal->SetActive(false);
    }
}

Routine SkillInputView::HideRefusal() {
    // Real time, so a slowed or paused game does not keep the refusal on screen. Only ShowRefusal
    // starts this, after it has checked that the object exists.
    co_await RealSeconds(_refusalDuration);
    _refusal->SetActive(false);
}

// These names must match those in the view's description below: Data pairs with Setter, Command
// with Method. Press and Release are absent because the view executes them directly.
KORVATH_DESCRIBE(SkillInputViewModel) {
    Bindings(type)
        .Data("IsVisible", &Self::IsVisible)
        .Data("Action", &Self::Action)
        .Data("Icon", &Self::Icon)
        .Data("KeyHint", &Self::KeyHint)
        .Data("IsActive", &Self::IsActive)
        .Data("IsActiveCooldown", &Self::IsActiveCooldown)
        .Command("SetCooldown", &Self::SetCooldown)
        .Command("SetFillProgress", &Self::SetFillProgress)
        .Command("Refuse", &Self::Refuse)
        .Command("ClearRefusal", &Self::ClearRefusal);
}

KORVATH_DESCRIBE(SkillInputButton) {}

KORVATH_DESCRIBE(AvaliableButtonContoller) {
    type.Field("panel", &Self::panel)
        .Field("backrgound", &Self::backrgound)
        .Field("activeBackrgoundColor", &Self::activeBackrgoundColor)
        .Field("disabledBackrgoundColor", &Self::disabledBackrgoundColor)
        .Field("isActiveAnimation", &Self::isActiveAnimation);
}

KORVATH_DESCRIBE(CooldownPanel) {
    type.Field("cooldownPanel", &Self::cooldownPanel)
        .Field("cooldownImage", &Self::cooldownImage)
        .Field("cooldownText", &Self::cooldownText);
}

KORVATH_DESCRIBE(SkillInputView) {
    type.Field("inputButton", &Self::_inputButton)
        .Field("iconPanel", &Self::_iconPanel)
        .Field("cooldown", &Self::_cooldown)
        .Field("isActiveAnimation", &Self::_isActiveAnimation)
        .Field("fillProgress", &Self::_fillProgress)
        .Field("fillColorStart", &Self::_fillColorStart)
        .Field("fillColorEnd", &Self::_fillColorEnd)
        .Field("activateAnimationClip", &Self::_activateAnimationClip)
        .Field("activeAnimationClip", &Self::_activeAnimationClip)
        .Field("isAvailableEvent", &Self::_isAvailableEvent)
        .Field("notAvailableEvent", &Self::_notAvailableEvent)
        .Field("keyHint", &Self::_keyHint)
        .Field("refusal", &Self::_refusal)
        .Field("refusalReason", &Self::_refusalReason)
        .Field("refusalDuration", &Self::_refusalDuration)
        .Setter("IsVisible", [](Self& self, bool visible) { self.Object().SetActive(visible); })
        .Setter("Action",
                [](Self& self, const std::string& action) {
                    self._action = action;
                    self._inputButton->Object().SetName(action);
                })
        .Setter("Icon",
                [](Self& self, const Sprite& icon) { self._iconPanel.backrgound->sprite = icon; })
        .Setter("KeyHint", &Self::SetKeyHint)
        .Setter("IsActive", &Self::SetAvailable)
        .Setter("IsActiveCooldown",
                [](Self& self, bool cooling) { self._cooldown.cooldownPanel->SetActive(cooling); })
        .Method("SetCooldown",
                [](Self& self, float progress, float duration) {
                    // Wrapped because the method belongs to the panel held by the view, not to the
                    // view itself.
                    self._cooldown.SetCooldown(progress, duration);
                })
        .Method("SetFillProgress", &Self::SetFillProgress)
        .Method("Refuse", &Self::ShowRefusal)
        .Method("ClearRefusal", &Self::ClearRefusal);
}

} // namespace korvath
