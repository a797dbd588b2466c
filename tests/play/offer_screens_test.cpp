/*
 * Opens the game's offer, reward and start-up popups in a running game and works them by tapping,
 * then checks the services and the saved state behind them. A typical test sets the level or a
 * feature flag, asks a mediator, a view model or the navigator to show a window, and waits for one
 * of its widgets. It reads the texts, presses the button, and compares cash or ownership with
 * values taken beforehand. Time-dependent windows are tested by moving the game's clock forward.
 */
#include "features/start_up_popups/triggerable_actions_queue.h"
#include "metagame/configuration/data/game_config.h"
#include "metagame/configuration/game_config_provider.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/character_service.h"
#include "metagame/services/daily_rewards_service.h"
#include "metagame/services/inventory_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/services/skill_service.h"
#include "metagame/state/game_state.h"
#include "metagame/storage/game_state_storage.h"
#include "play/screens.h"
#include "ui/badges/daily_rewards_controller.h"
#include "ui/badges/visual_notifications_service.h"
#include "ui/mediators/offers/offer_mediators.h"
#include "ui/mediators/offers/premium_mediators.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/lobby/level_pack_progress.h"
#include "ui/views/offers/offer_popups.h"
#include "ui/views/offers/try_popups.h"
#include "ui/views/rewards/daily_reward_popups.h"

