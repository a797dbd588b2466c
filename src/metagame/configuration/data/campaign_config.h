#pragma once

#include "metagame/configuration/data/list_config_asset.h"
#include "metagame/core/content.h"
#include "metagame/core/meta_game_type.h"
#include "metagame/core/prices.h"

namespace korvath {

struct CampaignRegularRewardConfig {
    int CampaignLevel = 0; ///< A note for the reader: the record's position decides.
    std::vector<ContentItem> Rewards;
};

struct CampaignChestRewardConfig {
    int CampaignLevel = 0; ///< The first level to which it applies.
    korvath::ChestId ChestId;
    std::shared_ptr<IPrice> Price;
};

/// The cases of one showing of that mini game.
struct CampaignCaseRewardConfig {
    std::vector<ContentItem> Rewards;
};

struct CampaignMetaGameTypeConfig {
    int CampaignLevel = 0; ///< A note for the reader: the record's position decides.
    korvath::MetaGameType MetaGameType = korvath::MetaGameType::None;
};

struct TrySkillConfig {
    int CampaignLevel = 0;
    korvath::SkillId SkillId;
};

struct OneTimeOfferConfig {
    int CampaignLevel = 0;
    korvath::OfferId OfferId;
};

// These two repeat once they run out, and a null entry stands for the last one.
struct CampaignRegularRewardSetConfig
    : ListConfigAsset<std::optional<CampaignRegularRewardConfig>> {};
struct CampaignMetaGameTypeSetConfig : ListConfigAsset<std::optional<CampaignMetaGameTypeConfig>> {
};

struct CampaignChestRewardSetConfig : ListConfigAsset<CampaignChestRewardConfig> {};
struct CampaignCaseRewardSetConfig : ListConfigAsset<CampaignCaseRewardConfig> {};
struct TrySkillSetConfig : ListConfigAsset<TrySkillConfig> {};
struct OneTimeOfferSetConfig : ListConfigAsset<OneTimeOfferConfig> {};

/// What each level of the campaign pays and offers. Levels count from 1.
struct CampaignConfig {
    bool UseTestChestForReward = false; ///< Every chest reward is then TestChestId, for free.
    ChestId TestChestId;
    CampaignRegularRewardSetConfig RegularRewardSet;
    CampaignChestRewardSetConfig ChestRewardSet;
    CampaignChestRewardSetConfig BossChestRewardSet;
    TrySkillSetConfig TrySkillSet;
    CampaignCaseRewardSetConfig CaseRewardSet;
    CampaignCaseRewardSetConfig BossCaseRewardSet;
    CampaignMetaGameTypeSetConfig MetaGameTypeSet;
    korvath::OneTimeOfferSetConfig OneTimeOfferSetConfig;
    std::string LevelsDatabaseId;

    const CampaignRegularRewardConfig& GetRegularRewardConfig(int campaignLevel) const;
    const CampaignMetaGameTypeConfig& GetCampaignMetaGameTypeConfig(int campaignLevel) const;
    CampaignChestRewardConfig GetChestRewardConfig(int campaignLevel, bool isBossLevel) const;
    std::vector<TrySkillConfig> GetTrySkillConfigs(int campaignLevel) const;
    std::vector<OneTimeOfferConfig> GetOneTimeOfferConfigs(int campaignLevel) const;
};

} // namespace korvath
