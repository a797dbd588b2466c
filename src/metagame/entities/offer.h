#pragma once

#include "metagame/entities/timer.h"
#include "metagame/state/has_state.h"
#include "metagame/state/timed_states.h"

#include <optional>

namespace korvath {

class IOfferConfiguration;
class IPrice;
class IShopProductConfiguration;

/// A content pack on sale. Copies share the record, and keep it alive.
class Offer final : public IHasState<OfferState> {
public:
    Offer(std::shared_ptr<OfferState> state, const IOfferConfiguration& offerConfiguration,
          const IDateTimeProvider& dateTimeProvider)
        : _state(std::move(state)), _configuration(&offerConfiguration),
          _timer(_state->Timer, dateTimeProvider) {}

    /// An offer with a record of its own, which runs from now.
    static Offer Start(OfferId id, TimeSpan duration, const IOfferConfiguration& offerConfiguration,
                       const IDateTimeProvider& dateTimeProvider);

    const OfferId& Id() const { return _state->Id; }
    const IPrice& Price() const;
    korvath::ContentPackId ContentPackId() const;
    bool IsActive() const { return _timer.IsStarted() && !IsExpired(); }
    bool IsExpired() const { return _timer.IsExpired(); }
    TimeSpan RemainingTime() const { return _timer.RemainingTime(); }
    bool IsForciblyShown() const { return _state->IsForciblyShown(); }
    void MarkForciblyShown() const { _state->SetIsForciblyShown(true); }

    OfferState& State() const override { return *_state; }
    const std::shared_ptr<OfferState>& SharedState() const { return _state; }

private:
    std::shared_ptr<OfferState> _state;
    const IOfferConfiguration* _configuration;
    metagame::Timer _timer;
};

/// The offers that exist for this player: the constant ones and those that have been activated.
class OfferSet {
public:
    OfferSet(OfferSetState& state, const IOfferConfiguration& offerConfiguration,
             const IDateTimeProvider& dateTimeProvider)
        : _state(state), _configuration(offerConfiguration), _clock(dateTimeProvider) {}

    std::optional<Offer> Find(const OfferId& offerId) const;
    bool HasOffer(const OfferId& offerId) const { return Find(offerId).has_value(); }
    /// Throws InvalidOperationError when there is none.
    Offer Get(const OfferId& offerId) const;
    /// False, and no change, when it exists already.
    bool Add(const Offer& offer) const;
    /// Logs that it was bought. Does nothing for an offer that does not exist.
    void Accept(const OfferId& offerId) const;
    bool IsAccepted(const OfferId& offerId) const;

private:
    OfferSetState::LogEntry* FindLogEntry(const OfferId& offerId) const;

    OfferSetState& _state;
    const IOfferConfiguration& _configuration;
    const IDateTimeProvider& _clock;
};

/// An offer as the shop shows it.
class ShopProduct {
public:
    ShopProduct(Offer offer, const IShopProductConfiguration& configuration)
        : _offer(std::move(offer)), _configuration(&configuration) {}

    const korvath::OfferId& OfferId() const { return _offer.Id(); }
    const IPrice& Price() const { return _offer.Price(); }
    SpriteAssetId IconId() const;
    SpriteAssetId ContentPreviewId() const;

private:
    Offer _offer;
    const IShopProductConfiguration* _configuration;
};

} // namespace korvath
