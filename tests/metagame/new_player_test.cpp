/*
 * Plays seven days of a new game through the metagame services and, at the end of each day, checks
 * that a restart brings back the same state. The helpers look their services up again on each
 * call, act only when the service says they may, and tally what they did in `done`. That tally
 * limits one-off actions such as the trial, and at the end shows that each kind of action took
 * place. The closing checks compare it with the logs and totals the game keeps itself.
 */
#include "metagame/configuration/skill_configuration.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/character_service.h"
#include "metagame/services/chest_service.h"
#include "metagame/services/daily_rewards_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/services/promo_characters_service.h"
#include "metagame/services/skill_service.h"
#include "metagame/services/stats_providers.h"
#include "support/game/metagame_test.h"

#include <map>

namespace korvath {
namespace {

/// A week of a new player on the shipped configuration, with no scene: what is done each day has
/// to come back whole after the game is closed and started again.
class NewPlayerTest : public MetagameTest {
protected:
    void SetUp() override {
        usesShippedConfig = true;
        NewGame();
    }

    void Count(const char* what) { ++done[what]; }

    void ClaimTheDailyRewards() {
        auto& daily = The<IDailyRewardsService>();
        // On the first day the timer has not been started; on later days the clock has moved on by
        // a day. Without a refresh there would be no new rewards to claim.
        if (!daily.Get().RefreshTimer().IsStarted() || daily.Get().RefreshTimer().IsExpired()) {
            daily.Refresh();
        }
        while (daily.CanClaimReward()) {
            daily.ClaimReward();
            Count("daily rewards");
        }
    }

    void WinALevel() {
        auto& promo = The<IPromoCharactersService>();
        // The tally limits the trial to one in the whole week, however often the offer can be
        // tried.
        const bool isTrial = promo.CanTryOffer() && done["trials"] == 0;
        if (isTrial) {
            promo.TryOffer();
            Count("trials");
        }
        // Read before the win, because winning moves `CurrentLevel` on; the promotion below is
        // looked up by the level just won.
        const int level = State().CampaignProgress.CurrentLevel;
        // Over levels 1 to 28 the argument is true for 5, 10, 15, 20 and 25.
        WinLevel(level % 5 == 0);
        Count("levels");
        // The game takes back what was lent for the level as soon as it is won.
        The<ISkillService>().RemoveAllTemporary();
        The<ICharacterService>().RemoveAllTemporary();
        if (promo.HasOffer(level)) {
            promo.ShowOffer(level);
            Count("promotions");
            // The second promotion is bought.
            if (done["promotions"] == 2) {
                The<IOfferService>().Buy(promo.GetOffer(level));
                Count("offers");
            }
        }
        auto& campaign = The<ICampaignService>();
        // The check comes first so that index 0 is asked for only when there is a reward to
        // collect.
        if (!The<ICampaignProgressProvider>().Get().LastCaseReward().empty()) {
            campaign.CollectLastCaseReward(0);
            Count("cases");
        }
        if (campaign.CanAcceptLastChestReward()) {
            campaign.AcceptLastChestReward();
            Count("chests bought");
        }
    }

    void OpenEveryChest() {
        auto& golden = The<IGoldenChestService>();
        while (golden.CanClaimReward()) {
            golden.ClaimReward();
            Count("golden chests");
        }
        auto& chests = The<IChestService>();
        std::vector<ChestId> kinds;
        // The ids are copied out first, so that the loop that opens chests does not walk the
        // inventory while it changes.
        for (const ChestSet& held : State().Inventory.Chests) {
            kinds.push_back(held.ChestId());
        }
        for (const ChestId& kind : kinds) {
            while (chests.CanOpen(kind)) {
                const ChestDropResult drop = chests.Open(kind);
                // Half are revealed one at a time, the rest all at once.
                chests.ConsumeDropItem(drop.ChestId, drop.DropItems.at(0).Id);
                chests.ConsumeAllDropItems(drop.ChestId);
                Count("chests opened");
            }
        }
    }

