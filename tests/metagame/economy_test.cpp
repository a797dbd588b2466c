/*
 * Plays the economy of the metagame from end to end: level rewards, chests, offers, daily and
 * premium rewards, and the cash shown to the player. Most tests prepare Config() and the game,
 * call a service, and compare cash or the whole game as text. LiveText is the game in memory and
 * StoredText the saved one; a refused operation must leave both as they were, and a successful one
 * must be saved. Two large tables run the same checks over many ways of giving content, and the
 * last test does so with random operations across restarts.
 */
#include "engine/core/random.h"
#include "metagame/configuration/data/game_config.h"
#include "metagame/serialization/data_serializer.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/character_service.h"
#include "metagame/services/chest_service.h"
#include "metagame/services/daily_rewards_service.h"
#include "metagame/services/game_service.h"
#include "metagame/services/inventory_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/services/promo_characters_service.h"
#include "metagame/services/skill_service.h"
#include "metagame/services/stats_providers.h"
#include "support/game/metagame_test.h"
#include "utility/state_machine/need_initialize.h"

namespace korvath {
namespace {

const ChestId wood("Wood");

class EconomyTest : public MetagameTest {
    void SetUp() override { NewGame(); }
};

TEST_F(EconomyTest, AWonLevelPaysItsRewardLootAndExtras) {
    auto& campaign = The<ICampaignService>();
    // Before the first win there is no last level whose chest could be accepted.
    EXPECT_EQ(ErrorOf([&] { campaign.AcceptLastChestReward(); }), "Complete at least one level");
    loot = {std::make_shared<Cash>(7)};
    WinLevel();
    // The win has already paid the 100 once, so tripling it adds the missing 200 and not 300.
    EXPECT_EQ(campaign.MultiplyLastRegularCashReward(3).Amount(), 200);
    campaign.CollectLastCaseReward(1);
    campaign.CollectLastCaseReward(2);
    campaign.AcceptLastChestReward();
    // In order: the cash of a new game, the level reward, the loot, the extra from tripling, and
    // 20 more collected afterwards. Income only ever grows, so the 20 spent on the way lowers the
    // cash held in the next check but not this sum.
    EXPECT_EQ(The<IInternalStatsProvider>().CumulativeIncome(), 40 + 100 + 7 + 200 + 20);
    EXPECT_EQ(CashHeld(), 367 - 20);
    EXPECT_TRUE(The<IChestService>().CanOpen(wood));
}

TEST_F(EconomyTest, TheCasesShownAreTheCasesPaid) {
    for (int level = 1; level <= 12; ++level) {
        WinLevel();
        // Read after the win, so that the level's own reward is not taken for part of the case.
        const int before = CashHeld();
        // The case is drawn when it is shown and kept until it is collected. A second draw at the
        // moment of paying would sooner or later differ within 12 levels.
        const ContentItem shown = The<ICampaignProgressProvider>().Get().LastCaseReward().at(0);
        The<ICampaignService>().CollectLastCaseReward(0);
        EXPECT_EQ(CashHeld() - before, shown.ResourceAs<Cash>()->Amount());
    }
}

TEST_F(EconomyTest, AChestsItemsWaitAcrossARestartAndAreGivenOnce) {
    The<IWelcomeChestService>().AddWelcomeChest();
    const ChestDropResult drop = The<IChestService>().Open(wood);
    // Opening only sets the items aside. Cash stays at 40 until they are consumed.
    EXPECT_EQ(CashHeld(), 40);

    Launch();
    // Fetched after the restart, so that it is the service of the new session. The drop is the
    // test's own copy, and its item ids must still fit the items read back from the save.
    auto& chests = The<IChestService>();
    chests.ConsumeDropItem(wood, drop.DropItems.at(1).Id);
    EXPECT_THAT(ErrorOf([&] { chests.ConsumeDropItem(wood, drop.DropItems[1].Id); }),
                testing::StartsWith("Can't take chest drop item"));
    // Two items were dropped and one is already taken, so only the other is left to give.
    EXPECT_EQ(chests.ConsumeAllDropItems(wood).size(), 1u);
    EXPECT_FALSE(chests.HasNotConsumedDropItems());
    // Two draws, and cash can come only once.
    EXPECT_THAT(CashHeld(), testing::AnyOf(50, 60));
    EXPECT_EQ(State().Inventory.HeroTokens.Amount(), 1);
}

TEST_F(EconomyTest, ADropThatFailsCostsNothing) {
    Give(ChestSet(ChestId("Thin"), 1));
    // Covers the whole game, so it would show a chest used up or a price paid by the failed draw.
    const std::string before = LiveText();
    EXPECT_EQ(ErrorOf([] { The<IChestService>().Open(ChestId("Thin")); }),
              "The collection is empty");
    EXPECT_EQ(ErrorOf([] { The<IOfferService>().Buy(OfferId("Thin")); }),
              "The collection is empty");
    EXPECT_EQ(LiveText(), before);
}

/// A configuration patched from afar may rename a character or a skill that content still names.
template <class Id>
void Rename(auto& records, const char* id) {
    // Content that names the old id now leads nowhere, while the record itself stays in place
    // under its new name.
    for (auto& record : records.Items) {
        if (record.Id == Id(id)) {
            record.Id = Id(std::string(id) + "Renamed");
        }
    }
}

// A reward that hires the character at level 1, to be put wherever the configuration lists
// rewards.
ContentItem Hired(const char* characterId) {
    return {std::make_shared<CharacterContent>(CharacterId(characterId), 1), Rarity::Common, false};
}

TEST_F(EconomyTest, WhatCannotBeGivenIsRefusedBeforeAnythingIsTaken) {
    const ChestId bobs("Bobs");
    // The chest is opened here, before anything is forgotten, so its items are already waiting
    // when their ids stop leading anywhere.
    const auto openBobsChest = [&] {
        Config().ChestSet.Items.push_back({bobs, ContentPackId("BobOffer")});
        Give(ChestSet(bobs, 1));
        The<IChestService>().Open(bobs);
    };
    const auto forgetBob = [] { Rename<CharacterId>(Config().CharacterSet, "Bob"); };
    const auto forgetRoar = [] { Rename<SkillId>(Config().SkillSet, "Roar"); };
    const std::string noBob = "The character with id Bob does not exists in game";
    const std::string noRoar = "Can't find SkillConfig with id Roar";
    // The steps run in this order: prepare sets the game up, forget breaks the configuration, and
    // operation must then fail with exactly this error.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> forget;
        std::function<void()> operation;
        std::string error;
    };
    // Bob's offer gives Bob, then his skill Roar: forgetting Roar tests what was given before it.
    const std::vector<Case> cases{
        {"offer",
         [] {
             Give(Cash(200));
             Give(HeroToken(1));
         },
         forgetRoar, [] { The<IOfferService>().Buy(OfferId("BobOffer")); }, noRoar},
        {"one chest item", openBobsChest, forgetBob,
         [&] {
             The<IChestService>().ConsumeDropItem(
                 bobs, State().NotConsumedContent.ChestDropResults.at(0).DropItems.at(0).Id);
         },
         noBob},
        {"all chest items", openBobsChest, forgetRoar,
         [&] { The<IChestService>().ConsumeAllDropItems(bobs); }, noRoar},
        {"level reward",
         [] { Config().Campaign.RegularRewardSet.Items.at(0)->Rewards.push_back(Hired("Bob")); },
         forgetBob, [this] { WinLevel(); }, noBob},
        {"daily reward",
         [] {
             Config().DailyRewards.RewardSets.Items.at(0).Rewards.at(0) = Hired("Bob");
             The<IDailyRewardsService>().Refresh();
         },
         forgetBob, [] { The<IDailyRewardsService>().ClaimReward(); }, noBob},
        {"premium reward",
         [this] {
             Config().GameFeatures.IsPremiumSubscriptionEnabled = true;
             Config().PremiumSubscription.DailyReward = Hired("Bob");
             The<IPremiumSubscriptionService>().RefreshDailyRewardTimer();
             clock->Advance(TimeSpan::FromHours(30));
         },
         forgetBob, [] { The<IPremiumSubscriptionService>().ClaimDailyReward(); }, noBob},
        {"promotion tried on", [] {}, forgetRoar, [] { The<IPromoCharactersService>().TryOffer(); },
         noRoar},
    };

    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The second run, with nothing forgotten, is the control: it proves that the operation
        // works when prepared like this, and that the refusal was due to the missing record.
        for (const bool isForgotten : {true, false}) {
            // Each run starts afresh. Prepare and forget both change the configuration, and a
            // record renamed in one run would spoil the next.
            Launch();
            NewGame();
            test.prepare();
            if (isForgotten) {
                test.forget();
            }
            // Taken after prepare and forget, so any difference later comes from the operation
            // alone.
            const std::string live = LiveText();
            const std::string stored = StoredText();
            if (isForgotten) {
                EXPECT_EQ(ErrorOf(test.operation), test.error);
                EXPECT_EQ(LiveText(), live);
                // The save is compared as well, because an operation that wrote halfway and then
                // undid its work in memory would pass the check above.
                EXPECT_EQ(StoredText(), stored);
            } else {
                EXPECT_EQ(ErrorOf(test.operation), "");
                EXPECT_NE(LiveText(), live);
                // A successful operation has to save by itself; nothing here calls Save for it.
                EXPECT_EQ(StoredText(), LiveText());
            }
        }
    }
}

