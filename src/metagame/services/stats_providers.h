#pragma once

#include "engine/core/handle.h"

#include <string>

namespace korvath {

class Container;

// Counters in the saved game. Every change is saved at once.

class IInternalStatsProvider : public virtual Tracked {
public:
    /// 0 for a name that was never counted.
    virtual int GetStatValue(const std::string& statName) const = 0;
    virtual void IncrementStatValue(const std::string& statName) = 0;
    virtual void IncrementCumulativeIncome(int amount) = 0;
    virtual void IncrementCumulativeExpense(int amount) = 0;
    virtual void WatchRewardedAd() = 0;

    virtual int CumulativeIncome() const = 0;
    virtual int CumulativeExpense() const = 0;
    virtual int RewardedAdWatchedCount() const = 0;
    virtual int RewardedAdLastWatchedAtCampaignLevel() const = 0;
};

/// Never throws: without a readable saved game it counts nothing and answers 0.
class IInAppPurchaseStatsProvider : public virtual Tracked {
public:
    virtual int GetCount() const = 0;
    virtual double GetTotalUSD() const = 0;
    virtual void MakePurchase(double purchasePriceUSD) = 0;
};

/// The levels won since the game was started.
class ICampaignStatsProvider : public virtual Tracked {
public:
    virtual int GetLevelInSession() const = 0;
    virtual void IncrementLevelInSession() = 0;
};

void BindStatsProviders(Container& container);

} // namespace korvath
