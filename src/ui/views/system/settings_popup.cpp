/*
 * Runs the settings popup: its buttons, toggles, sliders, quality choice, languages page and
 * privacy policy hint. OnBind passes input on to the view model's commands and binds the nested
 * views to their own view models, while the described setters bring values back to the screen. A
 * press on a toggle or a quality button therefore changes nothing visible here until the matching
 * value comes back. The two pages are the exception, since the view switches between them itself.
 */
#include "ui/views/system/settings_popup.h"

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "ui/bindings/describe_bindings.h"
#include "ui/views/style/style_templates.h"
#include "utility/localization/localized_text.h"

namespace korvath {
namespace {

// Includes inactive children, so the label is found even while its page is hidden. The result is
// dereferenced unchecked: a button passed here must have a label beneath it.
TextLabel& LabelOf(Handle<Button> button) {
    return *button->Object().GetInChildren<TextLabel>(Inactive::Include);
}

} // namespace

void SettingsToggleView::OnBind() {
    // The toggle listens to the pointer directly, so it has to announce the click to
    // ControlClicked itself. The command comes first, so listeners there run after it.
    Disposables += _triggers->PointerDown.Subscribe([this](const UiPointer&) {
        ViewModel().Click.Execute();
        Engine::Get<CanvasSystem>().ControlClicked.Invoke(Object());
    });
}

// The colours belong to the present and the other state, not to fixed labels. When on, the on
// label takes _onState's colour and the off label _offState's; when off, the two colours change
// places. The sprite and position come straight from the current state.
void SettingsToggleView::SetEnable(bool enabled) const {
    const ToggleState& current = enabled ? _onState : _offState;
    _toggleIcon->sprite = current.sprite;
    _toggleIcon->Object().SetLocalPosition(current.localPosition);
    _onStateLabel->color = current.color;
    _offStateLabel->color = (enabled ? _offState : _onState).color;
}

void SettingsPopupView::OnBind() {
    SettingsPopupViewModel& model = ViewModel();
    Wire(_backBtn, model.Back);
    Wire(_showPrivacyPolicyBtn, model.ShowPrivacyPolicy);
    Wire(_showCameraSettings, model.ShowCameraSettings);
    Wire(_restartMissionButton, model.RestartMission);
    _soundsToggleView->Bind(model.SoundsToggle);
    _musicToggleView->Bind(model.MusicToggle);
    _vibroToggleView->Bind(model.VibroToggle);
    _languageSelector->Bind(model.LanguageSelector);
    _unitSpeed->Bind(model.MoveSpeedScale);
    _cameraSpeed->Bind(model.CameraSensitivityScale);
    Wire(_showLanguagesView, [this] { ShowLanguagesPage(true); });
    // The view model hears of the closing before the pages change, whereas opening the languages
    // page is handled by the view alone.
    Wire(_hideLanguagesView, [this] {
        ViewModel().HideLanguagesView.Execute();
        ShowLanguagesPage(false);
    });
    for (int level = 0; level < int(_qualityButtons.size()); ++level) {
        // The level is captured by value, so each button keeps its own index; a reference would
        // outlive the loop variable.
        Wire(_qualityButtons[level], [this, level] { ViewModel().SetQualityLevel.Execute(level); });
    }
}

void SettingsPopupView::SetQualityLevel(int level) const {
    for (int index = 0; const Handle<Button>& button : _qualityButtons) {
        // The comparison uses the index before it is raised, so level 0 matches the first button.
        // A level outside the list matches none, and then every button can be pressed.
        const bool isChosen = index++ == level;
        // The chosen level cannot be pressed again. The style below only affects the look, and is
        // skipped for a button that has no template.
        button->interactable = !isChosen;
        if (const Handle<ButtonTemplate> style = button->Object().Get<ButtonTemplate>()) {
            style->ApplyStyle(isChosen ? ButtonStyleType::SubCTA : ButtonStyleType::Disable);
        }
        LabelOf(button).color = isChosen ? Color::Black() : Color::White();
    }
}

void SettingsPopupView::ShowLanguagesPage(bool shown) const {
    _languagesViewRoot->SetActive(shown);
    _viewRoot->SetActive(!shown);
}

void SettingsPopupView::ShowPolicyHint(const std::string& phrase) {
    // Stopped before anything else, even for an empty phrase, so that an earlier fade cannot dim
    // or hide the panel after this call has set it.
    _policyHintShowing.Stop();
    _policyHintPanel->Object().SetActive(!phrase.empty());
    if (phrase.empty()) {
        return;
    }
    // The address is read once, at this moment, and set before the key; a later change of address
    // alone does not reach a hint already showing.
    _policyHint->parameter = ViewModel().PrivacyPolicyAddress.Value();
    _policyHint->SetKey(phrase);
    Restart(_policyHintShowing, FadePolicyHint());
}

Routine SettingsPopupView::FadePolicyHint() {
    constexpr float FadeSeconds = 1.0f;
    for (float left = _policyHintSeconds; left > 0.0f; left -= Time::RealDelta()) {
        // The alpha stays at 1 until the last second and then falls with the time left: with 6
        // seconds, it is 1 at 3 left and 0.5 at half a second left. A duration of zero or less
        // skips the loop and hides the panel directly.
        _policyHintPanel->alpha = std::min(left / FadeSeconds, 1.0f);
        co_await NextFrame();
    }
    _policyHintPanel->Object().SetActive(false);
}

KORVATH_DESCRIBE(SettingsToggleViewModel) {
    Bindings(type).Data("IsEnable", &Self::IsEnable);
}

KORVATH_DESCRIBE(SettingsPopupViewModel) {
    Bindings(type)
        .Data("Version", &Self::Version)
        .Data("QualityLevel", &Self::QualityLevel)
        .Data("CurrentLanguage", &Self::CurrentLanguage)
        .Data("IsPrivacyPolicyShown", &Self::IsPrivacyPolicyShown)
        .Data("PrivacyPolicyHint", &Self::PrivacyPolicyHint);
}

KORVATH_DESCRIBE(SettingsToggleView::ToggleState) {
    type.Field("localPosition", &Self::localPosition)
        .Field("color", &Self::color)
        .Field("sprite", &Self::sprite);
}

KORVATH_DESCRIBE(SettingsToggleView) {
    type.Field("triggers", &Self::_triggers)
        .Field("toggleIcon", &Self::_toggleIcon)
        .Field("onState", &Self::_onState)
        .Field("offState", &Self::_offState)
        .Field("onStateLabel", &Self::_onStateLabel)
        .Field("offStateLabel", &Self::_offStateLabel)
        .Setter("IsEnable", &Self::SetEnable);
}

KORVATH_DESCRIBE(SettingsPopupView) {
    type.Field("viewRoot", &Self::_viewRoot)
        .Field("languagesViewRoot", &Self::_languagesViewRoot)
        .Field("backBtn", &Self::_backBtn)
        .Field("showPrivacyPolicyBtn", &Self::_showPrivacyPolicyBtn)
        .Field("showCameraSettings", &Self::_showCameraSettings)
        .Field("soundsToggleView", &Self::_soundsToggleView)
        .Field("musicToggleView", &Self::_musicToggleView)
        .Field("vibroToggleView", &Self::_vibroToggleView)
        .Field("languageSelector", &Self::_languageSelector)
        .Field("showLanguagesView", &Self::_showLanguagesView)
        .Field("hideLanguagesView", &Self::_hideLanguagesView)
        .Field("restartMissionButton", &Self::_restartMissionButton)
        .Field("versionLabel", &Self::_versionLabel)
        .Field("unitSpeed", &Self::_unitSpeed)
        .Field("cameraSpeed", &Self::_cameraSpeed)
        .Field("qualityButtons", &Self::_qualityButtons)
        .Field("policyHintPanel", &Self::_policyHintPanel)
        .Field("policyHint", &Self::_policyHint)
        .Field("policyHintSeconds", &Self::_policyHintSeconds)
        .Setter("Version",
                [](Self& self, const std::string& text) { self._versionLabel->SetText(text); })
        .Setter("QualityLevel", &Self::SetQualityLevel)
        .Setter("PrivacyPolicyHint", &Self::ShowPolicyHint)
        .Setter(
            "IsPrivacyPolicyShown",
            [](Self& self, bool shown) { self._showPrivacyPolicyBtn->Object().SetActive(shown); })
        .Setter("CurrentLanguage", [](Self& self, const std::string& name) {
            // The button that opens the languages page doubles as the display of the current
            // language.
            LabelOf(self._showLanguagesView).SetText(name);
        });
}

} // namespace korvath
