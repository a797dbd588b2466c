/*
 * Resets what the last level left behind, loads the level's scene and then lets the login popups
 * run, entering the next state only when each wait is over.
 */
#include "game_flow/startup/level_loading_states.h"

#include "features/start_up_popups/triggerable_actions_queue.h"
#include "game_flow/states/lobby_states.h"
#include "game_flow/steps/game_music.h"
#include "levels/generation/level.h"
#include "presentation/audio/audio_managers.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/web_strands/web_spawner.h"
#include "services/timing/running_time_logger.h"

namespace korvath {

void LoadLevelState::Run() {
    _webSpawner.ClearAll();
    _cameras.SetCamera(CameraType::Lobby);
    _sounds.StopAll();
    _music.PlayTheme();
    _music.EnterLobby();
    // The state is left from the callback, so nothing placed after this call may count on the new
    // scene.
    _sceneLoader.Load(_currentLevel.Current().Scene.scene, Then(&LoadLevelState::LevelSceneLoaded));
}

void LoadLevelState::LevelSceneLoaded() {
    RunningTimeLogger::WriteEvent("LevelScene.Loaded");
    stateMachine.Enter<LoginGameState>();
}

Task<> LoginGameState::LogIn() {
    co_await _popups.Trigger(TriggerableActionTriggerType::Login);
    stateMachine.Enter<BuildGameState>();
}

} // namespace korvath