/// An update may hide Bob or his skill Roar: whoever holds them keeps them and plays them, but
/// nothing gives them any more, and nothing that would give them takes anything or gives the rest.
TEST_F(EconomyTest, NothingThatHoldsAHiddenHeroOrSkillIsGivenOrPaidFor) {
    const CharacterId bob("Bob");
    const SkillId roar("Roar");
    const ChestId bobs("Bobs");
    // What the update hides: Bob himself or only his skill Roar.
    enum class Hidden { Hero, Skill };
    using Named = std::function<std::shared_ptr<IContent>(Hidden)>;
    // The content that gives the hidden thing directly, for rewards that hold a single item. Bob
    // comes at level 2, so giving him would be a change even where he is already held at level 1.
    const Named named = [&](Hidden hidden) -> std::shared_ptr<IContent> {
        if (hidden == Hidden::Hero) {
            return std::make_shared<CharacterContent>(bob, 2);
        }
        return std::make_shared<SkillContent>(roar, 1);
    };
    const auto reward = [&](Hidden hidden) {
        return ContentItem{named(hidden), Rarity::Rare, false};
    };
    // Bob's offer pays cash first, then gives Bob and Roar.
    const auto stockBobsOffer = [] {
        // Putting the cash in front means that a grant paying out item by item would already have
        // given 500 before it met what is hidden.
        auto& pack = *std::ranges::find(Config().ContentPackSet.Items, ContentPackId("BobOffer"),
                                        &ContentPackConfig::Id);
        auto& drops = pack.DropSet.at(0);
        drops.ContentDrop.insert(drops.ContentDrop.begin(),
                                 {1, std::make_shared<ResourceContent>(Cash(500))});
        // Added to the 40 of a new game, these cover the price, so a refusal can't be for want of
        // means.
        Give(Cash(200));
        Give(HeroToken(1));
    };
    const auto stockBobsChest = [&] {
        stockBobsOffer();
        Config().ChestSet.Items.push_back({bobs, ContentPackId("BobOffer")});
        Give(ChestSet(bobs, 1));
    };
    // One way of receiving content. The list of hides leaves out the hero where only a skill is
    // bought or lent, and prepare is told which of the two its reward should hold.
    struct Case {
        const char* name;
        std::vector<Hidden> hides;
        std::function<void(Hidden)> prepare;
        std::function<void()> grant;
        /// Whether the grant is offered, where it has a question of its own.
        std::function<bool()> isOffered;
    };
    const std::vector<Case> cases{
        {"offer",
         {Hidden::Hero, Hidden::Skill},
         [&](Hidden) { stockBobsOffer(); },
         [] { The<IOfferService>().Buy(OfferId("BobOffer")); },
         [] { return The<IOfferService>().CanBuy(OfferId("BobOffer")); }},
        {"chest opened",
         {Hidden::Hero, Hidden::Skill},
         [&](Hidden) { stockBobsChest(); },
         [&] { The<IChestService>().Open(bobs); }},
        {"chest items waiting",
         {Hidden::Hero, Hidden::Skill},
         [&](Hidden) {
             // Opened while nothing is hidden yet, so the refusal has to come when the waiting
             // items are consumed.
             stockBobsChest();
             The<IChestService>().Open(bobs);
         },
         [&] { The<IChestService>().ConsumeAllDropItems(bobs); }},
        {"level reward",
         {Hidden::Hero, Hidden::Skill},
         [&](Hidden hidden) {
             Config().Campaign.RegularRewardSet.Items.at(0)->Rewards.push_back(reward(hidden));
         },
         [this] { WinLevel(); }},
        {"case",
         {Hidden::Hero, Hidden::Skill},
         [&](Hidden hidden) {
             // The reward is changed before the win, because the case is settled when the level is
             // won and only handed out on collecting.
             Config().Campaign.CaseRewardSet.Items.at(0).Rewards.at(0) = reward(hidden);
             WinLevel();
         },
         [] { The<ICampaignService>().CollectLastCaseReward(0); }},
        {"daily reward",
         {Hidden::Hero, Hidden::Skill},
         [&](Hidden hidden) {
             Config().DailyRewards.RewardSets.Items.at(0).Rewards.at(0) = reward(hidden);
             The<IDailyRewardsService>().Refresh();
         },
         [] { The<IDailyRewardsService>().ClaimReward(); },
         [] { return The<IDailyRewardsService>().CanClaimReward(); }},
        {"premium reward",
         {Hidden::Hero, Hidden::Skill},
         [&](Hidden hidden) {
             Config().GameFeatures.IsPremiumSubscriptionEnabled = true;
             Config().PremiumSubscription.DailyReward = reward(hidden);
             The<IPremiumSubscriptionService>().RefreshDailyRewardTimer();
             // Long enough for the countdown just started to run out, so the reward could be
             // claimed if nothing were hidden.
             clock->Advance(TimeSpan::FromHours(30));
         },
         [] { The<IPremiumSubscriptionService>().ClaimDailyReward(); },
         [] { return The<IPremiumSubscriptionService>().CanClaimDailyReward(); }},
        {"promotion tried on",
         {Hidden::Hero, Hidden::Skill},
         [](Hidden) {},
         [] { The<IPromoCharactersService>().TryOffer(); }},
        {"skill bought in the tree",
         {Hidden::Skill},
         [](Hidden) { Give(Cash(100)); },
         [&] { The<ISkillService>().Obtain(bob, roar); }},
        {"skill tried on",
         {Hidden::Skill},
         [](Hidden) {},
         [&] { The<ISkillService>().ObtainTemporary(roar); }},
    };

    // The records are picked by position, and the loop asserts afterwards that these positions
    // hold Bob and Roar. Someone who reorders the test configuration is told so there.
    const auto hide = [&](Hidden hidden) {
        if (hidden == Hidden::Hero) {
            Config().CharacterSet.Items.at(1).IsHidden = true;
        } else {
            Config().SkillSet.Items.at(4).IsHidden = true;
        }
    };
    // Bob's offer as the starter pack, in the shop and as the promotion of level 1.
    const auto showings = [] {
        const OfferId offer("BobOffer");
        const std::vector<ShopProduct> shop = The<IShopService>().GetProducts();
        // Four separate places that could still offer the pack. They have to agree: all true in
        // the control run and all false once something is hidden.
        return std::vector<bool>{
            The<IOfferService>().CanGive(offer), The<IStarterPackOfferService>().IsAvailable(),
            std::ranges::find(shop, offer, &ShopProduct::OfferId) != shop.end(),
            The<IPromoCharactersService>().HasOffer(1)};
    };
    for (const Case& test : cases) {
        for (const Hidden hidden : test.hides) {
            // First as a control, with nothing hidden.
            for (const auto [isHidden, isOwned] :
                 {std::pair(false, false), std::pair(true, false), std::pair(true, true)}) {
                SCOPED_TRACE(fmt::format("{}, {} {}{}", test.name, isOwned ? "owned" : "not owned",
                                         hidden == Hidden::Hero ? "hero" : "skill",
                                         isHidden ? ", hidden" : ""));
                Launch();
                NewGame();
                // A skill can't be given to someone who is not held, so every run about Roar needs
                // Bob first, even when the skill itself is not owned.
                if (isOwned || hidden == Hidden::Skill) {
                    Give(CharacterContent(bob, 1));
                }
                if (isOwned && hidden == Hidden::Skill) {
                    Give(SkillContent(roar, 1));
                }
                // Without this and the shop product added next, the starter pack and the shop
                // would not show Bob's offer even in the control run.
                Config().StarterPackOffer.Offer = OfferId("BobOffer");
                Config().ShopProductSet.Items.push_back({OfferId("BobOffer")});
                test.prepare(hidden);
                // Saved by hand, so that the stored text taken below already holds everything that
                // was prepared.
                The<IGameStateStorage>().Save();
                if (!isHidden) {
                    EXPECT_THAT(showings(), testing::Each(true));
                    // Cases without a question of their own leave isOffered empty, and an empty
                    // std::function must not be called.
                    EXPECT_TRUE(!test.isOffered || test.isOffered());
                    const std::string before = LiveText();
                    EXPECT_EQ(ErrorOf(test.grant), "");
                    EXPECT_NE(LiveText(), before);
                    continue;
                }
                hide(hidden);
                ASSERT_EQ(Config().CharacterSet.Items.at(1).Id, bob);
                ASSERT_EQ(Config().SkillSet.Items.at(4).Id, roar);
                const std::string live = LiveText();
                const std::string stored = StoredText();
                // These three are part of the live text too. Checked by themselves, they tell at a
                // glance whether cash, a hero or an entry in the log of accepted offers went
                // wrong.
                const int cash = CashHeld();
                const std::size_t heroes = State().CharacterSet.Characters.size();
                const std::size_t accepted = State().OfferSet.AcceptLog.size();

                // The second attempt shows that the first refusal left nothing half done that
                // would let the next one through.
                for (const int attempt : {1, 2}) {
                    SCOPED_TRACE(attempt);
                    EXPECT_NE(ErrorOf(test.grant), "");
                    EXPECT_EQ(CashHeld(), cash);
                    EXPECT_EQ(State().CharacterSet.Characters.size(), heroes);
                    EXPECT_EQ(State().OfferSet.AcceptLog.size(), accepted);
                    EXPECT_EQ(LiveText(), live);
                    EXPECT_EQ(StoredText(), stored);
                }
                EXPECT_THAT(showings(), testing::Each(false));
                EXPECT_FALSE(test.isOffered && test.isOffered());
                // Bob is not held in this run, so there is nothing of his to look at.
                if (!isOwned && hidden == Hidden::Hero) {
                    continue;
                }
                // What is held stays, and reads its configuration.
                const Character held = The<ICharacterProvider>().Get(bob);
                EXPECT_TRUE(held.IsObtained());
                // Reading the price has to find his configuration although he may be hidden; only
                // whether it throws matters here.
                EXPECT_EQ(ErrorOf([&] { static_cast<void>(held.LevelUpPrice()); }), "");
                if (hidden == Hidden::Skill) {
                    // The tree asks of the hidden skill as of any other, and doesn't offer it.
                    bool canObtain = true;
                    // Starts out true, so the check that follows can only pass if CanObtain was
                    // really asked and answered no.
                    EXPECT_EQ(ErrorOf([&] {
                                  canObtain = The<ISkillService>().CanObtain(bob, roar);
                                  if (isOwned) {
                                      static_cast<void>(
                                          The<ISkillService>().GetChildSkills(bob, roar));
                                  }
                              }),
                              "");
                    EXPECT_FALSE(canObtain);
                }
                if (isOwned && hidden == Hidden::Skill) {
                    ASSERT_TRUE(held.FindSkill(roar));
                    // Reading the highest level needs the skill's configuration, which must be
                    // found for whoever owns it.
                    EXPECT_TRUE(held.FindSkill(roar)->HasMaxLevel());
                }
            }
        }
    }
}

