#include "metagame/configuration/data/reward_configs.h"

#include "engine/reflection/describe.h"
#include "metagame/configuration/data/record_lookup.h"
#include "metagame/core/plausible_range.h"

namespace korvath {

const ContentPackDropConfig& ContentPackConfig::GetContentPackDropConfig(Rarity rarity) const {
    return RequireRecord(FindSingle(DropSet, &ContentPackDropConfig::Rarity, rarity),
                         "ContentPackDropConfig with rarity", EnumName(rarity));
}

TimeSpan DailyRewardsConfig::RefreshTimerAtUtc() const {
    // The seconds may be left out, and so may everything but the days.
    for (const char* rest : {"", ":00", ".00:00:00"}) {
        if (const std::optional<TimeSpan> span = TimeSpan::Parse(RefreshTimerAtUtcText + rest)) {
            return *span;
        }
    }
    throw std::invalid_argument(
        fmt::format("String '{}' was not recognized as a valid TimeSpan.", RefreshTimerAtUtcText));
}

const DailyRewardSetConfig&
DailyRewardsConfig::GetDailyRewardSetConfig(const std::string& id) const {
    return RequireRecord(FindSingle(RewardSets, &DailyRewardSetConfig::Id, id),
                         "DailyRewardSetConfig with id", id);
}

void RequireNoNegativeRewards(const std::vector<ContentItem>& rewards, std::string_view field) {
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        const auto* content = dynamic_cast<const ResourceContent*>(rewards[index].Content.get());
        if (content && content->Resource().Amount() < 0) {
            throw std::invalid_argument(
                fmt::format("{}[{}].Content.Resource.Amount: a reward cannot be negative, as {} is",
                            field, index, content->Resource().Amount()));
        }
    }
}

KORVATH_DESCRIBE(ContentPackDropCountConfig) {
    type.Field("Count", &Self::Count)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 1000))
        .Field("Weight", &Self::Weight)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches));
}

KORVATH_DESCRIBE(ContentPackDropRarityConfig) {
    type.Field("Rarity", &Self::Rarity)
        .Field("Weight", &Self::Weight)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches));
}

KORVATH_DESCRIBE(ContentPackDropConfig) {
    type.Field("Rarity", &Self::Rarity).Field("ContentDrop", &Self::ContentDrop);
}

KORVATH_DESCRIBE(ContentPackConfig) {
    type.Field("Id", &Self::Id)
        .Field("DropAll", &Self::DropAll)
        .Field("DropCountSet", &Self::DropCountSet)
        .Field("DropRaritySet", &Self::DropRaritySet)
        .Field("DropSet", &Self::DropSet);
}

KORVATH_DESCRIBE(ChestConfig) {
    type.Field("Id", &Self::Id).Field("ContentPackId", &Self::ContentPackId);
}

KORVATH_DESCRIBE(WelcomeChestConfig) {
    type.Field("CampaignLevel", &Self::CampaignLevel)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("ChestId", &Self::ChestId);
}

KORVATH_DESCRIBE(GoldenChestConfig) {
    type.Field("CampaignLevel", &Self::CampaignLevel)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("OpenPrice", &Self::OpenPrice)
        .Field("ChestId", &Self::ChestId);
}

KORVATH_DESCRIBE(DailyRewardSetConfig) {
    type.Field("Id", &Self::Id).Field("Rewards", &Self::Rewards);
    type.Validate([](Self& self) { RequireNoNegativeRewards(self.Rewards, "Rewards"); });
}

KORVATH_DESCRIBE(ContentPackSetConfig) {}
KORVATH_DESCRIBE(ChestSetConfig) {}
KORVATH_DESCRIBE(WelcomeChestSetConfig) {}
KORVATH_DESCRIBE(GoldenChestSetConfig) {}
KORVATH_DESCRIBE(DailyRewardSetListConfig) {}

KORVATH_DESCRIBE(DailyRewardsConfig) {
    type.Field("RefreshTimerAtUtc", &Self::RefreshTimerAtUtcText)
        .Field("RewardSets", &Self::RewardSets);
}

KORVATH_DESCRIBE(DynamicRewardConfig) {
    type.Field("BaseRevenue", &Self::BaseRevenue)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 1e9))
        .Field("BaseRevenueMultiplier", &Self::BaseRevenueMultiplier)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 100))
        .Field("CaseBaseRevenue", &Self::CaseBaseRevenue)
        .Tag(PlausibleRangeTag, PlausibleBetween(-1e9, 1e9))
        .Field("BossCaseBaseRevenue", &Self::BossCaseBaseRevenue)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 1e9))
        .Field("BaseCaseDropChance", &Self::BaseCaseDropChance)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 100))
        .Tag(PlausibleCountTag, PlausibleCountBetween(3, 3))
        .Field("BossCaseDropChance", &Self::BossCaseDropChance)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 100))
        .Tag(PlausibleCountTag, PlausibleCountBetween(2, 2));
}

} // namespace korvath
