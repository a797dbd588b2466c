/*
 * Drives the two premium windows: one hands out the daily reward, the other presents the
 * subscription and its price. Each attaches its view model and listeners in Initialize, then fills
 * the window in Enable. The reward window reads its state from the subscription entity but claims
 * through the service, and repeats its update whenever the view fires UpdateTimer. The offer
 * window works from configuration alone until its button is pressed, when it looks up the matching
 * offer and buys it through the offer service.
 */
#include "ui/mediators/offers/premium_mediators.h"

#include "metagame/configuration/daily_rewards_configuration.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/configuration/offer_configuration.h"
#include "metagame/core/content.h"
#include "metagame/core/ids.h"
#include "metagame/entities/premium_subscription.h"
#include "metagame/entities/timer.h"
#include "metagame/services/daily_rewards_service.h"
#include "metagame/services/offer_service.h"
#include "services/analytics/analytics.h"
#include "services/platform/service_data.h"
#include "ui/badges/visual_notifications_service.h"
#include "ui/mediators/cash/cash_flight.h"
#include "ui/mediators/cash/content_item_view_model_factory.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/battle/battle_screen.h"
#include "ui/views/offers/offer_popups.h"
#include "ui/views/rewards/daily_reward_popups.h"
#include "ui/views/style/view_settings.h"
#include "utility/configuration/config_provider_service.h"

#include <fmt/format.h>

namespace korvath {
namespace {

constexpr const char* PremiumRewardBadge = "SubscriptionDailyRewardUpdate";

} // namespace

PremiumSubscriptionDailyRewardViewMediator::PremiumSubscriptionDailyRewardViewMediator(
    IWindowModelsFactory& factory, IConfigProviderService& configs,
    IVisualNotificationsService& badges, IUINavigator& navigator, CashFlight& cashFlight,
    IPremiumSubscriptionProvider& premiumProvider, IPremiumSubscriptionService& premium,
    IViewNavigationTrackingService& tracking)
    : ViewNavigationTrackingMediator(tracking), _factory(factory), _badges(badges),
      _navigator(navigator), _cashFlight(cashFlight), _premiumProvider(premiumProvider),
      _premium(premium), _contentItems(std::make_unique<ContentItemViewModelFactory>(
                             configs.Require<ResourcesViewSettings>())) {}

PremiumSubscriptionDailyRewardViewMediator::~PremiumSubscriptionDailyRewardViewMediator() = default;

void PremiumSubscriptionDailyRewardViewMediator::Initialize() {
    // The entity is fetched once and kept, so later updates read their state from this same
    // object.
    _premiumSubscription = _premiumProvider.Get();
    _viewModel = Attach<PremiumSubscriptionDailyRewardViewModel>(_factory);
    _viewModel->Back.AddListener(this, &PremiumSubscriptionDailyRewardViewMediator::Back);
    // Escape is tied to the same Back command as the button, so both ways out return to the battle
    // screen.
    _escape = BackOnEscape(_navigator, _viewModel, _viewModel->Back);
    _viewModel->Collect.AddListener(this, &PremiumSubscriptionDailyRewardViewMediator::Collect);
}

void PremiumSubscriptionDailyRewardViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    _viewModel->Show.Execute();
    // UpdateView and Collect take the front of this list, so the one item must be in place before
    // the first update below. Disable empties the list, and each opening therefore starts with a
    // single new item.
    _viewModel->RewardViewModels.push_back(
        std::make_shared<PremiumSubscriptionDailyRewardItemViewModel>());
    UpdateView();
    _viewModel->UpdateTimer.AddListener(this,
                                        &PremiumSubscriptionDailyRewardViewMediator::UpdateView);
    _viewModel->Refresh.Execute();
}

void PremiumSubscriptionDailyRewardViewMediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    // The badge is cleared on closing whether or not the reward was collected.
    _badges.SetAmount(PremiumRewardBadge, 0);
    _viewModel->RewardViewModels.clear();
    // Pairs with the AddListener in Enable. A listener left behind would run UpdateView on the
    // emptied list, where front() is undefined.
    _viewModel->UpdateTimer.RemoveListener(this,
                                           &PremiumSubscriptionDailyRewardViewMediator::UpdateView);
}

void PremiumSubscriptionDailyRewardViewMediator::UpdateView() const {
    // The refresh comes before anything is read, so that the reward, the readiness and the
    // remaining time below all reflect the state after it.
    if (!_premiumSubscription->DailyRewardTimer().IsStarted()) {
        _premium.RefreshDailyRewardTimer();
    }
    PremiumSubscriptionDailyRewardItemViewModel& item = *_viewModel->RewardViewModels.front();
    _contentItems->FillItemViewModel(item.ContentItemViewModel,
                                     _premiumSubscription->DailyReward());
    // One reading feeds both the card and the window, so the two cannot disagree about whether the
    // reward is due.
    const bool isReady = _premiumSubscription->CanClaimDailyReward();
    item.IsReady.SetValue(isReady);
    _viewModel->IsReady.SetValue(isReady);
    // Without premium the timer never starts, and has no time to count down to.
    const ITimer& timer = _premiumSubscription->DailyRewardTimer();
    _viewModel->RefreshTimer.SetValue(timer.IsStarted() ? timer.RemainingTime() : TimeSpan());
}