/// A pack that draws at random may hold a hidden skill that this roll would not have drawn: the
/// chest stays shut all the same, so that it never opens on one roll and not on another.
TEST_F(EconomyTest, AChestThatMayDrawAHiddenSkillStaysShutWhateverTheRoll) {
    const SkillId roar("Roar");
    const ChestId lucky("Lucky");
    // One draw, nearly always the cash.
    Config().ContentPackSet.Items.push_back(
        {.Id = ContentPackId("Lucky"),
         .DropCountSet = {{.Count = 1, .Weight = 1}},
         .DropRaritySet = {{.Rarity = Rarity::Common, .Weight = 1}},
         .DropSet = {{.Rarity = Rarity::Common,
                      .ContentDrop = {{1000, std::make_shared<ResourceContent>(Cash(50))},
                                      {1, std::make_shared<SkillContent>(roar, 1)}}}}});
    // Weights of 1000 to 1 put Roar in about one draw of a thousand, so a check made only on what
    // was drawn would almost always let the chest open.
    Config().ChestSet.Items.push_back({lucky, ContentPackId("Lucky")});
    // Roar has an owner, so being hidden is the only reason left to refuse it.
    Give(CharacterContent(CharacterId("Bob"), 1));
    Give(ChestSet(lucky, 1));
    The<IGameStateStorage>().Save();
    ASSERT_EQ(Config().SkillSet.Items.at(4).Id, roar);
    Config().SkillSet.Items.at(4).IsHidden = true;

    // The answer given beforehand and the outcome of opening must agree; otherwise a chest would
    // be offered that can't be opened.
    EXPECT_FALSE(The<IChestService>().CanOpen(lucky));
    const std::string live = LiveText();
    for (int attempt = 0; attempt < 10; ++attempt) {
        // The error names Roar, although a roll would hardly ever have drawn it.
        EXPECT_THAT(ErrorOf([&] { The<IChestService>().Open(lucky); }), testing::HasSubstr("Roar"));
    }
    EXPECT_EQ(LiveText(), live);

    // Shown again, the skill lets the chest open.
    Config().SkillSet.Items.at(4).IsHidden = false;
    EXPECT_TRUE(The<IChestService>().CanOpen(lucky));
    EXPECT_EQ(ErrorOf([&] { The<IChestService>().Open(lucky); }), "");
}
TEST_F(EconomyTest, APriceThatNamesCashTwiceIsAddedUp) {
    // Each 30 alone could be paid from the 40 of a new game, but both together ask for 60.
    const auto thirty = std::make_shared<Cash>(30);
    EXPECT_FALSE(The<IPriceService>().CanPay(ResourcePrice({thirty, thirty})));
}

