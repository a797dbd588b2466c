/*
 * Carries the game from a loaded scene into a fight, and from a running level back to a fresh
 * scene. BuildGameState makes the level and the hero and then enters GamePreparedState, which
 * starts the fight and goes on to GameLoopState. RequestNextLevelState covers the screen, clears
 * the level, loads the scene and enters BuildGameState, which closes the circle. The long steps
 * are routines, so each transition stands at the end of its chain and not in Run.
 */
#include "game_flow/states/lobby_states.h"

#include "engine/core/engine.h"
#include "game_flow/states/game_loop_state.h"
#include "game_flow/steps/game_music.h"
#include "game_flow/steps/level_starter.h"
#include "levels/game_factory.h"
#include "levels/spawning/spawn_point.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/services/character_service.h"
#include "metagame/services/skill_service.h"
#include "presentation/audio/audio_managers.h"
#include "presentation/cameras/camera_manager.h"
#include "services/analytics/analytics.h"
#include "services/notifications/notification_manager.h"
#include "services/platform/rate_us_service.h"
#include "services/timing/running_time_logger.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/system/fade_popup.h"
#include "units/unit.h"

namespace korvath {
namespace {

constexpr float LandingSeconds = 0.5f;

/// Outlives the states, which are made anew for each entry.
struct LobbyHistory {
    bool isFirstLoad = true;
};

} // namespace

void BuildGameState::Run() {
    _music.EnterLobby();
    // Run returns while the routine is still going; the state is left from the routine's last
    // line.
    _generateLevelContainer.Start(GenerateGameFactory());
}

void BuildGameState::Exit() {
    MarkedState::Exit();
    // As the navigator's current window, the cover is lifted by whichever window comes next.
    _navigator.Show<FadePopupViewModel>();
}

Routine BuildGameState::GenerateGameFactory() {
    // Each step needs the one before it. The hero who is turned and landed exists only after the
    // rebuild, and the brain's configuration comes from the level that was prepared.
    co_await _starter.RebuildLevelAndPlayer();
    co_await SetPlayerInitialRotation();
    _starter.ConfigureBrain();
    stateMachine.Enter<GamePreparedState>(_gameFactory);
}

Routine BuildGameState::SetPlayerInitialRotation() {
    const Handle<IUnit> player = _gameFactory.Player();
    _cameras.SetLobbyTarget(player->Transform());
    _cameras.SetCamera(CameraType::Lobby);
    // LandPlayer returns only when the hero stands on the ground, so the attribute below is not
    // applied to one still falling.
    co_await _starter.LandPlayer(LandingSeconds);
    player->Attributes().TryApply(attr::OnPillar);
}

void GamePreparedState::Run() {
    // The exchange reads the flag and clears it in one step: the first entry gets true and
    // reports, and later entries get false, although each has a new state object.
    if (std::exchange(Engine::Get<LobbyHistory>().isFirstLoad, false)) {
        ReportGameLoaded();
    }
    Analytics::Funnel(InternalStats::LobbyLoaded);
    _rateUs.TryShowRateUs();
    StartLevel();
}

void GamePreparedState::ReportGameLoaded() const {
    Analytics::GameLoaded();
    RunningTimeLogger::WriteEvent("GamePreparedState.FirstEnter");
    if (_features.ReportGameLoadedProfilingEvent()) {
        Analytics::GameLoadedProfiling();
    }
}

void GamePreparedState::StartLevel() {
    Analytics::LevelPlayTriggered();
    // The skills are renewed before the fight starts, so that the hero enters it with them.
    _starter.RefreshPlayerSkills();
    Analytics::Funnel(InternalStats::Play);
    _starter.StartFightWithMusic();
    GoTo<GameLoopState>();
}

void RequestNextLevelState::Run() {
    _sounds.StopAll();
    _skills.RemoveAllTemporary();
    _characters.RemoveAllTemporary();
    // The level is cleared only once the fade has finished showing, so the player does not see it
    // come apart.
    _windows.GetPopup<FadePopupViewModel>()->Show.Execute(
        Then(&RequestNextLevelState::HideScreens));
}

void RequestNextLevelState::HideScreens() {
    NotificationManager::Restart();
    _clearLevelContainer.Start(ClearRoutine());
}

Routine RequestNextLevelState::ClearRoutine() {
    // The old level must be gone before its spawn points are dropped and the scene is loaded; the
    // load then reports back to LevelLoaded.
    co_await Factory().ClearLevel();
    _spawnPoints.Clear();
    _sceneLoader.Load(_currentLevel.Current().Scene.scene,
                      Then(&RequestNextLevelState::LevelLoaded), true);
}

void RequestNextLevelState::LevelLoaded() {
    stateMachine.Enter<BuildGameState>();
}

} // namespace korvath
