/*
 * Answers questions about offers, the shop, promotions and in-app purchases by reading records
 * from the configuration that Root() returns at the moment of the call. The classes keep no data
 * of their own; what joins them is the ids in the records: a shop product names an offer, an offer
 * has a price, and a price may name a purchase in the catalog. BindOfferFacades, at the end, is
 * the way in from outside the anonymous namespace.
 */
#include "engine/injection/container.h"
#include "metagame/configuration/facades/configuration_facade.h"
#include "metagame/configuration/facades/facades.h"
#include "metagame/configuration/offer_configuration.h"
#include "metagame/core/assert_utils.h"

namespace korvath {
namespace {

class OfferConfiguration final : public ConfigurationFacade<IOfferConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    bool IsConstant(const OfferId& offerId) const override {
        return Root().GetOfferConfig(offerId).IsConstant;
    }
    // The offer's record must have a price, since the pointer is dereferenced as it is. The result
    // refers into the configuration and lives no longer than that price.
    const IPrice& GetPrice(const OfferId& offerId) const override {
        return *Root().GetOfferConfig(offerId).Price;
    }
    ContentPackId GetContentPack(const OfferId& offerId) const override {
        return Root().GetOfferConfig(offerId).ContentPackId;
    }

    // Goes from the product id to the catalog entry, then from the entry's Id to the first offer
    // whose price names it. If product "gems" has purchase Id "p7", the answer is the offer priced
    // with "p7". A default-constructed id comes back both when the catalog lacks the product and
    // when no offer uses the purchase.
    OfferId FindByInAppProductId(const InAppProductId& inAppProductId) const override {
        AssertUtils::NotEmpty(inAppProductId, "inAppProductId");
        const std::vector<InAppPurchase>& catalog = Root().InAppPurchaseSet.Items;
        const auto purchase = std::ranges::find(catalog, inAppProductId, &InAppPurchase::ProductId);
        if (purchase == catalog.end()) {
            return {};
        }
        for (const OfferConfig& offer : Root().OfferSet) {
            // The cast gives null for other kinds of price, and for an offer without one, so both
            // are passed over.
            const auto* price = dynamic_cast<const InAppPurchasePrice*>(offer.Price.get());
            if (price && price->PurchaseId() == purchase->Id) {
                return offer.Id;
            }
        }
        return {};
    }
};

class StarterPackOfferConfiguration final
    : public ConfigurationFacade<IStarterPackOfferConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    // The return type carries its namespace because the method has the same name and hides the
    // type inside this class.
    korvath::OfferId OfferId() const override { return Root().StarterPackOffer.Offer; }
    int AvailableDurationHours() const override {
        return Root().StarterPackOffer.AvailableDurationHours;
    }
    int AvailableOnLevel() const override { return Root().StarterPackOffer.AvailableOnLevel; }
};

class ShopConfiguration final : public ConfigurationFacade<IShopConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    // Keeps the order of the product table, and repeats an offer that several products name.
    std::vector<OfferId> GetAllProducts() const override {
        std::vector<OfferId> ids;
        for (const ShopProductConfig& product : Root().ShopProductSet) {
            ids.push_back(product.OfferId);
        }
        return ids;
    }
};

class ShopProductConfiguration final : public ConfigurationFacade<IShopProductConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    SpriteAssetId GetIconId(const OfferId& offerId) const override {
        return Root().GetShopProductConfig(offerId).IconId;
    }
    SpriteAssetId GetContentPreviewId(const OfferId& offerId) const override {
        return Root().GetShopProductConfig(offerId).ContentPreviewId;
    }
};

class PromoCharactersConfiguration final
    : public ConfigurationFacade<IPromoCharactersConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    int CampaignLevelStart() const override { return Root().PromoCharacterSet.CampaignLevelStart; }
    int CampaignLevelStep() const override { return Root().PromoCharacterSet.CampaignLevelStep; }
    OfferId GetOfferId(const CharacterId& characterId) const override {
        return Root().GetPromoCharacterConfig(characterId).OfferId;
    }
    bool IsOfferCharacterHidden(const CharacterId& characterId) const override {
        return Root().GetPromoCharacterConfig(characterId).IsCharacterHidden;
    }
};

class InAppPurchaseConfiguration final : public ConfigurationFacade<IInAppPurchaseConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    InAppProductId GetProductId(const InAppPurchaseId& inAppPurchaseId) const override {
        return GetPurchase(inAppPurchaseId).ProductId();
    }
    const InAppPurchase& GetPurchase(const InAppPurchaseId& inAppPurchaseId) const override {
        return Root().GetInAppPurchaseConfig(inAppPurchaseId);
    }
    // Copies the whole catalog, whereas GetPurchase hands out a reference into it.
    std::vector<InAppPurchase> GetAllPurchases() const override {
        return Root().InAppPurchaseSet.Items;
    }
};

} // namespace

// The classes have internal linkage, so a facade added above can be reached only once it has a
// line here.
void BindOfferFacades(Container& container) {
    container.Bind<IOfferConfiguration, OfferConfiguration>();
    container.Bind<IStarterPackOfferConfiguration, StarterPackOfferConfiguration>();
    container.Bind<IShopConfiguration, ShopConfiguration>();
    container.Bind<IShopProductConfiguration, ShopProductConfiguration>();
    container.Bind<IPromoCharactersConfiguration, PromoCharactersConfiguration>();
    container.Bind<IInAppPurchaseConfiguration, InAppPurchaseConfiguration>();
}

} // namespace korvath
