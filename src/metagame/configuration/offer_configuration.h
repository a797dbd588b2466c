/*
 * Declares read-only lookups for what can be bought, tied together by ids. The shop, the starter
 * pack and the promo characters hand out an OfferId, and IOfferConfiguration turns it into a price
 * and a content pack. Real-money purchases have two keys: GetProductId leads from an
 * InAppPurchaseId to an InAppProductId, and FindByInAppProductId leads from that product back to
 * an offer.
 */
#pragma once

#include "metagame/core/in_app_purchase.h"

#include <vector>

namespace korvath {

class IPrice;

// What is for sale. An unknown id is a ConfigurationException.

class IOfferConfiguration {
public:
    virtual ~IOfferConfiguration() = default;

    virtual bool IsConstant(const OfferId& offerId) const = 0;
    // Returned by reference, so the forward declaration of IPrice is enough here; code that uses
    // the price needs its full definition.
    virtual const IPrice& GetPrice(const OfferId& offerId) const = 0;
    virtual ContentPackId GetContentPack(const OfferId& offerId) const = 0;
    /// The first offer that is priced with that product; empty when there is none.
    virtual OfferId FindByInAppProductId(const InAppProductId& inAppProductId) const = 0;
};

class IStarterPackOfferConfiguration {
public:
    virtual ~IStarterPackOfferConfiguration() = default;

    // The method's name hides the type of the same name inside this class, hence the korvath::
    // qualifier.
    virtual korvath::OfferId OfferId() const = 0;
    virtual int AvailableDurationHours() const = 0;
    virtual int AvailableOnLevel() const = 0;
};

class IShopConfiguration {
public:
    virtual ~IShopConfiguration() = default;

    virtual std::vector<OfferId> GetAllProducts() const = 0;
};

class IShopProductConfiguration {
public:
    virtual ~IShopProductConfiguration() = default;

    virtual SpriteAssetId GetIconId(const OfferId& offerId) const = 0;
    virtual SpriteAssetId GetContentPreviewId(const OfferId& offerId) const = 0;
};

class IPromoCharactersConfiguration {
public:
    virtual ~IPromoCharactersConfiguration() = default;

    virtual int CampaignLevelStart() const = 0;
    virtual int CampaignLevelStep() const = 0;
    virtual OfferId GetOfferId(const CharacterId& characterId) const = 0;
    virtual bool IsOfferCharacterHidden(const CharacterId& characterId) const = 0;
};

class IInAppPurchaseConfiguration {
public:
    virtual ~IInAppPurchaseConfiguration() = default;

    virtual InAppProductId GetProductId(const InAppPurchaseId& inAppPurchaseId) const = 0;
    virtual const InAppPurchase& GetPurchase(const InAppPurchaseId& inAppPurchaseId) const = 0;
    virtual std::vector<InAppPurchase> GetAllPurchases() const = 0;
};

} // namespace korvath
