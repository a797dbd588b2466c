#pragma once

#include "engine/core/handle.h"
#include "metagame/core/content.h"
#include "metagame/entities/offer.h"

namespace korvath {

class Container;

class IOfferService : public virtual Tracked {
public:
    /// It is open, its price can be paid and all it holds can be given.
    virtual bool CanBuy(const OfferId& offerId) const = 0;
    /// Whether everything its pack can drop could be given now. One that can't is neither shown
    /// nor sold: a character or a skill that the configuration hides is given to nobody.
    virtual bool CanGive(const OfferId& offerId) const = 0;
    /// Pays, gives the content and saves; or throws and takes nothing. An offer that has expired or
    /// has been bought before can still be bought.
    virtual void Buy(const OfferId& offerId) = 0;
    /// For showing. A pack that drops at random is rolled again when it is bought.
    virtual std::vector<ContentItem> GetContent(const OfferId& offerId) const = 0;
};

/// An offer that opens once, at a campaign level, for a limited time.
class IStarterPackOfferService : public virtual Tracked {
public:
    /// It is open, has not been bought, and all it holds can be given.
    virtual bool IsAvailable() const = 0;
    /// Throws InvalidOperationError before it has been activated.
    virtual Offer Get() const = 0;
    /// Opens it if its level has been reached and it never was open.
    virtual void TryActivate() = 0;
    virtual void SetOfferShown() = 0;
};

class IShopService : public virtual Tracked {
public:
    virtual std::vector<ShopProduct> GetProducts() const = 0;
};

void BindOfferServices(Container& container);

} // namespace korvath
