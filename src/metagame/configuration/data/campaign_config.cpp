/*
 * Looks up what a campaign level pays and offers, and describes the records for reflection. The
 * tables are read in three ways: regular rewards and mini game types by position, starting over at
 * the end; chests by the last level reached; skills and one-time offers by an exact level. The
 * first way returns references into the config, which must outlive them, while the others return
 * copies. Validation hooks refuse negative rewards and a chest without a price.
 */
#include "metagame/configuration/data/campaign_config.h"

#include "engine/reflection/describe.h"
#include "metagame/configuration/data/record_lookup.h"
#include "metagame/configuration/data/reward_configs.h"
#include "metagame/core/plausible_range.h"

namespace korvath {
namespace {

// With 5 records, level 7 gives (7 - 1) % 5 = 1, the second record. Levels must start at 1, since
// level 0 would make the index -1 in a set of several records.
template <class Record>
const Record& AtPosition(const ListConfigAsset<std::optional<Record>>& set, int campaignLevel) {
    const std::optional<Record>& entry = set[(campaignLevel - 1) % std::max(set.Count(), 1)];
    // The last record must not be null, because it stands in for the null ones: value() throws
    // std::bad_optional_access if it is.
    return entry ? *entry : set.Items.back().value();
}

// Takes the list by value, so the erasing works on a copy and the config keeps its records.
// Several records may share a level and stay in table order; a level with none gives an empty
// list.
template <class Record>
std::vector<Record> OfLevel(std::vector<Record> records, int campaignLevel) {
    std::erase_if(records,
                  [&](const Record& record) { return record.CampaignLevel != campaignLevel; });
    return records;
}

} // namespace

const CampaignRegularRewardConfig& CampaignConfig::GetRegularRewardConfig(int campaignLevel) const {
    return AtPosition(RegularRewardSet, campaignLevel);
}

const CampaignMetaGameTypeConfig&
CampaignConfig::GetCampaignMetaGameTypeConfig(int campaignLevel) const {
    return AtPosition(MetaGameTypeSet, campaignLevel);
}

CampaignChestRewardConfig CampaignConfig::GetChestRewardConfig(int campaignLevel,
                                                               bool isBossLevel) const {
    // This comes before either set is looked at, so even a level that has no chest record gets the
    // test chest. The record is made on the spot, which is why the method returns by value.
    if (UseTestChestForReward) {
        // The shared zero price needs no owner, and nobody changes it.
        const std::shared_ptr<IPrice> free(std::shared_ptr<void>(),
                                           const_cast<ResourcePrice*>(&ResourcePrice::Zero()));
        return {campaignLevel, TestChestId, free};
    }
    const CampaignChestRewardSetConfig& set = isBossLevel ? BossChestRewardSet : ChestRewardSet;
    // With records for levels 1, 5 and 10, level 7 gets the one for 5. A level before the first
    // record is a ConfigurationException, whose text says which of the two sets was asked.
    return RequireRecord(FindLastReached(set.Items, campaignLevel),
                         fmt::format("CampaignChestRewardConfig for {} campaign level",
                                     isBossLevel ? "boss" : "regular"),
                         campaignLevel);
}

std::vector<TrySkillConfig> CampaignConfig::GetTrySkillConfigs(int campaignLevel) const {
    return OfLevel(TrySkillSet.Items, campaignLevel);
}

std::vector<OneTimeOfferConfig> CampaignConfig::GetOneTimeOfferConfigs(int campaignLevel) const {
    return OfLevel(OneTimeOfferSetConfig.Items, campaignLevel);
}

KORVATH_DESCRIBE(CampaignRegularRewardConfig) {
    type.Field("CampaignLevel", &Self::CampaignLevel)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("Rewards", &Self::Rewards);
    type.Validate([](Self& self) { RequireNoNegativeRewards(self.Rewards, "Rewards"); });
}

KORVATH_DESCRIBE(CampaignChestRewardConfig) {
    type.Field("CampaignLevel", &Self::CampaignLevel)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("ChestId", &Self::ChestId)
        .Field("Price", &Self::Price);
    // ICampaignConfiguration hands out the price as a reference, which a null pointer could not
    // supply, so a record without one is refused here.
    type.Validate([](Self& self) { AssertUtils::NotNull(self.Price, "Price"); });
}

// Has no level of its own, unlike the other records here: one record is one showing.
KORVATH_DESCRIBE(CampaignCaseRewardConfig) {
    type.Field("Rewards", &Self::Rewards);
    type.Validate([](Self& self) { RequireNoNegativeRewards(self.Rewards, "Rewards"); });
}

KORVATH_DESCRIBE(CampaignMetaGameTypeConfig) {
    type.Field("CampaignLevel", &Self::CampaignLevel)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("MetaGameType", &Self::MetaGameType);
}

// The level is matched exactly, so a record left at the default 0 is never found for levels that
// count from 1. The same goes for OneTimeOfferConfig.
KORVATH_DESCRIBE(TrySkillConfig) {
    type.Field("CampaignLevel", &Self::CampaignLevel)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("SkillId", &Self::SkillId);
}

KORVATH_DESCRIBE(OneTimeOfferConfig) {
    type.Field("CampaignLevel", &Self::CampaignLevel)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("OfferId", &Self::OfferId);
}

// The sets add no fields to those of ListConfigAsset, so their own descriptions stay empty.
KORVATH_DESCRIBE(CampaignRegularRewardSetConfig) {}
KORVATH_DESCRIBE(CampaignMetaGameTypeSetConfig) {}
KORVATH_DESCRIBE(CampaignChestRewardSetConfig) {}
KORVATH_DESCRIBE(CampaignCaseRewardSetConfig) {}
KORVATH_DESCRIBE(TrySkillSetConfig) {}
KORVATH_DESCRIBE(OneTimeOfferSetConfig) {}

// The two chest sets share a type, and so do the two case sets. Swapping the members of such a
// pair would still compile, and boss and regular rewards would change places.
KORVATH_DESCRIBE(CampaignConfig) {
    type.Field("UseTestChestForReward", &Self::UseTestChestForReward)
        .Field("TestChestId", &Self::TestChestId)
        .Field("RegularRewardSet", &Self::RegularRewardSet)
        .Field("ChestRewardSet", &Self::ChestRewardSet)
        .Field("BossChestRewardSet", &Self::BossChestRewardSet)
        .Field("TrySkillSet", &Self::TrySkillSet)
        .Field("CaseRewardSet", &Self::CaseRewardSet)
        .Field("BossCaseRewardSet", &Self::BossCaseRewardSet)
        .Field("MetaGameTypeSet", &Self::MetaGameTypeSet)
        .Field("OneTimeOfferSetConfig", &Self::OneTimeOfferSetConfig)
        .Field("LevelsDatabaseId", &Self::LevelsDatabaseId);
}

} // namespace korvath