TEST_F(EconomyTest, DailyRewardsRunUntilTheRefreshTimeDayAfterDay) {
    auto& daily = The<IDailyRewardsService>();
    daily.Refresh();
    // Refresh counts down to the configured time of day, which is 22 hours away on the test's
    // clock, and not a full day from now.
    EXPECT_EQ(daily.Get().RefreshTimer().RemainingTime(), TimeSpan::FromHours(22));
    daily.ClaimReward();
    clock->Advance(TimeSpan::FromHours(22));
    for (int day = 0; day < 3; ++day) {
        // The countdown has run out, yet nothing can be claimed until Refresh starts the new day.
        EXPECT_FALSE(daily.CanClaimReward());
        daily.Refresh();
        daily.ClaimReward();
        // A day holds two rewards, claimed one after the other, so the third attempt is refused.
        daily.ClaimReward();
        EXPECT_EQ(ErrorOf([&] { daily.ClaimReward(); }), "Can't claim reward now");
        clock->Advance(TimeSpan::FromDays(1));
    }
    // The first reward of a day is 5 cash and was claimed on four days, once before the loop and
    // three times in it. The second is 2 tokens and was claimed only on the three days of the
    // loop.
    EXPECT_EQ(CashHeld(), 40 + 4 * 5);
    EXPECT_EQ(State().Inventory.HeroTokens.Amount(), 3 * 2);
}

