#include "metagame/storage/game_state_storage.h"

#include "engine/reflection/json.h"
#include "metagame/core/assert_utils.h"
#include "metagame/serialization/data_serializer.h"
#include "metagame/storage/device_settings_provider.h"
#include "utility/storage/stored_preferences.h"

#include <algorithm>
#include <cctype>

namespace korvath {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    // Members are matched ignoring case, as the reader does.
    return std::ranges::equal(a, b,
                              [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

/// Throws a SerializationError unless the document, read already, names something of a game: one
/// that names nothing would be taken for a blank game that is then saved over the real one.
void CheckIsAGame(std::string_view text) {
    const Json document = Json::Parse(text);
    const auto isOfAGame = [](const Json::Member& member) {
        return std::ranges::any_of(TypeOf<GameState>().Members(), [&](const MemberInfo* known) {
            return SameName(member.first, known->name);
        });
    };
    if (!document.IsObject() || !std::ranges::any_of(document.Members(), isOfAGame)) {
        throw SerializationError("The saved game holds nothing of a game");
    }
}

} // namespace

bool GameStateStorage::IsStateExists() {
    // Asked every frame; the key alone costs a deciphering of the device id.
    if (_state) {
        return true;
    }
    // One that cannot be deciphered or is empty exists too, or a new game would be written over
    // it without a word; reading it then fails.
    return EncryptedPreferences::HasKey(StorageKey());
}

GameState& GameStateStorage::Get() {
    if (!IsStateExists()) {
        throw InvalidOperationError("The game state does not exists. You must save it first");
    }
    if (!_state) {
        const std::string text = EncryptedPreferences::GetString(StorageKey());
        auto state = _serializer.Deserialize<GameState>(text);
        CheckIsAGame(text);
        _state = std::move(state);
        _state->CampaignStats.LevelInSession = 0;
    }
    return *_state;
}

void GameStateStorage::Save() {
    EncryptedPreferences::SetString(StorageKey(), _serializer.Serialize(Get()));
}

void GameStateStorage::Save(std::shared_ptr<GameState> gameState) {
    AssertUtils::NotNull(gameState, "gameState");
    if (_state && _state != gameState) {
        _replaced.push_back(_state);
    }
    _state = std::move(gameState);
    Save();
}

std::string GameStateStorage::StorageKey() const {
    return "GameState_" + _deviceIdProvider.Get();
}

} // namespace korvath
