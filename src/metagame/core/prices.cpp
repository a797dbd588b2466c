/*
 * Builds and checks the two kinds of price. The constructors check their arguments, while the
 * descriptions at the end check a price whose fields were filled through reflection, which
 * bypasses those constructors.
 */
#include "metagame/core/prices.h"

#include "engine/reflection/describe.h"
#include "metagame/core/assert_utils.h"

namespace korvath {

// The pointers are kept as given, so a caller that still holds one shares the resource with the
// price.
ResourcePrice::ResourcePrice(std::vector<std::shared_ptr<IResource>> resources)
    : _resources(std::move(resources)) {
    Validate();
}

const ResourcePrice& ResourcePrice::Zero() {
    static const ResourcePrice zero;
    return zero;
}

void ResourcePrice::Validate() const {
    for (const std::shared_ptr<IResource>& resource : _resources) {
        AssertUtils::NotNull(resource, "resources");
    }
}

// An empty id is refused here because it is what makes a price zero; only the default constructor
// leaves it so.
InAppPurchasePrice::InAppPurchasePrice(InAppPurchaseId purchaseId)
    : _purchaseId(std::move(purchaseId)) {
    AssertUtils::NotEmpty(_purchaseId, "purchaseId");
}

const InAppPurchasePrice& InAppPurchasePrice::Zero() {
    static const InAppPurchasePrice zero;
    return zero;
}

KORVATH_DESCRIBE(ResourcePrice) {
    type.Field("Resources", &Self::_resources).Validate([](Self& self) {
        // Null entries must be ruled out first, since the loop dereferences each one. Amounts of
        // 100 and -5 then fail with "Resources[1].Amount".
        self.Validate();
        // Paying a price below nothing would give the player what he pays with.
        for (std::size_t index = 0; index < self._resources.size(); ++index) {
            if (const int amount = self._resources[index]->Amount(); amount < 0) {
                throw std::invalid_argument(fmt::format(
                    "Resources[{}].Amount: a price cannot be negative, as {} is", index, amount));
            }
        }
    });
}

KORVATH_DESCRIBE(InAppPurchasePrice) {
    type.Field("PurchaseId", &Self::_purchaseId);
}

} // namespace korvath