TEST_F(EconomyTest, ARefreshTimeIsKeptAsTextAndCheckedWhenTheCountdownRestarts) {
    const IDataSerializer& serializer = The<IDataSerializer>();
    // Text that is no time must survive being written and read back unchanged, since it is parsed
    // only when the countdown starts. Until then a bad value does not stop the configuration from
    // loading.
    for (const std::string text : {"", "noon"}) {
        Config().DailyRewards.RefreshTimerAtUtcText = text;
        const auto copy = serializer.Deserialize<GameConfig>(serializer.Serialize(Config()));
        EXPECT_EQ(copy->DailyRewards.RefreshTimerAtUtcText, text);
        EXPECT_EQ(ErrorOf([] { The<IDailyRewardsService>().Refresh(); }),
                  "String '" + text + "' was not recognized as a valid TimeSpan.");
    }
}

TEST_F(EconomyTest, PremiumPaysADayAfterEachClaimAndMultipliesParts) {
    Config().GameFeatures.IsPremiumSubscriptionEnabled = true;
    auto& premium = The<IPremiumSubscriptionService>();
    premium.RefreshDailyRewardTimer();
    clock->Advance(TimeSpan::FromHours(30));
    premium.ClaimDailyReward();
    // The next day counts from the claim and not from when the reward became ready: one second
    // short of it is still refused.
    clock->Advance(TimeSpan::FromDays(1) - TimeSpan::FromSeconds(1));
    EXPECT_EQ(ErrorOf([&] { premium.ClaimDailyReward(); }), "Can't claim daily reward now");
    clock->Advance(TimeSpan::FromSeconds(1));
    EXPECT_TRUE(premium.CanClaimDailyReward());
    // One claim paid 77. The second reward is ready but not claimed, so it does not count yet.
    EXPECT_EQ(CashHeld(), 40 + 77);

    // The first win is too early to pay parts, so all of them come from the second: 5 multiplied
    // by 2.5.
    WinLevel();
    WinLevel();
    EXPECT_EQ(State().Inventory.CharacterParts.at(0).Amount(), 12); // 12.5 goes to the even number.
}

