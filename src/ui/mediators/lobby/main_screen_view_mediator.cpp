/*
 * Keeps the lobby screen's view model in step with the game and turns its button clicks into
 * popups, screens and analytics. The fixed buttons are wired in `Initialize`, which must run
 * before `Enable` because the widget and the offer both work through the view model attached
 * there. `Enable` refreshes the premium widget and the starter pack button and listens to their
 * timers; `Disable` lets those listeners go. The in-app purchase switch decides between the two:
 * with purchases on the offer can appear and the widget is off, with purchases off only the widget
 * is refreshed.
 */
#include "ui/mediators/lobby/main_screen_view_mediator.h"

#include "metagame/configuration/game_features_configuration.h"
#include "metagame/entities/premium_subscription.h"
#include "metagame/services/daily_rewards_service.h"
#include "metagame/services/offer_service.h"
#include "services/analytics/analytics.h"
#include "ui/badges/visual_notifications_service.h"
#include "ui/mediators/offers/offer_shelf.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/cash/cash_popups.h"
#include "ui/views/lobby/main_screen.h"
#include "ui/views/offers/offer_popups.h"
#include "ui/views/rewards/daily_reward_popups.h"
#include "ui/views/skills/skills_screen.h"
#include "ui/views/system/settings_popup.h"

namespace korvath {

MainScreenViewMediator::MainScreenViewMediator(
    IWindowModelsFactory& factory, IUINavigator& navigator, IWindowProvider& windows,
    IStarterPackOfferService& starterPack, IPremiumSubscriptionProvider& premiumProvider,
    IPremiumSubscriptionService& premium, IVisualNotificationsService& badges,
    IGameFeaturesConfiguration& features, IViewNavigationTrackingService& tracking)
    : ViewNavigationTrackingMediator(tracking), _factory(factory), _navigator(navigator),
      _windows(windows), _starterPack(starterPack), _premiumProvider(premiumProvider),
      _premium(premium), _badges(badges), _features(features) {}

MainScreenViewMediator::~MainScreenViewMediator() = default;

void MainScreenViewMediator::Initialize() {
    // Fetched once and kept, so later refreshes read their state from this same object.
    _premiumSubscription = _premiumProvider.Get();
    _mainScreenViewModel = Attach<MainScreenViewModel>(_factory);
    MainScreenViewModel& screen = *_mainScreenViewModel;
    screen.OpenSkills.AddListener(this, &MainScreenViewMediator::OpenSkills);
    screen.OpenCashShop.AddListener(this, &MainScreenViewMediator::TryOpenCashShop);
    screen.OpenSettings.AddListener(this, &MainScreenViewMediator::TryOpenSettings);
    screen.OpenDailyReward.AddListener(this, &MainScreenViewMediator::OpenDailyRewards);
    screen.SubscriptionRewardViewModel.Click.AddListener(this,
                                                         &MainScreenViewMediator::OpenSubscription);
}

void MainScreenViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    MainScreenViewModel& screen = *_mainScreenViewModel;
    screen.Show.Execute();
    screen.IsInAppsEnabled.SetValue(_features.IsInAppPurchaseEnabled());
    UpdatePremiumSubscriptionView();
    TryEnableOffer();
    MainScreenSubscriptionRewardViewModel& widget = screen.SubscriptionRewardViewModel;
    // Listening starts before the timer does, so no tick goes unheard. `IsActive` was settled by
    // the refresh above: with purchases on it is false and the timer is not started.
    widget.UpdateTimer.AddListener(this, &MainScreenViewMediator::UpdatePremiumSubscriptionView);
    if (widget.IsActive.Value()) {
        widget.StartTimer.Execute();
    }
}

void MainScreenViewMediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    // Takes off what `Enable` put on; the listeners added in `Initialize` stay for the next
    // showing.
    _mainScreenViewModel->SubscriptionRewardViewModel.UpdateTimer.RemoveListener(
        this, &MainScreenViewMediator::UpdatePremiumSubscriptionView);
    TryDisableOffer();
}

