#pragma once

namespace korvath {

class IConfigProviderService;
class IMusicManager;
struct MainThemesSettings;

/// The theme, and its volume at each point of the game.
class GameMusic {
public:
    GameMusic(IMusicManager& musicManager, IConfigProviderService& configs)
        : _musicManager(musicManager), _configs(configs) {}

    void PlayTheme() const;
    /// Turns it down at once.
    void EnterLobby() const;
    /// These two turn it up, and down, gradually.
    void BeginBattle() const;
    void EndBattle() const;

private:
    const MainThemesSettings& Settings() const;

    IMusicManager& _musicManager;
    IConfigProviderService& _configs;
};

} // namespace korvath
