/*
 * Searches and empties the saved list of chest drops in place, and renames the player. One chest
 * id can match several results, so single items are looked for across them, while taking
 * everything empties just the first match.
 */
#include "metagame/entities/game.h"

#include "metagame/core/assert_utils.h"

namespace korvath {

// Returns copies, so changing them leaves the waiting drops as they are.
std::vector<ChestDropResult> NotConsumedContent::GetChestDropResults(const ChestId& chestId) const {
    AssertUtils::NotEmpty(chestId, "chestId");
    std::vector<ChestDropResult> results = *_results;
    std::erase_if(results,
                  [&](const ChestDropResult& result) { return result.ChestId != chestId; });
    return results;
}

ChestDropResult* NotConsumedContent::FindChestDropResult(const ChestId& chestId,
                                                         std::string_view itemId) const {
    for (ChestDropResult& result : *_results) {
        if (result.ChestId == chestId &&
            std::ranges::count(result.DropItems, itemId, &ChestDropItem::Id) > 0) {
            return &result;
        }
    }
    return nullptr;
}

bool NotConsumedContent::CanTakeChestDropItem(const ChestId& chestId,
                                              std::string_view itemId) const {
    AssertUtils::NotEmpty(chestId, "chestId");
    return FindChestDropResult(chestId, itemId) != nullptr;
}

ChestDropItem NotConsumedContent::TakeChestDropItem(const ChestId& chestId,
                                                    std::string_view itemId) const {
    if (!CanTakeChestDropItem(chestId, itemId)) {
        throw InvalidOperationError(
            fmt::format("Can't take chest drop item {} from chest {}", itemId, chestId.ToString()));
    }
    // Can't be null after the check above. If two results of this chest hold the item, the earlier
    // one gives it.
    ChestDropResult* result = FindChestDropResult(chestId, itemId);
    ChestDropItem item = *result->TakeDropItem(itemId);
    if (result->IsEmpty()) {
        // An emptied result left in the list would be the first match for TakeAllChestDropItems,
        // hiding later ones that still have items. The pointer minus the start of the data gives
        // its index.
        _results->erase(_results->begin() + (result - _results->data()));
    }
    return item;
}

std::vector<ChestDropItem> NotConsumedContent::TakeAllChestDropItems(const ChestId& chestId) const {
    AssertUtils::NotEmpty(chestId, "chestId");
    const auto result = std::ranges::find(*_results, chestId, &ChestDropResult::ChestId);
    if (result == _results->end()) {
        return {};
    }
    // Taken out before the erase, which destroys the result and invalidates the iterator.
    std::vector<ChestDropItem> items = result->TakeAllDropItems();
    _results->erase(result);
    return items;
}

void metagame::Player::ChangeNickname(std::string nickname) const {
    // Checked before the move, so a refused name leaves the saved one in place.
    AssertUtils::NotEmpty(nickname, "nickname");
    _state->Nickname = std::move(nickname);
}

} // namespace korvath
