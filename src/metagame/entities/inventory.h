#pragma once

#include "metagame/state/inventory_state.h"

namespace korvath {

/// The player's wallet: a view of the saved inventory. It checks nothing and never saves; spend
/// through IResourceModel. What it returns is live, and can be listened to.
class Inventory {
public:
    explicit Inventory(InventoryState& state) : _state(&state) {}

    korvath::Cash& Cash() const { return _state->Cash; }
    HeroToken& HeroTokens() const { return _state->HeroTokens; }
    AdToken& AdTokens() const { return _state->AdTokens; }
    const std::deque<korvath::CharacterShards>& CharacterShards() const {
        return _state->CharacterShards;
    }
    const std::deque<korvath::CharacterParts>& CharacterParts() const {
        return _state->CharacterParts;
    }
    const std::deque<ChestSet>& Chests() const { return _state->Chests; }

    // These make an empty entry when there is none yet.
    korvath::CharacterShards& GetCharacterShards(const CharacterId& characterId) const;
    korvath::CharacterParts& GetCharacterParts(const CharacterId& characterId) const;
    ChestSet& GetChests(const ChestId& chestId) const;

    void AddCharacterShards(const korvath::CharacterShards& shards) const {
        GetCharacterShards(shards.CharacterId()).Add(shards);
    }
    void AddCharacterParts(const korvath::CharacterParts& parts) const {
        GetCharacterParts(parts.CharacterId()).Add(parts);
    }
    void AddChests(const ChestSet& chests) const { GetChests(chests.ChestId()).Add(chests); }
    void TakeCharacterShards(const korvath::CharacterShards& shards) const {
        GetCharacterShards(shards.CharacterId()).Subtract(shards);
    }
    void TakeCharacterParts(const korvath::CharacterParts& parts) const {
        GetCharacterParts(parts.CharacterId()).Subtract(parts);
    }
    void TakeChests(const ChestSet& chests) const { GetChests(chests.ChestId()).Subtract(chests); }

    /// What is held of whatever matches `identity`, without making an entry. Nothing for a kind
    /// that an inventory cannot hold.
    std::optional<int> AmountOf(const IResource& identity) const;
    /// The entry that matches `identity`, made if need be. Null for such a kind.
    Resource* EntryOf(const IResource& identity) const;

private:
    Resource* CurrencyOf(const IResource& identity) const;

    InventoryState* _state;
};

} // namespace korvath
