#pragma once

#include "game_flow/abstract_game_state.h"

namespace korvath {

class ICrashReportingSdk;
class IWindowProvider;
class SavedGameLoader;
class SceneLoader;

/// Opens the saved game and initializes all that needs it, then waits for the loading screen's bar
/// and loads the game scene. The game quits with a failure if the save cannot be opened.
class PreloadedState final : public MarkedState {
public:
    PreloadedState(GameStateMachine& machine, SceneLoader& sceneLoader, SavedGameLoader& savedGame,
                   Container& container, IWindowProvider& windows,
                   ICrashReportingSdk& crashReporting)
        : MarkedState(machine), _sceneLoader(sceneLoader), _savedGame(savedGame),
          _container(container), _windows(windows), _crashReporting(crashReporting) {}

    void Exit() override;

private:
    void Run() override;
    void InitializeComponents();
    void AddCheatOptions();
    void OnLoadingFinished();
    void LoadGameScene();
    void GameSceneLoaded();

    SceneLoader& _sceneLoader;
    SavedGameLoader& _savedGame;
    Container& _container;
    IWindowProvider& _windows;
    ICrashReportingSdk& _crashReporting;
    Subscriptions _disposables;
};

} // namespace korvath
