/*
 * Wins a fight, walks through the reward screens that follow it, and checks the cash, hero parts
 * and daily claims behind them. Amounts are read twice, from the services and from the labels on
 * the screen, so a payout made twice, or shown and not paid, fails a test. The mini game that
 * follows a win depends on the level, so the level is chosen by asking the campaign progress
 * before the last enemy falls. Double taps stand where a second press must change nothing.
 */
#include "metagame/configuration/data/game_config.h"
#include "metagame/configuration/game_config_provider.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/character_service.h"
#include "metagame/services/inventory_service.h"
#include "metagame/services/skill_service.h"
#include "metagame/state/game_state.h"
#include "metagame/storage/game_state_storage.h"
#include "play/screens.h"
#include "services/sdk/services_settings.h"
#include "ui/badges/daily_rewards_controller.h"
#include "ui/mediators/skills/skill_shop.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/rewards/cases_screen.h"
#include "ui/views/rewards/daily_reward_popups.h"
#include "ui/views/rewards/skill_reward_screen.h"

namespace korvath {
namespace {

using namespace game_view;

class RewardScreensTest : public ScreensTest {
public:
    /// Wins the first fight, which counts as that level.
    void Win(int level) {
        // Set before the enemies fall, so that the win is counted for this level and not for the
        // one the fight was launched with.
        Resolve<ICampaignProgressProvider>().Get().SetCurrentLevel(level);
        KillAllEnemies();
        AwaitState("MetaAfterLevelState");
    }

