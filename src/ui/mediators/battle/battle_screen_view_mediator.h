#pragma once

#include "ui/mediators/view_mediator.h"

namespace korvath {

class IConfigProviderService;
class IGameFeaturesConfiguration;
class IPerformanceService;
class IPremiumSubscriptionProvider;
class IPremiumSubscriptionService;
class IUINavigator;
class IUnit;
class IUnitDamageRendererConfiguration;
class IUnitFactory;
class IVisualNotificationsService;
class SignalBus;
struct BattleScreenViewModel;
struct ShowHitsDamageSignal;

/// Runs the screen of a fight: the hero's panel and wear, the strike counter, the premium reward
/// (only while premium is on) and the buttons. The level's progress is the game loop's to fill, and
/// the pause button the pause popup's to answer.
class BattleScreenViewMediator final : public ViewNavigationTrackingMediator,
                                       public INeedInitialize {
public:
    BattleScreenViewMediator(IUnitFactory& units, IWindowModelsFactory& factory,
                             IUINavigator& navigator, IWindowProvider& windows,
                             IUnitDamageRendererConfiguration& damageStages,
                             IPerformanceService& performance, SignalBus& signals,
                             IViewNavigationTrackingService& tracking,
                             IPremiumSubscriptionProvider& premiumProvider,
                             IPremiumSubscriptionService& premiumService,
                             IVisualNotificationsService& badges,
                             IGameFeaturesConfiguration& features, IConfigProviderService& configs)
        : ViewNavigationTrackingMediator(tracking), _units(units), _factory(factory),
          _navigator(navigator), _windows(windows), _damageStages(damageStages),
          _performance(performance), _signals(signals), _premiumProvider(premiumProvider),
          _premiumService(premiumService), _badges(badges), _features(features), _configs(configs) {
    }

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    /// The family whose skills spend the hero's power.
    static constexpr std::string_view FinisherFamilyName = "Ultimate";

    void BindPlayer(Handle<IUnit> player);
    static bool HasFinisher(IUnit& player);
    void InitPlayerHud() const;
    void HealthChanged(const IUnit& player) const;
    void HandleShowHitsDamageSignal(const ShowHitsDamageSignal& signal) const;
    void StartPremiumWidget();
    void UpdatePremiumSubscriptionView() const;

    void OpenSettings() const;
    void OpenSkills() const;
    void OpenCashShop() const;
    void OpenSubscription() const;

    IUnitFactory& _units;
    IWindowModelsFactory& _factory;
    IUINavigator& _navigator;
    IWindowProvider& _windows;
    IUnitDamageRendererConfiguration& _damageStages;
    IPerformanceService& _performance;
    SignalBus& _signals;
    IPremiumSubscriptionProvider& _premiumProvider;
    IPremiumSubscriptionService& _premiumService;
    IVisualNotificationsService& _badges;
    IGameFeaturesConfiguration& _features;
    IConfigProviderService& _configs;

    std::shared_ptr<BattleScreenViewModel> _viewModel;
    Subscriptions _whileShown;
    Subscriptions _playerSubscriptions;
    /// The hero whose health the panel last showed.
    Handle<IUnit> _hudPlayer;
};

} // namespace korvath