namespace korvath {
namespace {

using namespace game_view;

class OfferScreensTest : public ScreensTest {
public:
    // Both accessors give the live objects, so a test that writes through them changes the running
    // game.
    static GameState& State() { return Resolve<IGameStateStorage>().Get(); }
    static GameConfig& Config() { return Resolve<IGameConfigProvider>().Get(); }
    template <class Model>
    static std::shared_ptr<Model> Popup() {
        return Resolve<IWindowProvider>().GetPopup<Model>();
    }
};

TEST_F(OfferScreensTest, LoginPopupsComeInTurnEachWaitingForItsButton) {
    LaunchToBattle();
    // The three flags must be set before the login trigger, since each one stands for a popup
    // expected in the sequence below.
    Config().GameFeatures.IsFamilyPolicyEnabled = true;
    Config().GameFeatures.IsPremiumSubscriptionEnabled = true;
    State().IsMajorVersionUpdate = true;
    const int cash = CashAmount();

    // The task stands for the whole sequence and completes only after the last popup is answered.
    const Task<> login =
        Resolve<ITriggerableActionsQueueController>().Trigger(TriggerableActionTriggerType::Login);
    // The first tap ticks the box and the second clears it again, so the tap on play that follows
    // must leave the consent window open.
    Tap("Agree");
    Tap("Agree");
    Fingers(*this).Tap(Fingers::CentreOf("Play"));
    EXPECT_TRUE(Shows("Consent")) << "play waits for the box to be ticked";
    Tap("Agree");
    Tap("Play");
    EXPECT_TRUE(State().IsFamilyPolicyAgreed);
    EXPECT_FALSE(login.IsCompleted());

    ASSERT_TRUE(RunUntil([] { return Shows("Kept"); }));
    // The window names the cash the player already has; claiming adds nothing to it, as the check
    // after the tap shows.
    EXPECT_EQ(NumberOn("Amount"), cash);
    Tap("Claim");
    EXPECT_FALSE(State().IsMajorVersionUpdate);
    EXPECT_EQ(CashAmount(), cash);

    ASSERT_TRUE(RunUntil([] { return Shows("Subscribe"); }));
    EXPECT_EQ(TextOf("PriceTag"), "$3.99");
    EXPECT_EQ(TextOf("DailyCash/Amount"), "+1000");
    Inspect("premium_offer_shipped");
    EXPECT_FALSE(login.IsCompleted());
    Tap("Subscribe");
    // Subscribing ends the last popup, and with it the login task.
    EXPECT_TRUE(RunUntil([&] { return login.IsCompleted(); }, 1.0f));
    EXPECT_FALSE(Resolve<IPremiumSubscriptionService>().CanShow());
    ReachBattle();
}

TEST_F(OfferScreensTest, TheStarterPackCountsDownAndGrantsItsGoodsOnce) {
    LaunchToBattle();
    // The level is raised before the activation, which depends on how far the campaign has got.
    Resolve<ICampaignProgressProvider>().Get().SetCurrentLevel(4);
    IStarterPackOfferService& starterPack = Resolve<IStarterPackOfferService>();
    starterPack.TryActivate();
    ASSERT_TRUE(starterPack.IsAvailable());
    const int cash = CashAmount();

    Popup<StarterPackHyperCasualViewModel>()->TryShow.Execute();
    ASSERT_TRUE(RunUntil([] { return Shows("TimeLeft"); }));
    EXPECT_EQ(TextOf("Price"), "$2.99");
    EXPECT_EQ(TextOf("Discount"), "-50%");
    EXPECT_EQ(TextOf("Skill/Name"), "Yank");
    // Two days are left, and the hours are those within the day.
    EXPECT_EQ(TextOf("TimeLeft"), "2d 00:00:00");
    // From 48 hours, one hour by the clock and one second of running leave 46:59:59, shown as one
    // day and 22:59:59.
    clock->Advance(TimeSpan::FromHours(1));
    RunFor(1.0f);
    EXPECT_EQ(TextOf("TimeLeft"), "1d 22:59:59");
    Inspect("starter_pack_shipped");
    clock->Advance(TimeSpan::FromDays(1));
    RunFor(1.0f);
    // After another day the day part is gone from the text. The seconds are left open because
    // running the game moves them too.
    EXPECT_THAT(TextOf("TimeLeft"), testing::StartsWith("22:59:"));

    // Two quick taps must make one purchase: the cash rises by 8000, not 16000.
    DoubleTap("Buy");
    EXPECT_FALSE(Shows("TimeLeft"));
    EXPECT_EQ(CashAmount(), cash + 8000);
    EXPECT_TRUE(State().IsNoAdsPurchased);
    EXPECT_TRUE(Resolve<ISkillService>().IsObtained(CharacterId("Vornik"), SkillId("YankEnemy")));
    EXPECT_FALSE(starterPack.IsAvailable());
    // The amount that the screens observe has to agree with the one in the state.
    EXPECT_EQ(Resolve<IInventoryDecorator>().Cash().Value(), CashAmount());
    ReachBattle();
}

TEST_F(OfferScreensTest, WindowsWithNothingToShowCloseAtOnce) {
    LaunchToBattle();
    // The offers have no condition to show them yet, the first level has no skill to try, and the
    // game has no range of levels for the pack's progress.
    for (const WindowModel& offer : {WindowModel(Popup<OneTimeOfferViewModel>()),
                                     WindowModel(Popup<PromoCharacterOfferViewModel>()),
                                     WindowModel(Popup<TrySkillViewModel>()),
                                     WindowModel(Popup<LevelPackProgressPopupViewModel>())}) {
        int hides = 0;
        // Hiding is counted straight after the request, with no frame run in between, so a window
        // that closed a moment later would fail, as would one that hid itself twice.
        const Subscription counting = offer->Hide.Subscribe([&] { ++hides; });
        offer->TryShow.Execute();
        EXPECT_EQ(hides, 1);
    }
    // Half a second more gives a late window the chance to appear.
    RunFor(0.5f);
    EXPECT_FALSE(Shows("Buy"));
}

TEST_F(OfferScreensTest, APromotedHeroIsShownWithItsSkillsAndWhatTheyCost) {
    LaunchToBattle();
    const CampaignProgress progress = Resolve<ICampaignProgressProvider>().Get();
    // The promotion is shown from a level past the first, so the campaign is moved on before the
    // mediator is asked.
    progress.SetCurrentLevel(4);
    Popup<PromoCharacterOfferViewModel>();
    Resolve<PromoCharacterOfferViewMediator>().ShowOffer();
    ASSERT_TRUE(RunUntil([] { return Shows("SkillsWorth"); }));
    EXPECT_EQ(TextOf("Title"), "Zeffa joins the crew");
    // The text is compared with its markup: the full price is struck through.
    EXPECT_EQ(TextOf("FullPrice"), "<s>$9.98</s>");
    EXPECT_GT(NumberOn("SkillsWorth"), 0);
    Inspect("promo_character_offer_shipped");
    DoubleTap("Buy");
    EXPECT_FALSE(Shows("SkillsWorth"));
    // Being able to select the hero is the proof that the purchase granted it.
    EXPECT_TRUE(Resolve<ICharacterService>().CanSelect(CharacterId("Zeffa")));
}

TEST_F(OfferScreensTest, TheOneTimeOfferSellsItsSkillAtItsDiscount) {
    LaunchToBattle();
    // As with the other offers, the level comes first and the request to show the offer after it.
    Resolve<ICampaignProgressProvider>().Get().SetCurrentLevel(7);
    Popup<OneTimeOfferViewModel>();
    Resolve<OneTimeOfferViewMediator>().ShowOffer();
    ASSERT_TRUE(RunUntil([] { return Shows("Skill"); }));
    EXPECT_EQ(TextOf("Price"), "$1.99");
    EXPECT_EQ(TextOf("Discount"), "-60%");
    Inspect("one_time_offer_shipped");
    // The window must be gone after the double tap, and the skill named by the offer must belong
    // to the hero.
    DoubleTap("Buy");
    EXPECT_FALSE(Shows("Skill"));
    EXPECT_TRUE(Resolve<ISkillService>().IsObtained(CharacterId("Vornik"), SkillId("AirCombo")));
}

TEST_F(OfferScreensTest, PremiumsRewardOfTheDayIsCollectedOnceAndLeavesForTheFight) {
    LaunchToBattle();
    Config().GameFeatures.IsPremiumSubscriptionEnabled = true;
    // Premium is taken at start-up; this stands for a game started with it on.
    Resolve<PremiumSubscriptionDailyRewardViewMediator>().Initialize();
    IPremiumSubscriptionService& premium = Resolve<IPremiumSubscriptionService>();
    premium.RefreshDailyRewardTimer();
    // The wait for a reward is 24 hours, as the countdown further down shows, so 25 hours is past
    // it.
    clock->Advance(TimeSpan::FromHours(25));
    ASSERT_TRUE(premium.CanClaimDailyReward());
    const int cash = CashAmount();

    Resolve<IUINavigator>().Show<PremiumSubscriptionDailyRewardViewModel>(true);
    ASSERT_TRUE(RunUntil([] { return Shows("Collect"); }));
    Inspect("premium_daily_reward_shipped");
    DoubleTap("Collect");
    // One reward of 1000 for two taps, the daily amount that the subscription window promised.
    EXPECT_EQ(CashAmount(), cash + 1000);
    EXPECT_EQ(Resolve<IInventoryDecorator>().Cash().Value(), CashAmount());
    ASSERT_TRUE(RunUntil([] { return Shows("Waiting"); }));
    // Collecting starts the wait again from its full length.
    EXPECT_EQ(TextOf("Countdown"), "24:00:00");
    Tap("Close");
    // Closing the window must lead back to the fight, where the pause button is on the screen.
    EXPECT_EQ(StateName(), "GameLoopState");
    EXPECT_TRUE(RunUntil([] { return Shows("Pause"); }));
}

TEST_F(OfferScreensTest, EachDailyRewardTakesItsOwnAdvertisementAndGoesInOrder) {
    LaunchToBattle();
    DailyRewardsController& daily = Resolve<DailyRewardsController>();
    // The timer is awaited first, as the badge and the list of rewards are read straight after it.
    ASSERT_TRUE(RunUntil([&] { return daily.RefreshTimer()->IsStarted(); }));
    EXPECT_EQ(Resolve<IVisualNotificationsService>().GetAmount("DailyRewardReset").Value(), 1);
    const int cash = CashAmount();
    // The first reward is copied now, to be compared with what the claim pays out.
    const ContentItem first = daily.Rewards().at(0);

    Resolve<IUINavigator>().Show<DailyRewardsViewModel>(true);
    ASSERT_TRUE(RunUntil([] { return Shows("Steps"); }));
    Inspect("daily_rewards_shipped");
    // The second tap must not claim a second reward: one advertisement gives one claim, and the
    // next step becomes the current one.
    DoubleTap("Claim");
    WatchAd();
    EXPECT_EQ(daily.ClaimedCount(), 1);
    // The first reward need not be cash; the balance is compared only when it is.
    if (const Cash* reward = first.ResourceAs<Cash>()) {
        EXPECT_EQ(CashAmount(), cash + reward->Amount());
    }
    // This is a reference to the popup's own list, so the check after the renewal reads the steps
    // as they are then.
    const auto& steps = Popup<DailyRewardsViewModel>()->DailyRewardsItemViewModels;
    EXPECT_EQ(steps.at(0)->ItemState.Value(), DailyRewardsItemViewModel::State::Completed);
    EXPECT_EQ(steps.at(1)->ItemState.Value(), DailyRewardsItemViewModel::State::Current);

    // The set is renewed at the configured time of day, while the popup is open.
    clock->Advance(TimeSpan::FromDays(1));
    ASSERT_TRUE(RunUntil([&] { return daily.ClaimedCount() == 0; }, 2.0f));
    EXPECT_EQ(steps.at(0)->ItemState.Value(), DailyRewardsItemViewModel::State::Current);
    Tap("Close");
    // The badge counted 1 before the window was opened and must be cleared by the visit.
    EXPECT_EQ(Resolve<IVisualNotificationsService>().GetAmount("DailyRewardReset").Value(), 0);

    // Closing destroys the view; the next opening builds another.
    ASSERT_TRUE(RunUntil([] { return !Shows("Steps"); }));
    Resolve<IUINavigator>().Show<DailyRewardsViewModel>(true);
    EXPECT_TRUE(RunUntil([] { return Shows("Steps"); }));
    Tap("Close");
}

} // namespace
} // namespace korvath
