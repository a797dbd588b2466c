#pragma once

#include <functional>

namespace korvath {

class ICharacterUnlockConfiguration;
class IDeviceSettingsProvider;
class IGameService;
class IGameStateStorage;
class IOfferService;
class ISkillService;
struct GameState;

/// If `open` throws, tells the player, asks the game to quit with a failure and returns false.
bool OpenSaveOrQuit(const std::function<void()>& open);

/// Reads the stored game, if there is one, before anything is written from it. One that cannot be
/// read is set aside like a damaged file and the copy saved before it read instead; with no copy
/// that can be, a new game starts. Either way the player is told. False, with the game asked to
/// quit, only when the preferences are held in memory and there is nothing to fall back on.
bool OpenSaveOrFallBack(IGameStateStorage& storage);

/// Makes the player's saved game ready to play: a new one, or the stored one brought up to this
/// version.
class SavedGameLoader {
public:
    SavedGameLoader(IGameService& gameService, IDeviceSettingsProvider& device,
                    IGameStateStorage& storage, ICharacterUnlockConfiguration& unlockConfiguration,
                    ISkillService& skills, IOfferService& offers)
        : _gameService(gameService), _device(device), _storage(storage),
          _unlockConfiguration(unlockConfiguration), _skills(skills), _offers(offers) {}

    /// Throws for a save that cannot be read or migrated, and then leaves it as it was.
    void Load();

private:
    void CreateNewGameData();
    void Migrate();
    void MigrateDataTo_Any_Version(GameState& state) const;
    /// Replaces the stored game with a new one, which keeps the purchases and is paid for the rest.
    void MigrateDataTo_v2_0_0(const GameState& old);
    static void MigrateDataTo_v2_4_0(GameState& state);

    IGameService& _gameService;
    IDeviceSettingsProvider& _device;
    IGameStateStorage& _storage;
    ICharacterUnlockConfiguration& _unlockConfiguration;
    ISkillService& _skills;
    IOfferService& _offers;
};

} // namespace korvath