TEST_F(EconomyTest, TheStarterPackOpensOnceForADay) {
    auto& starter = The<IStarterPackOfferService>();
    // Does nothing before the first win, and so the offer can't even be found.
    starter.TryActivate();
    EXPECT_EQ(ErrorOf([] { The<IOfferService>().Buy(OfferId("Starter")); }),
              "Can't find offer with id Starter");
    WinLevel();
    starter.TryActivate();
    EXPECT_TRUE(starter.IsAvailable());
    clock->Advance(TimeSpan::FromHours(24));
    // The day is over, and trying again must not open the pack a second time.
    starter.TryActivate();
    EXPECT_FALSE(starter.IsAvailable());
}

TEST_F(EconomyTest, TheShownCashFallsAtOnceAndRisesWhenTold) {
    // The shown amount has to start from the cash held now; the checks below build on its 40.
    The<INeedInitialize>().Initialize();
    auto& shown = The<IInventoryDecorator>();
    Give(Cash(20));
    // 60 are held, but a gain stays out of sight until the display is told to rise.
    EXPECT_EQ(shown.Cash().Value(), 40);
    The<ISkillService>().Obtain(CharacterId("Ann"), SkillId("Jab"));
    // The skill costs 50, so 10 are left and shown at once. Had the price been taken from the
    // shown 40, the figure would be below zero.
    EXPECT_EQ(shown.Cash().Value(), 10);
}

