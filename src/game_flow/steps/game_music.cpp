/*
 * Plays the main theme and moves its volume between a lobby level and a battle level, both read
 * from the configuration at each call; changing the volume does not start the theme, which
 * PlayTheme does.
 */
#include "game_flow/steps/game_music.h"

#include "game_flow/configuration/flow_settings.h"
#include "presentation/audio/audio_managers.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

void GameMusic::PlayTheme() const {
    _musicManager.Play(Settings().MainTheme);
}

void GameMusic::EnterLobby() const {
    // A fixed short time, where the two battle changes take theirs from the settings.
    constexpr float SwitchSeconds = 0.2f;
    _musicManager.SetVolume(Settings().LobbyVolume, SwitchSeconds);
}

void GameMusic::BeginBattle() const {
    _musicManager.SetVolume(Settings().BattleVolume, Settings().SwitchVolumeDuration);
}

void GameMusic::EndBattle() const {
    _musicManager.SetVolume(Settings().LobbyVolume, Settings().SwitchVolumeDuration);
}

const MainThemesSettings& GameMusic::Settings() const {
    return _configs.Require<MainThemesSettings>();
}

} // namespace korvath
