#pragma once

#include "engine/core/handle.h"
#include "metagame/core/ids.h"

namespace korvath {

class Container;

/// Every few levels the game promotes the character that the player would be collecting by then.
/// Ask HasOffer or CanTryOffer first: without a promotion the rest throw InvalidOperationError.
class IPromoCharactersService : public virtual Tracked {
public:
    /// False too when its offer holds what can't be given.
    virtual bool HasOffer(int campaignLevel) const = 0;
    virtual OfferId GetOffer(int campaignLevel) const = 0;
    /// Ties the character to that level for good; no other level promotes it afterwards.
    virtual void ShowOffer(int campaignLevel) = 0;
    virtual CharacterId GetOfferCharacter(int campaignLevel) const = 0;
    virtual bool IsOfferCharacterHidden(int campaignLevel) const = 0;

    /// Whether the level about to be played has a promotion.
    virtual bool CanTryOffer() const = 0;
    /// Lends its character, with the skills of its offer.
    virtual void TryOffer() = 0;
};

void BindPromoCharactersService(Container& container);

} // namespace korvath
