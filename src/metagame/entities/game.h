#pragma once

#include "metagame/entities/inventory.h"
#include "metagame/state/game_state.h"
#include "metagame/state/has_state.h"

namespace korvath {

/// The drops of opened chests that wait to be taken. Several of one kind of chest may wait at once.
class NotConsumedContent {
public:
    explicit NotConsumedContent(NotConsumedContentState& state)
        : _results(&state.ChestDropResults) {}

    void AddChestDropResult(ChestDropResult result) const {
        _results->push_back(std::move(result));
    }
    const std::vector<ChestDropResult>& GetAllChestDropResults() const { return *_results; }
    std::vector<ChestDropResult> GetChestDropResults(const ChestId& chestId) const;
    /// Null when no such item waits. Valid until the next change.
    ChestDropResult* FindChestDropResult(const ChestId& chestId, std::string_view itemId) const;
    bool CanTakeChestDropItem(const ChestId& chestId, std::string_view itemId) const;
    /// Throws InvalidOperationError when no such item waits.
    ChestDropItem TakeChestDropItem(const ChestId& chestId, std::string_view itemId) const;
    /// Those of the oldest result of that chest.
    std::vector<ChestDropItem> TakeAllChestDropItems(const ChestId& chestId) const;

private:
    std::vector<ChestDropResult>* _results;
};

namespace metagame {

/// A view of the whole saved game, to which content is applied.
class Game final : public IHasState<GameState> {
public:
    explicit Game(GameState& state) : _state(&state) {}

    korvath::Inventory Inventory() const { return korvath::Inventory(_state->Inventory); }
    korvath::NotConsumedContent NotConsumedContent() const {
        return korvath::NotConsumedContent(_state->NotConsumedContent);
    }
    GameState& State() const override { return *_state; }

private:
    GameState* _state;
};

class Player {
public:
    explicit Player(PlayerState& state) : _state(&state) {}

    const std::string& Nickname() const { return _state->Nickname; }
    const std::string& Country() const { return _state->Country; }
    /// The caller saves.
    void ChangeNickname(std::string nickname) const;

private:
    PlayerState* _state;
};

} // namespace metagame

} // namespace korvath
