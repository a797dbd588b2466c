#pragma once

#include "engine/core/handle.h"
#include "metagame/entities/special_chests.h"

namespace korvath {

class Container;

// Every change is saved. One that cannot be made throws and changes nothing.

/// An opened chest's items wait in the saved game until they are consumed; only that gives them.
class IChestService : public virtual Tracked {
public:
    virtual bool CanOpen(const ChestId& chestId) const = 0;
    virtual ChestDropResult Open(const ChestId& chestId) = 0;
    virtual bool HasNotConsumedDropItems() const = 0;
    virtual std::vector<ChestDropResult> GetNotConsumedDropItems() const = 0;
    virtual bool CanConsumeDropItem(const ChestId& chestId, const std::string& itemId) const = 0;
    virtual ChestDropItem ConsumeDropItem(const ChestId& chestId, const std::string& itemId) = 0;
    /// Those of the oldest opened chest of that kind.
    virtual std::vector<ChestDropItem> ConsumeAllDropItems(const ChestId& chestId) = 0;
};

class IGoldenChestService : public virtual Tracked {
public:
    virtual GoldenChest GetGoldenChest() const = 0;
    virtual bool CanClaimReward() const = 0;
    /// Buys one, unopened.
    virtual void ClaimReward() = 0;
};

class IWelcomeChestService : public virtual Tracked {
public:
    virtual WelcomeChest GetWelcomeChest() const = 0;
    /// Adds one at every call, shown or not.
    virtual void AddWelcomeChest() = 0;
    virtual void SetWelcomeChestShown() = 0;
};

void BindChestServices(Container& container);

} // namespace korvath
