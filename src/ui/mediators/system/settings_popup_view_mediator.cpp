/*
 * Drives the settings popup: fills its view model, then turns the player's presses into calls on
 * the audio, haptics, performance, language and navigation services. Initialize attaches the
 * model, whose TryShow and Hide reach Enable and Disable from then on. Enable shows the current
 * values and stops game time; Disable lets time go and has to cope with coming twice or before an
 * Enable. After a toggle or a quality change the model is filled from the service again, not from
 * the request. Leaving goes through the navigator, whose Hide command ends in Disable.
 */
#include "ui/mediators/system/settings_popup_view_mediator.h"

#include "engine/content/content_library.h"
#include "engine/core/engine.h"
#include "engine/core/installation.h"
#include "engine/platform/links.h"
#include "metagame/configuration/game_config_provider.h"
#include "presentation/audio/music_manager.h"
#include "presentation/audio/sounds_manager.h"
#include "services/analytics/analytics.h"
#include "services/development/development_settings.h"
#include "services/haptics/haptic_playback.h"
#include "services/performance/performance_service.h"
#include "services/platform/service_data.h"
#include "services/sdk/services_settings.h"
#include "ui/contracts/game_flow_contracts.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/system/camera_settings_popup.h"
#include "ui/views/system/level_popups.h"
#include "ui/views/system/settings_popup.h"
#include "units/factory/unit_factory.h"
#include "units/unit.h"
#include "utility/configuration/config_provider_service.h"
#include "utility/localization/language_controller.h"
#include "utility/localization/language_preset.h"
#include "utility/localization/localized_frase.h"

namespace korvath {
namespace {

/// The remote configuration may change it while the game runs.
std::string PrivacyUrl() {
    // Looked up anew on each call, so the link that opens and the address in a hint both follow
    // the latest data.
    return ContentLibrary::Current().Load<ServiceData>("service_data").privacyUrl;
}

} // namespace

void SettingsPopupViewMediator::Initialize() {
    using Self = SettingsPopupViewMediator;
    _viewModel = Attach<SettingsPopupViewModel>(_factory);
    SettingsPopupViewModel& model = *_viewModel;
    model.Back.AddListener(this, &Self::Back);
    // The window goes along with its command, so Esc acts while this popup is on top and is left
    // to the other window while one covers it.
    _escape = BackOnEscape(_navigator, _viewModel, model.Back);
    model.MusicToggle.Click.AddListener(this, &Self::MusicClick);
    model.SoundsToggle.Click.AddListener(this, &Self::SoundsClick);
    model.VibroToggle.Click.AddListener(this, &Self::VibroClick);
    model.ShowPrivacyPolicy.AddListener(this, &Self::PrivacyPolicyClick);
    model.ShowCameraSettings.AddListener(this, &Self::CameraSettingsClick);
    model.SetQualityLevel.AddListener(this, &Self::SetQuality);
    // Picking a language marks its button at once, but the label of the current language is
    // renewed when the list is hidden.
    model.HideLanguagesView.AddListener(this, &Self::SetCurrentLanguage);
    model.RestartMission.AddListener(this, &Self::RestartMission);
    // Version 1.4 with build 27 would read "Game: 1.4.27", followed by the configuration's version
    // and the commit.
    model.Version.SetValue(fmt::format("Game: {}.{} Config: {} Commit: {}", installation::Version(),
                                       _buildInfo.GetBuildNumber(), _configVersion.GetVersion(),
                                       _buildInfo.GetCommitHash()));
    InitLanguages();
    InitDevelopmentSettings();
}

void SettingsPopupViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    _isShown = true;
    _viewModel->Show.Execute();
    _viewModel->QualityLevel.SetValueAndNotify(
        static_cast<int>(_performance.CurrentQualityLevel()));
    ShowSwitches();
    // Checked at each show: the link is offered only while the configured address passes as a web
    // address.
    _viewModel->IsPrivacyPolicyShown.SetValue(Links::IsWebAddress(PrivacyUrl()));
    // Enable can come twice in a row; without this the earlier subscriptions would stay, and one
    // move of a slider would be passed on twice.
    _sliders.Clear();
    _sliders += _viewModel->MoveSpeedScale.Value.SubscribeToChanges(
        [this](float value) { _development.SetUnitsSpeed(value); });
    _sliders += _viewModel->CameraSensitivityScale.Value.SubscribeToChanges(
        [this](float value) { _development.SetCameraSensitivity(value); });
    _timeStop.Begin();
}

void SettingsPopupViewMediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    _isShown = false;
    // Does nothing unless a Begin came before, so a Disable without an Enable leaves the game's
    // pace alone.
    _timeStop.End();
    _sliders.Clear();
    TakeAwayPrivacyPolicyHint();
}

// Adds a button for each language on offer and removes none, so a second call would double them.
// The current language's label is set last, because SetCurrentLanguage copies it from these
// buttons.
void SettingsPopupViewMediator::InitLanguages() {
    const auto& database = _configs.Require<LanguagePresetDatabase>();
    for (const AssetRef<LanguagePreset>& preset : database.objectsList) {
        // English is offered even when the list of names lacks it.
        if (preset->lang != SystemLanguage::English &&
            !database.languages->HasLanguage(preset->lang)) {
            continue;
        }
        const auto button = std::make_shared<SetLanguageButtonViewModel>();
        // A preset may come without a name phrase. Label and font fall back to the list
        // separately: with no phrase both come from the list, while a phrase that lacks a font
        // keeps its own text and borrows the list's font.
        const LocalizedFrase* name = preset->viewName.Get();
        button->Language.SetValue(preset->lang);
        button->IsSelected.SetValue(preset->lang == LanguageController::Language());
        button->LanguageLabel.SetValue(name ? name->defaultStr
                                            : database.languages->GetValueByLang(preset->lang));
        button->LabelFont.SetValue(name && name->defaultFont ? name->defaultFont
                                                             : database.languages->GetFontByLang(
                                                                   preset->lang, _languages));
        button->Select.AddListener(this, &SettingsPopupViewMediator::ChangeLanguage);
        _viewModel->LanguageSelector.LanguageButtons.Add(button);
    }
    SetCurrentLanguage();
}

