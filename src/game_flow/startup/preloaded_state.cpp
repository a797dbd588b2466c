/*
 * Turns the opened save into a running game in a fixed order: load and check the save, initialize
 * what depends on it, then wait for the loading bar. From there a chain of callbacks leads through
 * the fade and the game scene to LoadLevelState.
 */
#include "game_flow/startup/preloaded_state.h"

#include "cheats/contracts/cheat_contracts.h"
#include "game_flow/startup/level_loading_states.h"
#include "game_flow/startup/saved_game_checks.h"
#include "game_flow/startup/saved_game_loader.h"
#include "services/sdk/reporting_sdks.h"
#include "services/timing/running_time_logger.h"
#include "ui/contracts/game_flow_contracts.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/system/fade_popup.h"
#include "ui/views/system/loading_popup.h"
#include "utility/configuration/config_provider_service.h"
#include "utility/state_machine/need_initialize.h"

namespace korvath {

void PreloadedState::Run() {
    // The check runs inside the same guard as the load, so a failure in either ends here, before
    // any component sees the state.
    if (!OpenSaveOrQuit([this] {
            _savedGame.Load();
            RefuseWhatNamesNothing(_container);
        })) {
        return;
    }
    InitializeComponents();
    AddCheatOptions();
    _disposables +=
        _windows.GetPopup<LoadingPopupViewModel>()->IsLoaded.Subscribe([this](bool isLoaded) {
            if (isLoaded) {
                OnLoadingFinished();
            }
        });
}

void PreloadedState::Exit() {
    MarkedState::Exit();
    // Dropping the subscription keeps a later change of IsLoaded from starting the scene load
    // again.
    _disposables.Clear();
}

void PreloadedState::InitializeComponents() {
    for (INeedInitialize* component : _container.ResolveAll<INeedInitialize>()) {
        component->Initialize();
    }
}

void PreloadedState::AddCheatOptions() {
    // The panel is optional; without one the cheat options are not even resolved.
    if (IDebugOptionsPanel* panel = _container.TryResolve<IDebugOptionsPanel>()) {
        for (ICheatOptions* options : _container.ResolveAll<ICheatOptions>()) {
            panel->AddOptionContainer(*options);
        }
    }
}

void PreloadedState::OnLoadingFinished() {
    RunningTimeLogger::WriteEvent("LoadingPopup.IsLoaded");
    _crashReporting.MarkLaunchCompleted();
    // The scene is loaded only after the fade has been shown, so the change happens behind it.
    _windows.GetPopup<FadePopupViewModel>()->Show.Execute(Then(&PreloadedState::LoadGameScene));
}

void PreloadedState::LoadGameScene() {
    _sceneLoader.Load(stateMachine.Configs().Require<GameLoadSettings>().gameScene.scene,
                      Then(&PreloadedState::GameSceneLoaded));
}

void PreloadedState::GameSceneLoaded() {
    RunningTimeLogger::WriteEvent("GameScene.Loaded");
    stateMachine.Enter<LoadLevelState>();
}

} // namespace korvath
