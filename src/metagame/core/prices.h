#pragma once

#include "metagame/core/resources.h"

#include <vector>

namespace korvath {

/// What something costs.
class IPrice {
public:
    virtual ~IPrice() = default;
    virtual bool IsZero() const = 0;
};

/// A price in the game's own resources.
class ResourcePrice final : public IPrice {
public:
    ResourcePrice() = default;
    explicit ResourcePrice(std::vector<std::shared_ptr<IResource>> resources);
    explicit ResourcePrice(const IResource& resource) : _resources{resource.Clone()} {}

    static const ResourcePrice& Zero();

    const std::vector<std::shared_ptr<IResource>>& Resources() const { return _resources; }
    /// Only with no resources at all: a price of 0 cash is not zero.
    bool IsZero() const override { return _resources.empty(); }

    /// The first resource of that kind, or null.
    template <class T>
    const T* FindResource() const {
        for (const std::shared_ptr<IResource>& resource : _resources) {
            if (const auto* found = dynamic_cast<const T*>(resource.get())) {
                return found;
            }
        }
        return nullptr;
    }

private:
    KORVATH_REFLECTED;
    void Validate() const;

    std::vector<std::shared_ptr<IResource>> _resources;
};

/// The price of an entry of the purchase catalog.
class InAppPurchasePrice final : public IPrice {
public:
    InAppPurchasePrice() = default;
    explicit InAppPurchasePrice(InAppPurchaseId purchaseId);

    static const InAppPurchasePrice& Zero();

    const InAppPurchaseId& PurchaseId() const { return _purchaseId; }
    bool IsZero() const override { return _purchaseId.IsEmpty(); }

private:
    KORVATH_REFLECTED;
    InAppPurchaseId _purchaseId;
};

} // namespace korvath