// Runs within Initialize, before Enable subscribes to the sliders, so putting the stored values in
// does not write them back to the settings.
void SettingsPopupViewMediator::InitDevelopmentSettings() const {
    _viewModel->MoveSpeedScale.Range.SetValue({0.0f, 1.0f});
    _viewModel->MoveSpeedScale.Value.SetValue(_development.UnitsSpeed());
    _viewModel->CameraSensitivityScale.Range.SetValue({0.0f, 1.0f});
    _viewModel->CameraSensitivityScale.Value.SetValue(_development.CameraSensitivity());
}

// Goes through all the buttons, so the mark leaves the former language as it reaches the new one.
void SettingsPopupViewMediator::ChangeLanguage(SystemLanguage language) {
    _languages.SetLanguage(language);
    for (const auto& button : _viewModel->LanguageSelector.LanguageButtons) {
        button->IsSelected.SetValue(button->Language.Value() == language);
    }
}

// When no button has the language in use, the label keeps its former text.
void SettingsPopupViewMediator::SetCurrentLanguage() const {
    for (const auto& button : _viewModel->LanguageSelector.LanguageButtons) {
        if (button->Language.Value() == LanguageController::Language()) {
            _viewModel->CurrentLanguage.SetValue(button->LanguageLabel.Value());
        }
    }
}

// The one place where the switches are filled, used by Enable and after each click, so they show
// what the managers report.
void SettingsPopupViewMediator::ShowSwitches() const {
    _viewModel->MusicToggle.IsEnable.SetValue(MusicManager::Instance()->Enabled());
    _viewModel->SoundsToggle.IsEnable.SetValue(SoundsManager::Instance()->Enabled());
    _viewModel->VibroToggle.IsEnable.SetValue(HapticPlayback::Enabled());
}

void SettingsPopupViewMediator::MusicClick() const {
    // Flips the manager's own state rather than the view's switch, so a switch that lagged behind
    // cannot send the wrong value.
    MusicManager::Instance()->SetSwitchedOn(!MusicManager::Instance()->Enabled());
    ShowSwitches();
}

void SettingsPopupViewMediator::SoundsClick() const {
    SoundsManager::Instance()->SetSwitchedOn(!SoundsManager::Instance()->Enabled());
    ShowSwitches();
}

void SettingsPopupViewMediator::VibroClick() const {
    HapticPlayback::SetEnabled(!HapticPlayback::Enabled());
    ShowSwitches();
}

void SettingsPopupViewMediator::SetQuality(int level) const {
    _performance.SetQualityLevel(static_cast<QualityLevel>(level));
    // The level is read back from the service, so the view shows the one in force even if it
    // differs from the one asked for.
    _viewModel->QualityLevel.SetValue(static_cast<int>(_performance.CurrentQualityLevel()));
}

void SettingsPopupViewMediator::PrivacyPolicyClick() const {
    if (!_services.isOnline) {
        ShowPrivacyPolicyHint("settings.privacy.offline");
        return;
    }
    // The opener may report back after this mediator is gone. The handle then tests as false,
    // where a plain `this` would dangle.
    const Handle<const SettingsPopupViewMediator> self(this);
    const auto failed = [self] {
        if (self) {
            self->ShowPrivacyPolicyHint("settings.privacy.failed");
        }
    };
    // A refusal comes as the return value and a later failure through the callback; both lead to
    // the same hint.
    if (!Engine::Get<Links>().Open(PrivacyUrl(), failed)) {
        failed();
    }
}

void SettingsPopupViewMediator::ShowPrivacyPolicyHint(std::string_view phrase) const {
    // An opener may give up after the popup has gone.
    if (_isShown) {
        // The address goes in before the hint, so whoever reacts to the hint finds it in place.
        _viewModel->PrivacyPolicyAddress.SetValue(PrivacyUrl());
        _viewModel->PrivacyPolicyHint.SetValueAndNotify(std::string(phrase));
    }
}

void SettingsPopupViewMediator::TakeAwayPrivacyPolicyHint() const {
    _viewModel->PrivacyPolicyHint.SetValue("");
}

void SettingsPopupViewMediator::CameraSettingsClick() const {
    _navigator.Show<CameraSettingsPopupViewModel>();
}

// Reports the restart while the player's unit is still that of the old attempt, and expects that
// unit to exist. Then it unwinds the windows: from battle, pause, settings, the first Back leaves
// battle, pause, and the second leaves battle. Opened straight from the battle, the settings need
// one Back, and the check keeps the second from happening.
void SettingsPopupViewMediator::RestartMission() const {
    Analytics::LevelRestarted(_units.Player()->GetInfo());
    Back();
    // Left open, the pause popup that led here would hold the restart still for ever.
    if (_navigator.GetLastWindow() == _factory.Build<PauseViewModel>()) {
        Back();
    }
    _game.RestartMission();
}

// Serves the button, Esc and the restart alike. The navigator hides the window, and that Hide is
// what calls Disable.
void SettingsPopupViewMediator::Back() const {
    _navigator.Back();
}

} // namespace korvath
