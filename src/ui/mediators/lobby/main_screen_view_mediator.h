/*
 * Declares the mediator that stands between the lobby screen's view model and the services behind
 * it. The services are held by reference and must outlive it, while the view model and the
 * subscription object are shared and the offer timer is its own. Opening the offer popup and its
 * hiding form a loop: the hide subscription brings control back to the offer button, which is then
 * worked out afresh.
 */
#pragma once

#include "ui/mediators/view_mediator.h"
#include "utility/timers/timer.h"

#include <memory>

namespace korvath {

class IGameFeaturesConfiguration;
class IPremiumSubscription;
class IPremiumSubscriptionProvider;
class IPremiumSubscriptionService;
class IStarterPackOfferService;
class IUINavigator;
class IVisualNotificationsService;
struct MainScreenViewModel;

/// The lobby screen: its buttons, the starter pack's countdown and premium's reward of the day.
/// The game plays its lobby on the battle screen, so only a caller that asks for this screen
/// shows it.
class MainScreenViewMediator final : public ViewNavigationTrackingMediator, public INeedInitialize {
public:
    MainScreenViewMediator(IWindowModelsFactory& factory, IUINavigator& navigator,
                           IWindowProvider& windows, IStarterPackOfferService& starterPack,
                           IPremiumSubscriptionProvider& premiumProvider,
                           IPremiumSubscriptionService& premium,
                           IVisualNotificationsService& badges,
                           IGameFeaturesConfiguration& features,
                           IViewNavigationTrackingService& tracking);
    ~MainScreenViewMediator() override;

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    void OpenSkills() const;
    void TryOpenCashShop() const;
    void TryOpenSettings() const;
    void OpenDailyRewards() const;
    void OpenSubscription() const;
    void TryOpenOffer();
    void HideOffer();
    void UpdateOfferTimer(int secondsLeft) const;
    // Const here means only that no member is reassigned; the view model behind the shared pointer
    // does change.
    void UpdatePremiumSubscriptionView() const;
    void TryEnableOffer();
    void TryDisableOffer();

    IWindowModelsFactory& _factory;
    IUINavigator& _navigator;
    IWindowProvider& _windows;
    IStarterPackOfferService& _starterPack;
    IPremiumSubscriptionProvider& _premiumProvider;
    IPremiumSubscriptionService& _premium;
    IVisualNotificationsService& _badges;
    IGameFeaturesConfiguration& _features;
    std::shared_ptr<MainScreenViewModel> _mainScreenViewModel;
    // Null until `TryEnableOffer` first runs with purchases on; `UpdateOfferTimer` needs it to
    // exist.
    std::unique_ptr<utility::Timer> _offerViewTimer;
    Subscriptions _offerTimerListening;
    // Held from opening the offer popup until it hides; opening again replaces it.
    Subscription _offerHiding;
    std::shared_ptr<IPremiumSubscription> _premiumSubscription;
};

} // namespace korvath
