#pragma once

#include "engine/core/date_time.h"
#include "metagame/core/content.h"

namespace korvath {

class IRandomService;

// Reward items are the caller's own.

class IDailyRewardsConfiguration {
public:
    virtual ~IDailyRewardsConfiguration() = default;

    /// The time of day, in UTC, at which a new set is drawn.
    virtual TimeSpan TimerRefreshTimestamp() const = 0;
    virtual std::string GetRewardSetId(IRandomService& randomService) const = 0;
    virtual std::vector<ContentItem> GetRewards(const std::string& rewardSetId) const = 0;
};

class IPremiumSubscriptionConfiguration {
public:
    virtual ~IPremiumSubscriptionConfiguration() = default;

    virtual InAppPurchaseId PurchaseId() const = 0;
    virtual ContentItem DailyReward() const = 0;
    virtual float CharacterPartsMultiplier() const = 0;
};

} // namespace korvath
