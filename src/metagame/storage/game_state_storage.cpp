#include "metagame/storage/game_state_storage.h"

#include "metagame/core/assert_utils.h"
#include "metagame/serialization/data_serializer.h"
#include "metagame/storage/device_settings_provider.h"
#include "utility/storage/stored_preferences.h"

namespace korvath {

bool GameStateStorage::IsStateExists() {
    // Asked every frame; the key alone costs a deciphering of the device id.
    if (_state) {
        return true;
    }
    // One that cannot be deciphered exists too, or a new game would be written over it.
    const std::string key = StorageKey();
    return EncryptedPreferences::HasKey(key) &&
           !EncryptedPreferences::GetString(key, "unreadable").empty();
}

GameState& GameStateStorage::Get() {
    if (!IsStateExists()) {
        throw InvalidOperationError("The game state does not exists. You must save it first");
    }
    if (!_state) {
        _state = _serializer.Deserialize<GameState>(EncryptedPreferences::GetString(StorageKey()));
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
