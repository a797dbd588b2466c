#pragma once

#include "engine/core/handle.h"
#include "metagame/state/game_state.h"

namespace korvath {

class IDataSerializer;
class IDeviceIdProvider;

/// Holds the one live saved game, and keeps it in the encrypted preferences.
class IGameStateStorage : public virtual Tracked {
public:
    virtual bool IsStateExists() = 0;
    /// Loads it at the first call. The reference stays valid for as long as the storage lives.
    /// Throws InvalidOperationError when there is none, and SerializationError when it is
    /// unreadable, empty, or a document that holds no game.
    virtual GameState& Get() = 0;
    /// Writes the live game.
    virtual void Save() = 0;
    /// Makes `gameState` the live game, and writes it.
    virtual void Save(std::shared_ptr<GameState> gameState) = 0;
};

class GameStateStorage final : public IGameStateStorage {
public:
    GameStateStorage(IDataSerializer& dataSerializer, IDeviceIdProvider& deviceIdProvider)
        : _serializer(dataSerializer), _deviceIdProvider(deviceIdProvider) {}

    bool IsStateExists() override;
    GameState& Get() override;
    void Save() override;
    void Save(std::shared_ptr<GameState> gameState) override;

private:
    std::string StorageKey() const;

    IDataSerializer& _serializer;
    IDeviceIdProvider& _deviceIdProvider;
    std::shared_ptr<GameState> _state;
    /// Entities may still look at these.
    std::vector<std::shared_ptr<GameState>> _replaced;
};

} // namespace korvath
