#pragma once

#include "metagame/core/ids.h"

namespace korvath {

enum class ApplicationStoreName { Apple, Google };

enum class InAppPurchaseType { Consumable, NonConsumable, Subscription };

/// An entry of the purchase catalog.
struct InAppPurchase {
    std::string iOsId;     ///< The product's id in the Apple store.
    std::string androidId; ///< And in the Google store.
    InAppPurchaseId Id;
    InAppPurchaseType Type = InAppPurchaseType::Consumable;
    double PriceUSD = 0.0;
    double Discount = 0.0; ///< Only shown; it does not change the price.

    InAppProductId ProductId() const { return InAppProductId(androidId); }
};

} // namespace korvath
