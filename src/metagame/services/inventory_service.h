#pragma once

#include "engine/core/handle.h"
#include "metagame/core/prices.h"

#include <deque>

namespace korvath {

class Container;

/// The player's resources. What it returns is live and can be listened to; additions are saved.
class IInventoryService : public virtual Tracked {
public:
    virtual const Cash& GetCash() const = 0;
    virtual void AddCash(const Cash& cash) = 0;
    virtual const HeroToken& GetHeroTokens() const = 0;
    virtual const CharacterShards& GetCharacterShards(const CharacterId& characterId) const = 0;
    virtual const CharacterParts& GetCharacterParts(const CharacterId& characterId) const = 0;
    virtual void AddCharacterParts(const CharacterParts& characterParts) = 0;
    virtual const std::deque<ChestSet>& GetChests() const = 0;
    virtual int GetResourceAmount(const IResource& resourceIdentity) const = 0;
};

class IPriceService : public virtual Tracked {
public:
    virtual bool CanPay(const IPrice& price) const = 0;
};

/// The cash figure on screen. It drops at once when cash is spent, but rises only when it is told
/// to, so that it can wait for the flying coins.
class IInventoryDecorator : public virtual Tracked {
public:
    virtual const ReactiveProperty<int>& Cash() const = 0;
    virtual void AddCash(int amount) = 0;
    /// Catches up with the real amount.
    virtual void Reset() = 0;
};

void BindInventoryServices(Container& container);

} // namespace korvath
