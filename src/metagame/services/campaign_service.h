#pragma once

#include "engine/core/handle.h"
#include "metagame/entities/campaign_progress.h"

namespace korvath {

class Container;

class ICampaignProgressProvider : public virtual Tracked {
public:
    /// Ask again after a character has been hired: the result goes by those owned now.
    virtual CampaignProgress Get() const = 0;
};

/// Moves the campaign on and pays its rewards. Every change is saved. Nothing records that a chest,
/// case or multiple has been taken, so the windows must offer each only once.
class ICampaignService : public virtual Tracked {
public:
    /// Pays the regular reward. The level must still be there to be asked for its loot.
    virtual void CompleteLevel() = 0;
    virtual bool CanAcceptLastChestReward() const = 0;
    virtual void AcceptLastChestReward() = 0;
    /// Beyond the last case it gives no cash, and says so.
    virtual ContentItem CollectLastCaseReward(int caseIndex) = 0;
    /// Adds what is missing to `multiplier` times the level's cash, and returns that.
    virtual Cash MultiplyLastRegularCashReward(int multiplier) = 0;
};

void BindCampaignServices(Container& container);

} // namespace korvath
