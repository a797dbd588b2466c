#pragma once

#include "metagame/core/ids.h"
#include "metagame/core/stat.h"

#include <optional>
#include <vector>

namespace korvath {

class IPrice;
struct CharacterUnlockSequenceState;

/// The playable characters. One that is unknown or hidden is a ConfigurationException.
class ICharacterConfiguration {
public:
    virtual ~ICharacterConfiguration() = default;

    virtual int GetMaxLevel(const CharacterId& characterId) const = 0;
    virtual float GetBaseDamage(const CharacterId& characterId) const = 0;
    virtual const IPrice& GetLevelUpPrice(const CharacterId& characterId,
                                          int currentLevel) const = 0;
    virtual const std::vector<Stat>& GetStats(const CharacterId& characterId, int level) const = 0;
    virtual bool IsExists(const CharacterId& characterId) const = 0;
    virtual std::vector<CharacterId> GetAllCharacters() const = 0;

    /// The same table, in which a hidden character is found too: for the characters that a player
    /// holds already, which hiding does not take away. Shops, rewards and factories never ask it.
    virtual const ICharacterConfiguration& Held() const = 0;
};

/// Gives fresh copies of the orders in which characters are unlocked, for a saved game to keep.
class ICharacterUnlockConfiguration {
public:
    virtual ~ICharacterUnlockConfiguration() = default;

    virtual CharacterUnlockSequenceState GetDefaultUnlockSequence() const = 0;
    virtual std::optional<CharacterUnlockSequenceState>
    TryGetUnlockSequence(const std::string& sequenceId) const = 0;
};

class IDefaultCharacterSkinSetConfiguration {
public:
    virtual ~IDefaultCharacterSkinSetConfiguration() = default;

    virtual CharacterSkinId GetDefaultCharacterSkin(const CharacterId& characterId) const = 0;
};

} // namespace korvath
