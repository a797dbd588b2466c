/*
 * Sells offers, runs the timed starter pack and lists the products of the shop. An offer's terms
 * and content pack come from the configuration, while the set of opened and accepted offers lives
 * in the saved state. OfferService decides whether a pack can be given, and the other two services
 * ask it, so an offer is shown under the same rule by which it is sold. Changes are made in the
 * stored state first and saved at the end of the call.
 */
#include "metagame/services/offer_service.h"

#include "engine/injection/container.h"
#include "metagame/configuration/content_pack_configuration.h"
#include "metagame/configuration/offer_configuration.h"
#include "metagame/entities/content_pack.h"
#include "metagame/models/content_model.h"
#include "metagame/models/resource_model.h"
#include "metagame/storage/game_state_storage.h"

namespace korvath {
namespace {

class OfferService final : public IOfferService {
public:
    OfferService(IGameStateStorage& storage, IContentModel& contentModel, IPriceModel& priceModel,
                 IOfferConfiguration& offerConfiguration,
                 IContentPackConfiguration& packConfiguration, IRandomService& random,
                 IDateTimeProvider& clock)
        : _storage(storage), _contentModel(contentModel), _priceModel(priceModel),
          _offerConfiguration(offerConfiguration), _packConfiguration(packConfiguration),
          _random(random), _clock(clock) {}

    // An offer that isn't found ends the chain before its price is read. The price and content
    // tests match the two checks that Buy makes, but nothing is rolled or changed here.
    bool CanBuy(const OfferId& offerId) const override {
        const std::optional<Offer> offer = Offers().Find(offerId);
        return offer &&
               _priceModel.CanPayPrice(Inventory(_storage.Get().Inventory), offer->Price()) &&
               CanGive(offerId);
    }

    // Reads the pack by id from the configuration and doesn't look in the saved offer set, so it
    // can also be asked about an offer that has not been opened.
    bool CanGive(const OfferId& offerId) const override {
        return _contentModel.CanApply(metagame::Game(_storage.Get()), Listed(offerId));
    }

    void Buy(const OfferId& offerId) override {
        const metagame::Game game(_storage.Get());
        const Offer offer = Offers().Get(offerId);
        // Dropping and giving can fail, so both are tried before the payment. Whatever the pack
        // lists is checked, not only what this roll drops, so that an offer is sold or refused
        // whatever the dice say, as it is shown or not.
        _priceModel.RequireAffordable(game.Inventory(), offer.Price());
        _contentModel.RequireApplicable(game, Listed(offerId));
        // Rolled once and kept, so the items that passed through the drop are the very ones given
        // after the payment.
        const std::vector<ContentItem> items = GetContent(offerId);
        _priceModel.PayPrice(game.Inventory(), offer.Price());
        _contentModel.ApplyContent(game, items);
        // Marked before the save, so that the payment, the content and the acceptance are stored
        // together. IsAvailable relies on this mark to stop showing a starter pack that was
        // bought.
        Offers().Accept(offer.Id());
        _storage.Save();
    }

    std::vector<ContentItem> GetContent(const OfferId& offerId) const override {
        return ContentPack(_offerConfiguration.GetContentPack(offerId), _packConfiguration, _random)
            .DropContent();
    }

private:
    // Made afresh for each use over the stored offer set, so a change made through one instance is
    // seen by the next.
    OfferSet Offers() const { return {_storage.Get().OfferSet, _offerConfiguration, _clock}; }

    /// Every item that the offer's pack can drop.
    std::vector<ContentItem> Listed(const OfferId& offerId) const {
        return _packConfiguration.EveryItem(_offerConfiguration.GetContentPack(offerId));
    }

    IGameStateStorage& _storage;
    IContentModel& _contentModel;
    IPriceModel& _priceModel;
    IOfferConfiguration& _offerConfiguration;
    IContentPackConfiguration& _packConfiguration;
    IRandomService& _random;
    IDateTimeProvider& _clock;
};

class StarterPackOfferService final : public IStarterPackOfferService {
public:
    StarterPackOfferService(IGameStateStorage& storage, IStarterPackOfferConfiguration& starterPack,
                            IOfferConfiguration& offerConfiguration, IDateTimeProvider& clock,
                            IOfferService& offers)
        : _storage(storage), _starterPack(starterPack), _offerConfiguration(offerConfiguration),
          _clock(clock), _offers(offers) {}

    // Each condition hides the pack by itself: it was never activated, its time has run out, it
    // has been bought, or something in it can't be given. The first test must stay in front, since
    // the others read the offer.
    bool IsAvailable() const override {
        const std::optional<Offer> offer = Offers().Find(_starterPack.OfferId());
        return offer && offer->IsActive() && !Offers().IsAccepted(offer->Id()) &&
               _offers.CanGive(offer->Id());
    }

    Offer Get() const override { return Offers().Get(_starterPack.OfferId()); }

    void TryActivate() override {
        // The level itself counts as reached: with a required level of 5, level 4 returns here and
        // level 5 goes on.
        if (_storage.Get().CampaignProgress.CurrentLevel < _starterPack.AvailableOnLevel()) {
            return;
        }
        const TimeSpan duration = TimeSpan::FromHours(_starterPack.AvailableDurationHours());
        // The result of Add tells whether the set changed. When the offer is already there,
        // nothing is saved, and repeated calls don't restart its time.
        if (Offers().Add(
                Offer::Start(_starterPack.OfferId(), duration, _offerConfiguration, _clock))) {
            _storage.Save();
        }
    }

    void SetOfferShown() override {
        // Get returns the offer by value, so the mark is kept only because the Offer writes
        // through to the stored set. It throws when the pack has not been activated.
        Get().MarkForciblyShown();
        _storage.Save();
    }

private:
    OfferSet Offers() const { return {_storage.Get().OfferSet, _offerConfiguration, _clock}; }

    IGameStateStorage& _storage;
    IStarterPackOfferConfiguration& _starterPack;
    IOfferConfiguration& _offerConfiguration;
    IDateTimeProvider& _clock;
    IOfferService& _offers;
};

class ShopService final : public IShopService {
public:
    ShopService(IGameStateStorage& storage, IShopConfiguration& shop,
                IShopProductConfiguration& productConfiguration,
                IOfferConfiguration& offerConfiguration, IDateTimeProvider& clock,
                IOfferService& offerService)
        : _storage(storage), _shop(shop), _productConfiguration(productConfiguration),
          _offerConfiguration(offerConfiguration), _clock(clock), _offerService(offerService) {}

    // Keeps the order of the configuration and leaves out products whose pack can't be given in
    // full. Whether the player can afford a product is not asked, so one that is too expensive is
    // still listed.
    std::vector<ShopProduct> GetProducts() const override {
        const OfferSet offers(_storage.Get().OfferSet, _offerConfiguration, _clock);
        std::vector<ShopProduct> products;
        for (const OfferId& id : _shop.GetAllProducts()) {
            const Offer offer = offers.Get(id);
            if (_offerService.CanGive(id)) {
                products.emplace_back(offer, _productConfiguration);
            }
        }
        return products;
    }

private:
    IGameStateStorage& _storage;
    IShopConfiguration& _shop;
    IShopProductConfiguration& _productConfiguration;
    IOfferConfiguration& _offerConfiguration;
    IDateTimeProvider& _clock;
    IOfferService& _offerService;
};

} // namespace

void BindOfferServices(Container& container) {
    container.Bind<IOfferService, OfferService>();
    container.Bind<IStarterPackOfferService, StarterPackOfferService>();
    container.Bind<IShopService, ShopService>();
}

} // namespace korvath
