#pragma once

#include "metagame/core/prices.h"
#include "metagame/entities/inventory.h"

namespace korvath {

class Container;

/// Puts resources into an inventory and takes them out, counting cash as income or expense.
class IResourceModel {
public:
    virtual ~IResourceModel() = default;

    virtual void AddResource(Inventory inventory, const IResource& resource) = 0;
    /// Throws InvalidOperationError, and takes nothing, when there is too little.
    virtual void TakeResource(Inventory inventory, const IResource& resource) = 0;
    virtual bool CanTakeResource(Inventory inventory, const IResource& resource) const = 0;
    /// How much is held of whatever matches `resourceIdentity`.
    virtual int GetResourceAmount(Inventory inventory, const IResource& resourceIdentity) const = 0;
};

/// A price of the store is settled outside the game, so here it can always be paid and takes
/// nothing.
class IPriceModel {
public:
    virtual ~IPriceModel() = default;

    virtual bool CanPayPrice(Inventory inventory, const IPrice& price) const = 0;
    /// Takes all of the price, or throws InvalidOperationError and takes none of it.
    virtual void PayPrice(Inventory inventory, const IPrice& price) = 0;
    /// Throws what PayPrice would, without paying.
    void RequireAffordable(Inventory inventory, const IPrice& price) const;
};

/// Binds both of the above.
void BindResourceModels(Container& container);

} // namespace korvath
