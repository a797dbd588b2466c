#pragma once

#include "metagame/core/content.h"
#include "metagame/core/meta_game_type.h"

namespace korvath {

class IPrice;
class IRandomService;

/// What each campaign level, counted from 1, pays and offers. Reward items are the caller's own.
class ICampaignConfiguration {
public:
    virtual ~ICampaignConfiguration() = default;

    virtual std::string LevelsDatabaseId() const = 0;
    virtual std::vector<ContentItem> GetRegularReward(int campaignLevel) const = 0;
    virtual ChestId GetChestReward(int campaignLevel, bool isBossLevel) const = 0;
    virtual const IPrice& GetChestRewardPrice(int campaignLevel, bool isBossLevel) const = 0;
    virtual std::vector<SkillId> GetSkillsForTrying(int campaignLevel) const = 0;
    virtual std::vector<OfferId> GetOneTimeOffers(int campaignLevel) const = 0;
    /// The first showings follow the table in order; later ones pick from it at random.
    virtual std::vector<ContentItem> GetCaseReward(int campaignLevel, int metaGameShownCount,
                                                   bool isBossLevel,
                                                   IRandomService& randomService) const = 0;
    virtual MetaGameType GetMetaGameType(int campaignLevel) const = 0;
};

/// Cash rewards by formula.
class IDynamicRewardConfiguration {
public:
    virtual ~IDynamicRewardConfiguration() = default;

    virtual ContentItem GetRegularReward(int level) const = 0;
    /// Every size of case once; chance decides only their order.
    virtual std::vector<ContentItem> GetCasesReward(int campaignLevel, bool isBossLevel,
                                                    IRandomService& randomService) const = 0;
};

} // namespace korvath
