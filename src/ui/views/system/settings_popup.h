#pragma once

#include <string>
#include <vector>

#include "engine/canvas/sprite.h"
#include "engine/core/color.h"
#include "ui/views/widgets/language_panel.h"
#include "ui/views/widgets/slider_view.h"

namespace korvath {

class CanvasGroup;
class EventTrigger;
class Image;
class LocalizedTextMeshController;

struct SettingsToggleViewModel final : ComponentViewModelBase {
    ReactiveProperty<bool> IsEnable;
    ActionCommand Click;
};

struct SettingsPopupViewModel final : PopupViewModelBase {
    SettingsToggleViewModel SoundsToggle;
    SettingsToggleViewModel MusicToggle;
    SettingsToggleViewModel VibroToggle;
    SliderViewModel MoveSpeedScale;
    SliderViewModel CameraSensitivityScale;
    SelectLanguagePanelViewModel LanguageSelector;
    ReactiveProperty<std::string> Version;
    ReactiveProperty<int> QualityLevel;
    ReactiveProperty<std::string> CurrentLanguage; ///< Its name, as shown.
    ActionCommand ShowPrivacyPolicy;
    ReactiveProperty<bool> IsPrivacyPolicyShown; ///< Off when there is no address to open.
    /// The phrase of a hint that gives the policy's address, for a few seconds; empty for none. A
    /// new value, or the same one notified again, starts the hint afresh.
    ReactiveProperty<std::string> PrivacyPolicyHint;
    ReactiveProperty<std::string> PrivacyPolicyAddress; ///< The hint's "{0}"; set before it.
    ActionCommand ShowCameraSettings;
    ActionCommand ShowLanguagesView; ///< Never raised: the view turns to that page by itself.
    ActionCommand HideLanguagesView;
    ActionCommand RestartMission;
    ActionCommand Back;
    NotifyCommand<int> SetQualityLevel;
};

/// An on/off switch that answers as the finger goes down.
class SettingsToggleView final : public ComponentViewBase<SettingsToggleViewModel> {
public:
    struct ToggleState {
        Vec3 localPosition{0.0f}; ///< Of the knob.
        Color color; ///< For the label that names the present state; the other's, the rest.
        Sprite sprite;
    };

private:
    KORVATH_REFLECTED;

    void OnBind() override;
    void SetEnable(bool enabled) const;

    Handle<EventTrigger> _triggers;
    Handle<Image> _toggleIcon;
    ToggleState _onState;
    ToggleState _offState;
    Handle<TextLabel> _onStateLabel;
    Handle<TextLabel> _offStateLabel;
};

class SettingsPopupView final : public PopupViewBase<SettingsPopupViewModel> {
private:
    KORVATH_REFLECTED;

    void OnBind() override;
    void SetQualityLevel(int level) const;
    void ShowLanguagesPage(bool shown) const;
    void ShowPolicyHint(const std::string& phrase);
    /// Real seconds, since the game stands still while the settings show.
    Routine FadePolicyHint();

    Handle<SceneObject> _viewRoot;
    Handle<SceneObject> _languagesViewRoot;
    Handle<Button> _backBtn;
    Handle<Button> _showPrivacyPolicyBtn;
    Handle<Button> _showCameraSettings;
    Handle<SettingsToggleView> _soundsToggleView;
    Handle<SettingsToggleView> _musicToggleView;
    Handle<SettingsToggleView> _vibroToggleView;
    Handle<SelectLanguagePanelView> _languageSelector;
    Handle<Button> _showLanguagesView;
    Handle<Button> _hideLanguagesView;
    Handle<Button> _restartMissionButton;
    Handle<TextLabel> _versionLabel;
    Handle<SliderView> _unitSpeed;
    Handle<SliderView> _cameraSpeed;
    std::vector<Handle<Button>> _qualityButtons; ///< One for each level, from the lowest.
    /// On a panel of its own, so that it reads over anything, where it covers no button of either
    /// page; faded as one.
    Handle<CanvasGroup> _policyHintPanel;
    /// In the player's language, even when that changes while it shows.
    Handle<LocalizedTextMeshController> _policyHint;
    float _policyHintSeconds = 6.0f; ///< Fully shown for all but the last of them.
    RoutineHandle _policyHintShowing;
};

} // namespace korvath
