#pragma once

#include "engine/core/handle.h"
#include "metagame/entities/daily_rewards.h"
#include "metagame/entities/premium_subscription.h"

namespace korvath {

class Container;

// Every change is saved. A claim that cannot be made throws and changes nothing.

class IDailyRewardsService : public virtual Tracked {
public:
    /// Later changes show through it.
    virtual DailyRewards Get() const = 0;
    virtual bool CanClaimReward() const = 0;
    virtual ContentItem ClaimReward() = 0;
    virtual void Refresh() = 0;
};

class IPremiumSubscriptionProvider : public virtual Tracked {
public:
    /// Never null: while the feature is off, it is one that gives nothing.
    virtual std::shared_ptr<IPremiumSubscription> Get() const = 0;
};

class IPremiumSubscriptionService : public virtual Tracked {
public:
    virtual bool CanClaimDailyReward() const = 0;
    virtual ContentItem ClaimDailyReward() = 0;
    virtual void RefreshDailyRewardTimer() = 0;
    /// Whether its introduction has yet to be shown.
    virtual bool CanShow() const = 0;
    virtual void Show() = 0;
};

void BindDailyRewardServices(Container& container);

} // namespace korvath