    void SpendOnTheSelectedHero() {
        auto& characters = The<ICharacterService>();
        const CharacterId hero = characters.GetSelected()->Id();
        // One pass only: a skill that becomes obtainable through one later in the list waits for
        // the next call.
        for (const SkillId& skill : The<ISkillConfiguration>().GetAllSkills(hero)) {
            if (The<ISkillService>().CanObtain(hero, skill)) {
                The<ISkillService>().Obtain(hero, skill);
                Count("skills");
            }
        }
        // At most one level per call, so no more than five a day: one after each of the four wins
        // and one in the evening.
        if (characters.CanLevelUp(hero)) {
            characters.LevelUp(hero);
            Count("hero levels");
        }
    }

    void HireTheNextHero() {
        auto& characters = The<ICharacterService>();
        if (!The<ICharacterUnlockProvider>().Get().HasNextCharacter()) {
            return;
        }
        // As if an advertisement had been watched for it.
        characters.ApplyUnlockBoost();
        if (characters.CanUnlockNext()) {
            characters.UnlockNext();
            // The hero just unlocked is taken to be the last in the list. Selecting it makes the
            // evening's spending go to the newcomer.
            characters.Select(State().CharacterSet.Characters.back()->Id);
            Count("heroes");
        }
    }

    void TakeTheStarterPack() {
        auto& starter = The<IStarterPackOfferService>();
        starter.TryActivate();
        if (starter.IsAvailable()) {
            The<IOfferService>().Buy(starter.Get().Id());
            Count("offers");
        }
    }

    // Belongs to the fixture and not to the game, so restarts do not reset it. A name never
    // counted reads as 0.
    std::map<std::string, int> done;
};

TEST_F(NewPlayerTest, AWeekOfPlayIsTheSameAfterEachRestart) {
    for (int day = 1; day <= 7; ++day) {
        ClaimTheDailyRewards();
        for (int level = 0; level < 4; ++level) {
            WinALevel();
            SpendOnTheSelectedHero();
        }
        OpenEveryChest();
        HireTheNextHero();
        TakeTheStarterPack();
        SpendOnTheSelectedHero();

        // Taken before the restart. Afterwards the live text shows what was loaded and the stored
        // text what was saved, and both must match it. The clock moves only after that, so passing
        // time cannot account for a difference.
        const std::string evening = LiveText();
        Launch();
        ASSERT_EQ(LiveText(), evening) << "day " << day;
        ASSERT_EQ(StoredText(), evening);
        clock->Advance(TimeSpan::FromDays(1));
    }

    for (const char* what :
         {"daily rewards", "levels", "cases", "chests bought", "golden chests", "chests opened",
          "skills", "hero levels", "heroes", "offers", "trials", "promotions"}) {
        EXPECT_GT(done[what], 0) << what;
    }
    EXPECT_EQ(done["levels"], 28);
    EXPECT_EQ(State().CampaignProgress.CurrentLevel, 29);
    // Five rewards a day, for each of the seven days.
    EXPECT_EQ(done["daily rewards"], 35);
    // The second promotion and the starter pack, which must therefore stop being available once
    // bought.
    EXPECT_EQ(done["offers"], 2);
    EXPECT_EQ(State().OfferSet.AcceptLog.size(), 2u);
    EXPECT_EQ(std::ssize(State().PromoCharacters.ShowLog), done["promotions"]);
    EXPECT_TRUE(State().IsNoAdsPurchased);
    EXPECT_GT(The<IInternalStatsProvider>().CumulativeExpense(), 0);
    // The totals have to balance across all seven restarts; the check above makes sure that
    // something was spent.
    EXPECT_EQ(The<IInternalStatsProvider>().CumulativeIncome() -
                  The<IInternalStatsProvider>().CumulativeExpense(),
              CashHeld());
}

} // namespace
} // namespace korvath