void PremiumSubscriptionDailyRewardViewMediator::Collect() {
    // A press while nothing is due ends here, before any claim or analytics event.
    if (!_premium.CanClaimDailyReward()) {
        return;
    }
    const ContentItem reward = _premium.ClaimDailyReward();
    // Only a resource is reported to analytics and may fly to the counter. The Refresh at the end
    // runs for every kind of reward.
    if (const auto* content = reward.ContentAs<ResourceContent>()) {
        Analytics::CollectResource(content->Resource(), "premium-subscription");
        PremiumSubscriptionDailyRewardItemViewModel& item = *_viewModel->RewardViewModels.front();
        const ContentItemViewModel& card = item.ContentItemViewModel;
        // Other resources are granted without a flight. For cash, the card supplies the starting
        // place, the amount text and the picture.
        if (dynamic_cast<const Cash*>(&content->Resource())) {
            // Without a counter on screen this settles the displayed cash at once.
            _cashFlight.Start(card.ViewTransform.Value(), card.Amount.Value(),
                              card.IconSprite.Value());
        }
        // Both flags are lowered at once, without waiting for the next UpdateTimer to recompute
        // them.
        item.IsReady.SetValue(false);
        _viewModel->IsReady.SetValue(false);
    }
    _viewModel->Refresh.Execute();
}

void PremiumSubscriptionDailyRewardViewMediator::Back() {
    _viewModel->Hide.Execute();
    _navigator.Show<BattleScreenViewModel>();
}

void PremiumSubscriptionOfferViewMediator::Initialize() {
    _viewModel = Attach<PremiumSubscriptionOfferViewModel>(_factory);
    _viewModel->Close.AddListener(this, &PremiumSubscriptionOfferViewMediator::CloseByButton);
    _viewModel->Subscribe.AddListener(this, &PremiumSubscriptionOfferViewMediator::TrySubscribe);
}

void PremiumSubscriptionOfferViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    // With purchases switched off the window hides before it is filled, and the event for a shown
    // screen is not sent. The base class has already been enabled by then.
    if (!_features.IsInAppPurchaseEnabled()) {
        _viewModel->Hide.Execute();
        return;
    }
    _viewModel->Show.Execute();
    const ServiceData& links = _configs.Require<ServiceData>();
    _viewModel->PrivacyPolicyUrl.SetValue(links.privacyUrl);
    _viewModel->TermOfUseUrl.SetValue(links.termsUrl);
    // The fraction is dropped, not rounded: a multiplier of 2.9 is shown as 2.
    _viewModel->HeroUnlockMultiplier.SetValue(
        static_cast<int>(std::trunc(_premium.CharacterPartsMultiplier())));
    const ContentItem reward = _premium.DailyReward();
    // Unlike the pointer cast used elsewhere, the reference cast throws std::bad_cast on a
    // mismatch, so the configured daily reward must be a resource.
    _viewModel->DailyCashAmount.SetValue(
        dynamic_cast<const ResourceContent&>(*reward.Content).Resource().Amount());
    // The price comes from the catalog through premium's purchase id, with two decimals: 4.5
    // becomes "$4.50".
    _viewModel->SubscriptionPrice.SetValue(
        fmt::format("${:.2f}", _catalog.GetPurchase(_premium.PurchaseId()).PriceUSD));
    Analytics::SendEvent("SubscriptionScreenShown");
}

void PremiumSubscriptionOfferViewMediator::CloseByButton() {
    // This event marks a dismissal by button only; hiding after a subscription or with purchases
    // disabled does not send it.
    Analytics::SendEvent("SubscriptionScreenClosed");
    _viewModel->Hide.Execute();
}

void PremiumSubscriptionOfferViewMediator::TrySubscribe() {
    Analytics::SendEvent("SubscriptionButtonPressed");
    // Premium names a purchase, the catalog turns it into a product id, and the offer is searched
    // by that product id.
    const OfferId offer =
        _offerConfiguration.FindByInAppProductId(_catalog.GetProductId(_premium.PurchaseId()));
    // Premium itself comes with its feature; an offer only adds goods to it, and may be absent.
    if (!offer.IsEmpty()) {
        _offers.Buy(offer);
    }
    // The window closes whether or not an offer was found.
    _viewModel->Hide.Execute();
}

} // namespace korvath
