/*
 * Finds and makes entries in the saved inventory by matching a resource's identity against the
 * three currencies and the deques of shards, parts and chests. Two paths share that search:
 * AmountOf only reads, while EntryOf and the Get methods append a zero entry when nothing matches.
 * References handed out stay usable while entries are appended, because a std::deque does not move
 * its elements when it grows at an end.
 */
#include "metagame/entities/inventory.h"

#include <algorithm>

namespace korvath {
namespace {

template <class Kind>
Kind* Find(std::deque<Kind>& entries, const IResource& identity) {
    const auto found =
        std::ranges::find_if(entries, [&](const Kind& entry) { return entry.IsMatch(identity); });
    return found == entries.end() ? nullptr : &*found;
}

template <class Kind>
Kind& FindOrAdd(std::deque<Kind>& entries, const Kind& empty) {
    // The zero entry passed in serves as the search key and, when nothing matches, as the value
    // that is stored.
    Kind* entry = Find(entries, empty);
    return entry ? *entry : entries.emplace_back(empty);
}

template <class Kind>
std::optional<int> AmountIn(std::deque<Kind>& entries, const IResource& identity) {
    // Tells a kind this deque cannot hold (nullopt) from one it can hold but has no entry for (0),
    // so AmountOf knows whether to try the next deque.
    if (typeid(identity) != typeid(Kind)) {
        return std::nullopt;
    }
    const Kind* entry = Find(entries, identity);
    return entry ? entry->Amount() : 0;
}

} // namespace

CharacterShards& Inventory::GetCharacterShards(const CharacterId& characterId) const {
    return FindOrAdd(_state->CharacterShards, {characterId, 0});
}

CharacterParts& Inventory::GetCharacterParts(const CharacterId& characterId) const {
    return FindOrAdd(_state->CharacterParts, {characterId, 0});
}

ChestSet& Inventory::GetChests(const ChestId& chestId) const {
    return FindOrAdd(_state->Chests, {chestId, 0});
}

std::optional<int> Inventory::AmountOf(const IResource& identity) const {
    if (const Resource* currency = CurrencyOf(identity)) {
        return currency->Amount();
    }
    // The test is for a value being present, not for its being above zero: shards never collected
    // give 0 here and end the search.
    if (const std::optional<int> shards = AmountIn(_state->CharacterShards, identity)) {
        return shards;
    }
    if (const std::optional<int> parts = AmountIn(_state->CharacterParts, identity)) {
        return parts;
    }
    return AmountIn(_state->Chests, identity);
}

// Asking for an entry can add one to the saved state, so use AmountOf when only the amount is
// wanted.
Resource* Inventory::EntryOf(const IResource& identity) const {
    if (const auto* shards = dynamic_cast<const korvath::CharacterShards*>(&identity)) {
        return &GetCharacterShards(shards->CharacterId());
    }
    if (const auto* parts = dynamic_cast<const korvath::CharacterParts*>(&identity)) {
        return &GetCharacterParts(parts->CharacterId());
    }
    if (const auto* chests = dynamic_cast<const ChestSet*>(&identity)) {
        return &GetChests(chests->ChestId());
    }
    return CurrencyOf(identity);
}

// Null means "not a currency": AmountOf then goes on to the deques, and EntryOf passes the null to
// its caller.
Resource* Inventory::CurrencyOf(const IResource& identity) const {
    for (Resource* currency :
         std::initializer_list<Resource*>{&Cash(), &HeroTokens(), &AdTokens()}) {
        if (currency->IsMatch(identity)) {
            return currency;
        }
    }
    return nullptr;
}

} // namespace korvath
