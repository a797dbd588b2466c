/*
 * Checks what the configuration answers for levels, scores and ids at and beyond the edges of its
 * tables, and then that the configuration shipped with the game holds together. The first fixture
 * only launches the test configuration, and its tests call the configuration interfaces directly,
 * sometimes changing Config() on the way. The second switches to the shipped configuration, draws
 * from its packs, follows its ids and plays a whole campaign through the services.
 */
#include "metagame/configuration/campaign_configuration.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/configuration/content_pack_configuration.h"
#include "metagame/configuration/enemy_configuration.h"
#include "metagame/configuration/offer_configuration.h"
#include "metagame/configuration/quality_settings_configuration.h"
#include "metagame/configuration/skill_configuration.h"
#include "metagame/core/random_service.h"
#include "metagame/entities/content_pack.h"
#include "metagame/models/content_model.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/character_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/services/promo_characters_service.h"
#include "metagame/services/skill_service.h"
#include "support/game/metagame_test.h"

namespace korvath {
namespace {

using testing::ElementsAre;

// Expects nothing but cash in the list: the result of ResourceAs is used without a check.
std::vector<int> CashOf(const std::vector<ContentItem>& items) {
    std::vector<int> amounts;
    for (const ContentItem& item : items) {
        amounts.push_back(item.ResourceAs<Cash>()->Amount());
    }
    return amounts;
}

class ConfigurationTest : public MetagameTest {
    void SetUp() override { Launch(); }
};

TEST_F(ConfigurationTest, TablesRepeatOrHoldFromAThreshold) {
    const auto& campaign = The<ICampaignConfiguration>();
    // Level 4 pays what level 1 pays, because the table of rewards starts again after its end.
    for (const auto& [level, cash] : {std::pair{1, 100}, {2, 300}, {3, 300}, {4, 100}}) {
        EXPECT_THAT(CashOf(campaign.GetRegularReward(level)), ElementsAre(cash)) << level;
    }
    // Enemy levels don't repeat: the last threshold reached holds on, so level 19 still gives 10.
    EXPECT_EQ(The<IEnemyConfiguration>().GetLevel(UnitId("Thug"), 19), 10);
    EXPECT_EQ(The<IOfferConfiguration>().FindByInAppProductId(InAppProductId("coins.android")),
              OfferId("Coins"));

    using enum QualityLevel;
    // The upper bound belongs to the lower quality: 30 is still Low and 100 still Medium. NAN
    // compares false with every number, and must end up as Low instead of slipping through to
    // High.
    for (const auto& [score, level] :
         {std::pair{30.0f, Low}, {30.5f, Medium}, {100.0f, Medium}, {101.0f, High}, {NAN, Low}}) {
        EXPECT_EQ(The<IQualitySettingsConfiguration>().GetQualityLevel(score), level) << score;
    }
}

TEST_F(ConfigurationTest, WhatIsMissingHiddenOrDoubledIsNamed) {
    const auto& characters = The<ICharacterConfiguration>();
    // Ann, Bob and Cid are listed. Ghost is in the configuration too, but hidden.
    EXPECT_EQ(characters.GetAllCharacters().size(), 3u);
    EXPECT_EQ(ErrorOf([&] { characters.GetMaxLevel(CharacterId("Nobody")); }),
              "Can't find CharacterConfig with id Nobody");
    // A hidden character is neither listed nor found, but whoever holds one still plays it.
    EXPECT_FALSE(characters.IsExists(CharacterId("Ghost")));
    EXPECT_EQ(ErrorOf([&] { characters.GetMaxLevel(CharacterId("Ghost")); }),
              "Can't find CharacterConfig with id Ghost");
    // Held() looks among hidden characters as well, and answers the same as the plain lookup for
    // those who are not hidden.
    EXPECT_EQ(characters.Held().GetMaxLevel(CharacterId("Ghost")), 3);
    EXPECT_EQ(characters.Held().GetMaxLevel(CharacterId("Ann")),
              characters.GetMaxLevel(CharacterId("Ann")));
    EXPECT_EQ(ErrorOf([&] { characters.GetLevelUpPrice(CharacterId("Ann"), 6); }),
              "Can't find CharacterLevelConfig with level 6");
    EXPECT_EQ(ErrorOf([] { The<ICampaignConfiguration>().GetChestReward(4, true); }),
              "Can't find CampaignChestRewardConfig for boss campaign level 4");
    // Done last, because from here on the id has two records and every lookup of Ann fails. A
    // doubled id has to throw, not quietly take the first record.
    Config().CharacterSet.Items.push_back(Config().CharacterSet[0]);
    EXPECT_THROW(characters.GetMaxLevel(CharacterId("Ann")), std::logic_error);
}

TEST_F(ConfigurationTest, FormulaRewardsRoundHalvesUpAsDecimals) {
    const auto& rewards = The<IDynamicRewardConfiguration>();
    DefaultRandomService random(1);
    // Level 3 pays 180; with 70 more that is two and a half hundreds.
    EXPECT_THAT(CashOf(rewards.GetCasesReward(3, false, random)),
                testing::UnorderedElementsAre(300, 600, 900));

    // The amounts fit base x (1 + growth x log2(level)), rounded to tens. Level 10 gives 100 x
    // 2.66 = 266 and so 270, while level 1 leaves the base alone: 105 becomes 110, where rounding
    // to even would give 100.
    struct Case {
        int base;
        float growth;
        int level;
        int cash;
    };
    // 0.35 as a float is a little less than 0.35.
    for (const Case& c : {Case{100, 0.5f, 10, 270},
                          {105, 0.5f, 1, 110},
                          {95, 0.5f, 1, 100},
                          {100, 0.35f, 2, 140}}) {
        // The reward is worked out from the configuration at each call, so changing it here is
        // enough. For 0.35 the sum has to be 135 exactly, giving 140; the float's own value would
        // fall just below and give 130.
        Config().DynamicReward.BaseRevenue = c.base;
        Config().DynamicReward.BaseRevenueMultiplier = c.growth;
        EXPECT_THAT(CashOf({rewards.GetRegularReward(c.level)}), ElementsAre(c.cash));
    }
    // The logarithm of 0 is minus infinity, which no amount of cash can hold.
    EXPECT_THROW(rewards.GetRegularReward(0), std::overflow_error);
}

class ShippedConfigTest : public MetagameTest {
    void SetUp() override {
        // Must be set before NewGame, which starts the game with the configuration chosen here.
        usesShippedConfig = true;
        NewGame();
    }
};

TEST_F(ShippedConfigTest, EveryPackDropsAndEveryIdLeadsSomewhere) {
    DefaultRandomService random(1);
    for (const ContentPackConfig& config : Config().ContentPackSet) {
        const ContentPack pack(config.Id, The<IContentPackConfiguration>(), random);
        // What a pack drops is drawn at random, so one draw could miss a bad entry. The fixed seed
        // makes a failure repeat.
        for (int drop = 0; drop < 50; ++drop) {
            ASSERT_NO_THROW(pack.DropContent()) << config.Id.ToString();
        }
        The<IContentModel>().ApplyContent(metagame::Game(State()), pack.DropContent());
    }
    for (const ChestConfig& chest : Config().ChestSet) {
        // The result is not needed: an id that leads nowhere throws, and that fails the test.
        Config().GetContentPackConfig(chest.ContentPackId);
    }
    for (const OfferConfig& offer : Config().OfferSet) {
        Config().GetContentPackConfig(offer.ContentPackId);
        // Only prices paid in the store name a purchase; the others have no such id to follow.
        if (const auto* price = dynamic_cast<const InAppPurchasePrice*>(offer.Price.get())) {
            Config().GetInAppPurchaseConfig(price->PurchaseId());
        }
    }
    EXPECT_FALSE(The<IShopService>().GetProducts().empty());
}

TEST_F(ShippedConfigTest, TheCampaignCanBeWonAndEverythingBought) {
    // Every fifth level is won as a boss level. Promotions are taken before the win and the case
    // right after it, while it is still the last one.
    for (int level = 1; level <= 35; ++level) {
        if (The<IPromoCharactersService>().HasOffer(level)) {
            The<IOfferService>().GetContent(The<IPromoCharactersService>().GetOffer(level));
        }
        WinLevel(level % 5 == 0);
        The<ICampaignService>().CollectLastCaseReward(0);
    }
    Give(Cash(100'000'000));
    for (const Character& character : The<ICharacterProvider>().GetAll()) {
        // Makes sure the character is held, since levels and skills can only be bought for someone
        // who is.
        Give(CharacterContent(character.Id(), 1));
        Config().GetDefaultCharacterSkinConfig(character.Id());
        while (character.CanLevelUp()) {
            The<ICharacterService>().LevelUp(character.Id());
        }
        const std::vector<SkillId> skills = The<ISkillConfiguration>().GetAllSkills(character.Id());
        const auto canObtain = [&](const SkillId& id) {
            return The<ISkillService>().CanObtain(character.Id(), id);
        };
        // The search starts again from the first skill after each purchase, because a purchase may
        // unlock a skill earlier in the list. It ends when nothing more can be bought.
        for (auto next = skills.begin();
             (next = std::ranges::find_if(skills, canObtain)) != skills.end();) {
            The<ISkillService>().Obtain(character.Id(), *next);
        }
        // A skill that can't be reached from the roots, or never becomes affordable, shows up as a
        // difference here.
        EXPECT_EQ(character.Skills().size(), skills.size()) << character.Id().ToString();
    }
}

} // namespace
} // namespace korvath