    /// Wins the first level that the mini game follows, and goes on to the widget.
    void Reach(MetaGameType game, std::string_view widget) {
        LaunchToBattle();
        const CampaignProgress progress = Resolve<ICampaignProgressProvider>().Get();
        int level = 0;
        // The mini game is asked for with the current level one past the candidate, as it stands
        // after a win: level 1 is tried with the current level at 2, level 2 with 3, and so on.
        // The search leaves the current level at `level + 1`, which Win sets back. Some level must
        // give `game`, or the loop does not end.
        do {
            progress.SetCurrentLevel(++level + 1);
        } while (progress.LastMetaGameType() != game);
        Win(level);
        // A hero unlock screen may stand between the win and the widget. The condition is tried
        // again and again, so its Skip is tapped whenever it can be.
        const auto isThere = [&] {
            if (const auto skip = TapPointOf("hero_unlock_screen/Skip")) {
                Fingers(*this).Tap(*skip);
            }
            return Shows(widget);
        };
        ASSERT_TRUE(RunUntil(isThere, 20.0f));
    }
};

TEST_F(RewardScreensTest, TheNextHeroFillsUpAndIsHiredOnceABoostCompletesIt) {
    LaunchToBattle();
    const CharacterUnlock unlock = Resolve<ICharacterUnlockProvider>().Get();
    const CharacterId next = unlock.NextCharacter();
    // With 100 parts to a hero, parts and percent are the same number, which the sums below rely
    // on.
    ASSERT_EQ(unlock.GetCharacterPartsRequired()->Amount(), 100);
    const int reward = unlock.GetCampaignReward(1, 1.0f)->Amount();
    IInventoryService& inventory = Resolve<IInventoryService>();
    // If the reward were 20 parts, 70 would be added here: the label then starts at 70 and the win
    // brings it to 90.
    inventory.AddCharacterParts(CharacterParts(next, 90 - reward));

    Win(1);
    ASSERT_TRUE(RunUntil([] { return Shows("Percent"); }));
    EXPECT_EQ(NumberOn("Percent"), 90 - reward);
    ASSERT_TRUE(RunUntil([] { return Shows("Boost"); }));
    EXPECT_EQ(TextOf("Percent"), "90%");
    // A boost that completes the hero offers to open him; one that falls short shows a number here
    // instead.
    EXPECT_EQ(TextOf("BoostValue"), "Open");
    Inspect("hero_unlock");

    DoubleTap("Boost");
    WatchAd();
    // One boost, in spite of the two taps. The inventory is not cut off at 100 as the label is: a
    // BoostPercent of 0.25 would leave 115 parts under a label of 100%.
    EXPECT_EQ(inventory.GetCharacterParts(next).Amount(), 90 + int(unlock.BoostPercent() * 100));
    ASSERT_TRUE(RunUntil([] { return Shows("Hire"); }));
    EXPECT_EQ(TextOf("Percent"), "100%");
    Inspect("hero_hire");
    DoubleTap("Hire");
    ReachBattle();

    Tap("Skills");
    EXPECT_EQ(NumberOn("CashAmount"), CashAmount());
    Tap(next.ToString());
    Inspect("skills_second_hero");
    Tap("Back");
    EXPECT_EQ(Resolve<ICharacterService>().GetSelected()->Id(), next);
}

TEST_F(RewardScreensTest, WithNoMiniGameToFlyItInTheLevelsCashIsOnTheCounterAtOnce) {
    LaunchToBattle();
    const CampaignProgress progress = Resolve<ICampaignProgressProvider>().Get();
    int level = 0;
    do {
        progress.SetCurrentLevel(++level + 1);
    } while (progress.LastMetaGameType() != MetaGameType::Cash);
    // Read after the search and before the win, which is why Reach, doing both in one go, does not
    // serve here.
    const int before = CashAmount();
    Win(level);
    // Without a real gain, the comparison with the counter below would prove nothing.
    ASSERT_GT(CashAmount(), before);
    ASSERT_TRUE(RunUntil([] { return Shows("Percent") && Shows("CashAmount"); }));
    EXPECT_EQ(NumberOn("CashAmount"), CashAmount());
}

TEST_F(RewardScreensTest, AfterABoostThatFallsShortTheHeroScreenClosesItself) {
    LaunchToBattle();
    Win(1);
    ASSERT_TRUE(RunUntil([] { return Shows("Boost"); }));
    const int before = NumberOn("Percent");
    const int promised = NumberOn("BoostValue");
    Tap("Boost");
    WatchAd();
    // Long enough for the label to count up, and short enough that the screen has not yet closed
    // itself.
    RunFor(1.2f);
    EXPECT_EQ(NumberOn("Percent"), before + promised);
    EXPECT_FALSE(Shows("Boost"));
    EXPECT_TRUE(RunUntil([] { return !Shows("Percent"); }, 2.0f));
}

TEST_F(RewardScreensTest, EachCasePaysWhatItShowsOnceAndOnlyTheFirstIsFree) {
    Reach(MetaGameType::Cases, "ShutCase");
    const int before = CashAmount();
    EXPECT_FALSE(Shows("Continue"));
    // The level's own cash may still be counting up, and has to be through before a case adds
    // more.
    ExpectCounterToSettle();

    DoubleTap("ShutCase");
    const int first = NumberOn("Opened/Amount");
    EXPECT_EQ(CashAmount(), before + first);
    EXPECT_FALSE(Shows("Free"));
    Inspect("cases");

    // This advertisement is closed at once instead of being watched to its end, so the case must
    // stay shut and pay nothing.
    Tap("ShutCase");
    Tap("CloseAd");
    RunFor(1.5f);
    EXPECT_EQ(CashAmount(), before + first);

    DoubleTap("ShutCase");
    WatchAd();
    // Rewards stand in the order of opening: 0 is the free case, 1 the one just paid for with an
    // advertisement.
    const ContentItem second = Resolve<ICampaignProgressProvider>().Get().LastCaseReward().at(1);
    EXPECT_EQ(CashAmount(), before + first + second.ResourceAs<Cash>()->Amount());
    ExpectCounterToSettle();
    Tap("Continue");
    ReachBattle();
}

TEST_F(RewardScreensTest, WithNoCasesToPickTheScreenCanBeLeftAtOnce) {
    Reach(MetaGameType::Cases, "ShutCase");
    GameState& state = Resolve<IGameStateStorage>().Get();
    // With both counts at zero there is no last case reward, as the assertion below confirms, so
    // the screen shown again has nothing to offer.
    state.CampaignProgress.CasesMetaGameShownCount = 0;
    state.CampaignProgress.BossCasesMetaGameShownCount = 0;
    ASSERT_TRUE(Resolve<ICampaignProgressProvider>().Get().LastCaseReward().empty());
    const auto cases =
        Resolve<IWindowProvider>().GetScreen<LevelRewardsHyperCasualCasesViewModel>();
    cases->TryShow.Execute();
    RunFor(0.5f);
    EXPECT_FALSE(Shows("ShutCase"));
    EXPECT_TRUE(Shows("Continue"));
    EXPECT_EQ(NumberOn("BestAmount"), 0);
    Tap("Continue");
    ReachBattle();
}

TEST_F(RewardScreensTest, TheRoulettePaysTheMultipleThatShowedAtThePress) {
    Reach(MetaGameType::Skills, "Multiply");
    const int before = CashAmount();
    const int base = NumberOn("BaseAmount");
    Inspect("roulette");

    // An advertisement that fails to show must pay nothing and leave the roulette fit to be
    // pressed again.
    Resolve<ServicesSettings>().ads.failsToDisplay = true;
    Tap("Multiply");
    RunFor(1.0f);
    EXPECT_EQ(CashAmount(), before);
    Resolve<ServicesSettings>().ads.failsToDisplay = false;
    RunFor(1.0f);

    // Seeing 3x first means that the 5x waited for next has only just come up, with time left for
    // both taps.
    ASSERT_TRUE(RunUntil([] { return TextOf("Times") == "3x"; }));
    ASSERT_TRUE(RunUntil([] { return TextOf("Times") == "5x"; })) << "the arrow sweeps again";
    Fingers(*this).Tap("Multiply");
    Fingers(*this).Tap(Fingers::CentreOf("Multiply"));
    EXPECT_EQ(NumberOn("Multiplied"), 5 * base);
    WatchAd();
    // The base was paid with the win, so just the difference is added: with a base of 100 the
    // label says 500 and the cash grows by 400.
    EXPECT_EQ(CashAmount(), before + 4 * base);
    EXPECT_EQ(NumberOn("LevelCash"), 5 * base);
    EXPECT_FALSE(Shows("Triple"));
    ExpectCounterToSettle();
    Tap("Next");
    ReachBattle();
}

TEST_F(RewardScreensTest, TheBaseRewardCanBeTripledOnceAndSpentOnASkill) {
    Reach(MetaGameType::Skills, "Multiply");
    const int before = CashAmount();
    const int base = NumberOn("BaseAmount");
    // The cash is for the skill obtained on the next line. The sums below leave out both the 150
    // and the skill, so the two must cancel out.
    Resolve<IInventoryService>().AddCash(Cash(150));
    Resolve<ISkillService>().Obtain(CharacterId("Vornik"), SkillId("VornikEvasion"));
    Tap("Skip");
    ExpectCounterToSettle();
    Inspect("skill_reward");

    DoubleTap("Triple");
    WatchAd();
    EXPECT_EQ(CashAmount(), before + 2 * base);
    EXPECT_EQ(NumberOn("LevelCash"), 3 * base);
    EXPECT_FALSE(Shows("Triple"));

    // Read before the purchase, after which the card shows that it is learned.
    const int price = NumberOn("Learn/Price");
    DoubleTap("Learn");
    EXPECT_EQ(CashAmount(), before + 2 * base - price);
    EXPECT_TRUE(Shows("Learned"));
    Inspect("skill_reward_bought");
    // Only the card shows that it was bought: the icon keeps the plate it was offered with.
    const auto screen =
        Resolve<IWindowModelsFactory>().Build<LevelRewardsHyperCasualSkillsViewModel>();
    for (const auto& card : screen->Skills) {
        EXPECT_EQ(card->SkillIconViewModel.SkillState.Value(), SkillUpgradeState::CanUpgrade);
    }
    ExpectCounterToSettle();
}

TEST_F(RewardScreensTest, WithEverySkillLearnedTheRewardStandsAlone) {
    Reach(MetaGameType::Skills, "Multiply");
    // Obtaining a skill takes its price, so there must be cash enough for the whole shop.
    GiveCash(1'000'000);
    const CharacterId hero("Vornik");
    ISkillService& skills = Resolve<ISkillService>();
    for (const SkillSlot& slot : Resolve<SkillShop>().GetAllSlots(hero)) {
        skills.Obtain(hero, slot.Skill.Id());
    }
    Tap("Skip");
    ExpectCounterToSettle();
    Inspect("skill_reward_alone");
    EXPECT_FALSE(Shows("Learn"));
    Tap("Continue");
    ReachBattle();
}

TEST_F(RewardScreensTest, ADailyRewardThatCannotBeGivenTakesNoAdvertisementAndClaimsNothing) {
    using State = DailyRewardsItemViewModel::State;
    LaunchToBattle();
    DailyRewardsController& daily = Resolve<DailyRewardsController>();
    // Once the refresh timer runs, the daily rewards have been set up, and the config can be
    // changed underneath them.
    ASSERT_TRUE(RunUntil([&] { return daily.RefreshTimer()->IsStarted(); }));
    GameConfig& config = Resolve<IGameConfigProvider>().Get();
    // An update hides a skill that every set gives first; here while the advertisement plays.
    const auto hideWhatTheSetsGiveFirst = [&] {
        for (SkillConfig& skill : config.SkillSet.Items) {
            skill.IsHidden = skill.IsHidden || skill.Id == SkillId("YankEnemy");
        }
        // The reward is swapped as well as hidden, so whichever set is in use, its first step now
        // gives a skill that cannot be had.
        for (DailyRewardSetConfig& set : config.DailyRewards.RewardSets.Items) {
            set.Rewards.at(0) = ContentItem(std::make_shared<SkillContent>(SkillId("YankEnemy"), 1),
                                            Rarity::Common, false);
        }
    };
    Resolve<IUINavigator>().Show<DailyRewardsViewModel>(true);
    ASSERT_TRUE(RunUntil([] { return Shows("Steps"); }));
    const auto& steps =
        Resolve<IWindowProvider>().GetPopup<DailyRewardsViewModel>()->DailyRewardsItemViewModels;
    DoubleTap("Claim");
    ASSERT_TRUE(RunUntil([] { return Shows("CloseAd"); }));
    // The order matters: the press was accepted while the reward could still be given, and the
    // reward is gone by the time the advertisement ends.
    hideWhatTheSetsGiveFirst();
    WatchAd();
    EXPECT_EQ(daily.ClaimedCount(), 0);
    EXPECT_EQ(steps.at(0)->ItemState.Value(), State::Locked);

    // Pressed again, it shows no advertisement at all.
    steps.at(0)->Claim.Execute(steps.at(0).get());
    // Waits out the whole two seconds, so an advertisement that came late would be caught too.
    EXPECT_FALSE(RunUntil([] { return Shows("CloseAd"); }, 2.0f));
    EXPECT_EQ(daily.ClaimedCount(), 0);
    Tap("Close");
}

} // namespace
} // namespace korvath
