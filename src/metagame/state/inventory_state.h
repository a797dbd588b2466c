#pragma once

#include "metagame/core/content.h"

#include <deque>

namespace korvath {

/// The lists have at most one entry for each id. Entries never move, so they can be listened to.
struct InventoryState {
    korvath::Cash Cash;
    HeroToken HeroTokens;
    AdToken AdTokens;
    std::deque<korvath::CharacterShards> CharacterShards;
    std::deque<ChestSet> Chests;
    std::deque<korvath::CharacterParts> CharacterParts;
};

struct NotConsumedContentState {
    std::vector<ChestDropResult> ChestDropResults; ///< In the order the chests were opened.
};

} // namespace korvath
