#pragma once

#include "engine/core/date_time.h"
#include "metagame/configuration/data/list_config_asset.h"
#include "metagame/core/content.h"

namespace korvath {

struct ContentPackDropCountConfig {
    int Count = 0;
    int Weight = 0;
};

struct ContentPackDropRarityConfig {
    korvath::Rarity Rarity{};
    int Weight = 0;
};

struct ContentPackDropConfig {
    korvath::Rarity Rarity{};
    std::vector<ContentDropData> ContentDrop;
};

/// One drop never holds the same thing twice, so each rarity that can be drawn needs as many
/// different things as the largest count.
struct ContentPackConfig {
    ContentPackId Id;
    bool DropAll = false; ///< Gives every entry, and needs no counts or weights.
    std::vector<ContentPackDropCountConfig> DropCountSet;
    std::vector<ContentPackDropRarityConfig> DropRaritySet;
    std::vector<ContentPackDropConfig> DropSet; ///< One record for each rarity.

    const ContentPackDropConfig& GetContentPackDropConfig(Rarity rarity) const;
};

struct ChestConfig {
    ChestId Id;
    korvath::ContentPackId ContentPackId;
};

struct WelcomeChestConfig {
    int CampaignLevel = 0; ///< The first level to which it applies.
    korvath::ChestId ChestId;
};

struct GoldenChestConfig {
    int CampaignLevel = 0; ///< The first level to which it applies.
    HeroToken OpenPrice;
    korvath::ChestId ChestId;
};

struct DailyRewardSetConfig {
    std::string Id;
    std::vector<ContentItem> Rewards; ///< Claimed in this order.
};

/// Throws std::invalid_argument, naming `field` and the entry, for a reward of less than nothing.
void RequireNoNegativeRewards(const std::vector<ContentItem>& rewards, std::string_view field);

struct ContentPackSetConfig : ListConfigAsset<ContentPackConfig> {};
struct ChestSetConfig : ListConfigAsset<ChestConfig> {};
struct WelcomeChestSetConfig : ListConfigAsset<WelcomeChestConfig> {};
struct GoldenChestSetConfig : ListConfigAsset<GoldenChestConfig> {};
struct DailyRewardSetListConfig : ListConfigAsset<DailyRewardSetConfig> {};

struct DailyRewardsConfig {
    /// The time of day at which a new set is drawn: "hh:mm", "hh:mm:ss" and so on.
    std::string RefreshTimerAtUtcText;
    DailyRewardSetListConfig RewardSets;

    /// Throws std::invalid_argument when the text is not a time.
    TimeSpan RefreshTimerAtUtc() const;
    const DailyRewardSetConfig& GetDailyRewardSetConfig(const std::string& id) const;
};

/// A level pays BaseRevenue * (1 + log2(level) * BaseRevenueMultiplier), to the nearest ten.
struct DynamicRewardConfig {
    int BaseRevenue = 0;
    float BaseRevenueMultiplier = 0.0f;
    int CaseBaseRevenue = 0;             ///< Added to that for the smallest case.
    int BossCaseBaseRevenue = 0;         ///< Likewise after a boss.
    std::vector<int> BaseCaseDropChance; ///< Positive weights of the 1x, 2x and 3x cases.
    std::vector<int> BossCaseDropChance; ///< Positive weights of the 1x and 3x cases.
};

} // namespace korvath
