#pragma once

#include "engine/core/handle.h"
#include "metagame/entities/character.h"
#include "metagame/entities/character_unlock.h"

namespace korvath {

class Container;

class ICharacterProvider : public virtual Tracked {
public:
    /// The one that the player holds, or else one at level 0.
    virtual Character Get(const CharacterId& characterId) const = 0;
    /// Those that are owned; lent ones are left out.
    virtual std::vector<Character> GetObtained() const = 0;
    /// In the configuration's order.
    virtual std::vector<Character> GetAll() const = 0;
};

class ICharacterUnlockProvider : public virtual Tracked {
public:
    virtual CharacterUnlock Get() const = 0;
};

/// Every change is saved. One that cannot be made throws InvalidOperationError and changes nothing.
/// LevelUp, Obtain and UnlockNext then fire CharacterUpgradedSignal.
class ICharacterService : public virtual Tracked {
public:
    virtual bool CanSelect(const CharacterId& characterId) const = 0;
    virtual void Select(const CharacterId& characterId) = 0;
    virtual std::optional<Character> GetSelected() const = 0;

    virtual bool CanLevelUp(const CharacterId& characterId) const = 0;
    virtual void LevelUp(const CharacterId& characterId) = 0;
    /// Buying a character at its level-0 price.
    virtual bool CanObtain(const CharacterId& characterId) const = 0;
    virtual void Obtain(const CharacterId& characterId) = 0;

    /// Hiring the next character of the sequence for its parts.
    virtual bool CanUnlockNext() const = 0;
    virtual void UnlockNext() = 0;
    /// Adds a share of the parts that the next character needs, and returns them.
    virtual CharacterParts ApplyUnlockBoost() = 0;

    /// Ends every loan of a character.
    virtual void RemoveAllTemporary() = 0;
};

void BindCharacterServices(Container& container);

} // namespace korvath