template <class Id>
Id AnyOf(Random& random, std::vector<const char*> names) {
    // The list must not be empty, since one of its names is picked by index.
    return Id(names[random.Index(names.size())]);
}

TEST_F(EconomyTest, RandomPlayNeverGoesIntoDebtAndSurvivesRestarts) {
    // The fixed seed makes every run play the same moves, so a failure can be repeated.
    Random random(5);
    // Ghost is hidden and can't be bought, which mixes in requests that have to be refused.
    const auto hero = [&] { return AnyOf<CharacterId>(random, {"Ann", "Bob", "Cid", "Ghost"}); };
    const auto skill = [&] {
        return AnyOf<SkillId>(random, {"Jab", "Hook", "Kick", "Slam", "Roar"});
    };
    const auto offer = [&] { return AnyOf<OfferId>(random, {"Starter", "Thin", "BobOffer"}); };
    // Each operation looks its service up when it runs, because the loop restarts the game many
    // times. Some arguments are wrong on purpose, such as a case numbered -1 or a negative
    // multiplier, and buying an offer stands in the list twice to come up more often.
    const std::vector<std::function<void()>> operations{
        [&] { WinLevel(random.Index(5) == 0); },
        [&] { The<ICampaignService>().AcceptLastChestReward(); },
        [&] { The<ICampaignService>().CollectLastCaseReward(random.Range(-1, 3)); },
        [&] { The<ICampaignService>().MultiplyLastRegularCashReward(random.Range(-9, 2)); },
        [&] { The<ISkillService>().Obtain(hero(), skill()); },
        [&] { The<ISkillService>().ObtainTemporary(skill()); },
        [&] { The<ISkillService>().RemoveAllTemporary(); },
        [&] { The<ICharacterService>().LevelUp(hero()); },
        [&] { The<ICharacterService>().Obtain(hero()); },
        [&] { The<ICharacterService>().Select(hero()); },
        [&] { The<ICharacterService>().UnlockNext(); },
        [&] { The<ICharacterService>().RemoveAllTemporary(); },
        [&] { The<IPromoCharactersService>().TryOffer(); },
        [&] { The<IChestService>().Open(wood); },
        [&] { The<IChestService>().ConsumeAllDropItems(wood); },
        [&] { The<IGoldenChestService>().ClaimReward(); },
        [&] { The<IDailyRewardsService>().ClaimReward(); },
        [&] { The<IDailyRewardsService>().Refresh(); },
        [&] { The<IStarterPackOfferService>().TryActivate(); },
        [&] { The<IOfferService>().Buy(offer()); },
        [&] { The<IOfferService>().Buy(offer()); },
        [&] { clock->Advance(TimeSpan::FromHours(9)); },
    };

    for (int step = 1; step <= 1000; ++step) {
        const std::string before = LiveText();
        const std::string refusal = ErrorOf(operations[random.Index(operations.size())]);
        const std::string after = LiveText();
        // An operation either succeeds or changes nothing at all; an error after half of the work
        // would show here.
        ASSERT_TRUE(refusal.empty() || after == before) << refusal;
        // Saving must keep up with every step, or a restart would lose the latest one.
        ASSERT_EQ(StoredText(), after);
        // Looks for a minus sign right after an amount in the saved text, which covers every
        // resource at once, including those added later.
        ASSERT_THAT(after, testing::Not(testing::HasSubstr("\"Amount\":-")));
        // Every 50 steps the game is read back from its save and must come out the same to the
        // letter.
        if (step % 50 == 0) {
            Launch();
            ASSERT_EQ(LiveText(), after);
        }
        // Late in a game everything is owned, and little is left to go wrong.
        if (step % 200 == 0) {
            // Shows that real purchases were made. A run in which nearly everything was refused
            // would pass the checks above without testing much.
            EXPECT_GT(The<IInternalStatsProvider>().CumulativeExpense(), 100);
            NewGame();
        }
    }
}

} // namespace
} // namespace korvath
