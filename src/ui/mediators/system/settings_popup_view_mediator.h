/*
 * Declares the mediator that stands between the settings popup's view model and the services its
 * controls change. It is inert until Initialize attaches the model and adds the listeners; the
 * popup's show and hide commands then drive Enable and Disable, between which time is held and the
 * sliders are heard. The private methods answer the model's commands.
 */
#pragma once

#include "ui/mediators/view_mediator.h"
#include "utility/localization/system_language.h"

namespace korvath {

// References and a shared pointer can do with declarations alone, so the full types are needed
// just in the source file.
class IAppBuildInfoProvider;
class IConfigProviderService;
class IDevelopmentSettings;
class IGameConfigVersionProvider;
class IMissionRestarter;
class IPerformanceService;
class IUINavigator;
class IUnitFactory;
class LanguageController;
struct ServicesSettings;
struct SettingsPopupViewModel;

/// Stops the game while the settings show, and applies each choice at once.
class SettingsPopupViewMediator final : public ViewNavigationTrackingMediator,
                                        public INeedInitialize {
public:
    // Keeps references and copies nothing, so what is passed in has to outlive the mediator. No
    // listener is added here.
    SettingsPopupViewMediator(IWindowModelsFactory& factory, IUINavigator& navigator,
                              IConfigProviderService& configs,
                              IGameConfigVersionProvider& configVersion,
                              IAppBuildInfoProvider& buildInfo, IDevelopmentSettings& development,
                              LanguageController& languages, IMissionRestarter& game,
                              IUnitFactory& units, IPerformanceService& performance,
                              const ServicesSettings& services,
                              IViewNavigationTrackingService& tracking)
        : ViewNavigationTrackingMediator(tracking), _factory(factory), _navigator(navigator),
          _configs(configs), _configVersion(configVersion), _buildInfo(buildInfo),
          _development(development), _languages(languages), _game(game), _units(units),
          _performance(performance), _services(services) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    void InitLanguages();
    // Const here covers the mediator's own fields; such methods still change the view model and
    // the services, which they reach through a pointer and references.
    void InitDevelopmentSettings() const;
    void ChangeLanguage(SystemLanguage language);
    void SetCurrentLanguage() const;
    void ShowSwitches() const;

    void MusicClick() const;
    void SoundsClick() const;
    void VibroClick() const;
    void SetQuality(int level) const;
    void PrivacyPolicyClick() const;
    /// With the address, so that the player can go there by hand, for a few seconds; a new one
    /// takes its place, and it goes with the popup rather than stay over whatever comes next.
    void ShowPrivacyPolicyHint(std::string_view phrase) const;
    void TakeAwayPrivacyPolicyHint() const;
    void CameraSettingsClick() const;
    void RestartMission() const;
    void Back() const;

    IWindowModelsFactory& _factory;
    IUINavigator& _navigator;
    IConfigProviderService& _configs;
    IGameConfigVersionProvider& _configVersion;
    IAppBuildInfoProvider& _buildInfo;
    IDevelopmentSettings& _development;
    LanguageController& _languages;
    IMissionRestarter& _game;
    IUnitFactory& _units;
    IPerformanceService& _performance;
    // Held by reference, so a click on the privacy policy sees whether the game is online at that
    // moment.
    const ServicesSettings& _services;
    // Set by Enable and cleared by Disable; a late failure to open the policy checks it before
    // showing a hint.
    bool _isShown = false;

    // Null until Initialize, which has to run before any other method here.
    std::shared_ptr<SettingsPopupViewModel> _viewModel;
    // Made without restoring the found pace, so closing the popup sets the scale to 1 even if it
    // was 0.5 on opening.
    TimeStop _timeStop;
    // Filled by Enable and emptied by Disable. The callbacks capture `this`, so they must not
    // outlive the mediator.
    Subscriptions _sliders;
    // Lasts as long as the mediator rather than one showing; the callback itself checks that the
    // popup is on top.
    Subscription _escape;
};

} // namespace korvath
