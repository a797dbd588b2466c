/*
 * Declares the mediators of the daily reward window and of the subscription offer window. Both
 * receive their collaborators as references, which must outlive them, and both create their view
 * model in Initialize, so that has to run before Enable. The reward window also overrides Disable,
 * because it registers a listener and adds an item at each opening that must be undone at closing.
 */
#pragma once

#include "ui/mediators/view_mediator.h"

#include <memory>

namespace korvath {

// Forward declarations are enough for the references and smart pointers below; the source file
// includes the definitions it needs.
class CashFlight;
class ContentItemViewModelFactory;
class IConfigProviderService;
class IGameFeaturesConfiguration;
class IInAppPurchaseConfiguration;
class IOfferConfiguration;
class IOfferService;
class IPremiumSubscription;
class IPremiumSubscriptionConfiguration;
class IPremiumSubscriptionProvider;
class IPremiumSubscriptionService;
class IUINavigator;
class IVisualNotificationsService;
struct PremiumSubscriptionDailyRewardViewModel;
struct PremiumSubscriptionOfferViewModel;

/// Premium's reward of the day: collected once it is due, when its cash flies to the counter.
/// Closing it always returns to the battle screen, and clears its badge.
class PremiumSubscriptionDailyRewardViewMediator final : public ViewNavigationTrackingMediator,
                                                         public INeedInitialize {
public:
    PremiumSubscriptionDailyRewardViewMediator(IWindowModelsFactory& factory,
                                               IConfigProviderService& configs,
                                               IVisualNotificationsService& badges,
                                               IUINavigator& navigator, CashFlight& cashFlight,
                                               IPremiumSubscriptionProvider& premiumProvider,
                                               IPremiumSubscriptionService& premium,
                                               IViewNavigationTrackingService& tracking);
    // Defined in the source file, where ContentItemViewModelFactory is complete. Defaulted here,
    // it would make the unique_ptr delete an incomplete type, which does not compile.
    ~PremiumSubscriptionDailyRewardViewMediator() override;

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    // Const although it fills the window: it changes the view model behind the pointer and the
    // service's timer, not this object's own members.
    void UpdateView() const;
    // Does nothing unless the service says that a reward can be claimed.
    void Collect();
    void Back();

    IWindowModelsFactory& _factory;
    IVisualNotificationsService& _badges;
    IUINavigator& _navigator;
    CashFlight& _cashFlight;
    IPremiumSubscriptionProvider& _premiumProvider;
    IPremiumSubscriptionService& _premium;
    // Built in the constructor from the required ResourcesViewSettings, and used to fill the
    // reward card at every update.
    std::unique_ptr<ContentItemViewModelFactory> _contentItems;
    // Set in Initialize and dereferenced by UpdateView without a null check, so the provider must
    // have a subscription to give.
    std::shared_ptr<IPremiumSubscription> _premiumSubscription;
    std::shared_ptr<PremiumSubscriptionDailyRewardViewModel> _viewModel;
    // Holds the link between Escape and the Back command that Initialize sets up.
    Subscription _escape;
};

/// What premium gives and its price. Subscribing grants premium's offer, and takes no money.
class PremiumSubscriptionOfferViewMediator final : public ViewNavigationTrackingMediator,
                                                   public INeedInitialize {
public:
    PremiumSubscriptionOfferViewMediator(IWindowModelsFactory& factory, IOfferService& offers,
                                         IOfferConfiguration& offerConfiguration,
                                         IInAppPurchaseConfiguration& catalog,
                                         IPremiumSubscriptionConfiguration& premium,
                                         IConfigProviderService& configs,
                                         IViewNavigationTrackingService& tracking,
                                         IGameFeaturesConfiguration& features)
        : ViewNavigationTrackingMediator(tracking), _factory(factory), _offers(offers),
          _offerConfiguration(offerConfiguration), _catalog(catalog), _premium(premium),
          _configs(configs), _features(features) {}

    void Initialize() override;
    void Enable() override;

private:
    void CloseByButton();
    // Hides the window in every case, and buys only if an offer matches premium's product.
    void TrySubscribe();

    IWindowModelsFactory& _factory;
    IOfferService& _offers;
    IOfferConfiguration& _offerConfiguration;
    IInAppPurchaseConfiguration& _catalog;
    // Supplies the purchase id, the daily reward and the hero parts multiplier that the window
    // displays.
    IPremiumSubscriptionConfiguration& _premium;
    // Asked for ServiceData at each opening, which holds the privacy and terms links.
    IConfigProviderService& _configs;
    IGameFeaturesConfiguration& _features;
    std::shared_ptr<PremiumSubscriptionOfferViewModel> _viewModel;
};

} // namespace korvath