// Runs on enabling and again on every `UpdateTimer` event, so each step has to bear repetition.
// The badge is set to 1 rather than added to, so repeated ticks with an unclaimed reward leave it
// at 1.
void MainScreenViewMediator::UpdatePremiumSubscriptionView() const {
    MainScreenSubscriptionRewardViewModel& widget =
        _mainScreenViewModel->SubscriptionRewardViewModel;
    // Premium is not offered alongside the shop.
    if (_features.IsInAppPurchaseEnabled()) {
        widget.IsActive.SetValue(false);
        _premium.RefreshDailyRewardTimer();
        return;
    }
    // A timer not yet started is refreshed first, because the time left is read from it below.
    if (!_premiumSubscription->DailyRewardTimer().IsStarted()) {
        _premium.RefreshDailyRewardTimer();
    }
    const bool canClaim = _premiumSubscription->CanClaimDailyReward();
    if (canClaim) {
        _badges.SetAmount(VisualNotificationsList::SubscriptionDailyRewardUpdate, 1);
    }
    widget.IsActive.SetValue(true);
    widget.TimeLeft.SetValue(_premiumSubscription->DailyRewardTimer().RemainingTime());
    widget.IsReady.SetValue(canClaim);
}

// Rebuilds the button from the current state of the offer. It is called on enabling, after the
// popup hides and when the countdown ends, so a pack that is no longer available loses its button
// here.
void MainScreenViewMediator::TryEnableOffer() {
    if (!_features.IsInAppPurchaseEnabled()) {
        return;
    }
    _starterPack.TryActivate();
    // `Get` is reached only if the offer is available. An available offer that is not forcibly
    // shown still gives false, so the button stays off.
    const bool isShown = _starterPack.IsAvailable() && _starterPack.Get().IsForciblyShown();
    MainScreenOfferViewModel& button = _mainScreenViewModel->OfferButton;
    button.IsActive.SetValue(isShown);
    // Old subscriptions go before the timer they belong to is replaced.
    _offerTimerListening.Clear();
    _offerViewTimer = std::make_unique<utility::Timer>("StarterPackOffer", 0, true, false);
    if (isShown) {
        _offerViewTimer->Start(_starterPack.Get().RemainingTime());
        // The button goes once the offer's time is up.
        _offerTimerListening +=
            _offerViewTimer->timerTriggerAction.Subscribe([this] { TryEnableOffer(); });
    }
    _offerTimerListening += _offerViewTimer->timerUpdateAction.Subscribe(
        [this](int secondsLeft) { UpdateOfferTimer(secondsLeft); });
    // Fills in the text now instead of waiting for the first tick. The 0 has no effect: the text
    // is read from the timer, not from the argument.
    UpdateOfferTimer(0);
    button.ClickToOffer.AddListener(this, &MainScreenViewMediator::TryOpenOffer);
}

void MainScreenViewMediator::TryDisableOffer() {
    _offerTimerListening.Clear();
    _mainScreenViewModel->OfferButton.ClickToOffer.RemoveListener(
        this, &MainScreenViewMediator::TryOpenOffer);
}

void MainScreenViewMediator::UpdateOfferTimer(int /*secondsLeft*/) const {
    _mainScreenViewModel->OfferButton.TimeLeft.SetValue(
        OfferShelf::CountdownText(*_offerViewTimer));
}

void MainScreenViewMediator::TryOpenOffer() {
    // The offer can run out between drawing the button and the tap, so availability is asked
    // again.
    if (!_starterPack.IsAvailable()) {
        return;
    }
    const auto popup = _windows.GetPopup<StarterPackHyperCasualViewModel>();
    popup->TryShow.Execute();
    _offerHiding = popup->Hide.Subscribe([this] { HideOffer(); });
}

void MainScreenViewMediator::HideOffer() {
    _offerHiding.Reset();
    TryEnableOffer();
}

void MainScreenViewMediator::TryOpenCashShop() const {
    Analytics::Funnel(InternalStats::Shop);
    _windows.GetPopup<CashShopPopupViewModel>()->TryShow.Execute();
}

void MainScreenViewMediator::TryOpenSettings() const {
    _navigator.Show<SettingsPopupViewModel>(true);
}

void MainScreenViewMediator::OpenSkills() const {
    _navigator.Show<SkillsScreenViewModel>();
}

void MainScreenViewMediator::OpenDailyRewards() const {
    // The shared window, which the daily rewards' mediator fills.
    _navigator.Show<DailyRewardsViewModel>(true);
}

void MainScreenViewMediator::OpenSubscription() const {
    _navigator.Show<PremiumSubscriptionDailyRewardViewModel>(true);
}

} // namespace korvath
