/*
 * Builds offers over shared records and keeps the player's set of them, with a log of those
 * accepted. Find is the centre: HasOffer, Get, Add and Accept go through it, so they treat
 * constant and activated offers alike. Time left comes from the timer inside each record, and
 * prices and pictures are looked up by offer id when asked for.
 */
#include "metagame/entities/offer.h"

#include "metagame/configuration/offer_configuration.h"
#include "metagame/core/assert_utils.h"

namespace korvath {

Offer Offer::Start(OfferId id, TimeSpan duration, const IOfferConfiguration& offerConfiguration,
                   const IDateTimeProvider& dateTimeProvider) {
    Offer offer(std::make_shared<OfferState>(OfferState{std::move(id), {}}), offerConfiguration,
                dateTimeProvider);
    offer._timer.Start(duration);
    return offer;
}

const IPrice& Offer::Price() const {
    return _configuration->GetPrice(Id());
}

ContentPackId Offer::ContentPackId() const {
    return _configuration->GetContentPack(Id());
}

std::optional<Offer> OfferSet::Find(const OfferId& offerId) const {
    // A constant offer has no entry in _state.Offers. Each call makes a new record whose 36500
    // days start now, so what is written to one result is not seen in the next.
    if (_configuration.IsConstant(offerId)) {
        const TimeSpan century = TimeSpan::FromDays(36500);
        return Offer::Start(offerId, century, _configuration, _clock);
    }
    const auto found = std::ranges::find(_state.Offers, offerId, &OfferState::Id);
    if (found == _state.Offers.end()) {
        return std::nullopt;
    }
    return Offer(*found, _configuration, _clock);
}

Offer OfferSet::Get(const OfferId& offerId) const {
    if (const std::optional<Offer> offer = Find(offerId)) {
        return *offer;
    }
    throw InvalidOperationError(fmt::format("Can't find offer with id {}", offerId.ToString()));
}

bool OfferSet::Add(const Offer& offer) const {
    // This also refuses constant offers, and expired ones that are still in the list.
    if (HasOffer(offer.Id())) {
        return false;
    }
    // Stores the record itself, not a copy, so later changes through the caller's offer reach the
    // saved set.
    _state.Offers.push_back(offer.SharedState());
    return true;
}

void OfferSet::Accept(const OfferId& offerId) const {
    if (!HasOffer(offerId)) {
        return;
    }
    // A first acceptance logs a count of 1, a second makes it 2 and replaces the time with the
    // latest.
    if (OfferSetState::LogEntry* entry = FindLogEntry(offerId)) {
        *entry = {entry->Count + 1, _clock.UtcNow()};
    } else {
        _state.AcceptLog.push_back({offerId, {1, _clock.UtcNow()}});
    }
}

bool OfferSet::IsAccepted(const OfferId& offerId) const {
    AssertUtils::NotEmpty(offerId, "offerId");
    return FindLogEntry(offerId) != nullptr;
}

OfferSetState::LogEntry* OfferSet::FindLogEntry(const OfferId& offerId) const {
    for (auto& [id, entry] : _state.AcceptLog) {
        if (id == offerId) {
            return &entry;
        }
    }
    return nullptr;
}

SpriteAssetId ShopProduct::IconId() const {
    return _configuration->GetIconId(OfferId());
}

SpriteAssetId ShopProduct::ContentPreviewId() const {
    return _configuration->GetContentPreviewId(OfferId());
}

} // namespace korvath
