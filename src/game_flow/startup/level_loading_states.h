/*
 * Declares the two states between the game scene and the building of the level: LoadLevelState
 * enters LoginGameState once its scene is there, and LoginGameState enters BuildGameState once its
 * popups are done.
 */
#pragma once

#include "engine/tasks/task.h"
#include "game_flow/abstract_game_state.h"

namespace korvath {

class GameMusic;
class ICameraManager;
class ICurrentLevelService;
class ISoundsManager;
class ITriggerableActionsQueueController;
class IWebSpawner;
class SceneLoader;

/// Starts the music and loads the scene of the current level.
class LoadLevelState final : public MarkedState {
public:
    LoadLevelState(GameStateMachine& machine, SceneLoader& sceneLoader,
                   ICurrentLevelService& currentLevel, ICameraManager& cameras,
                   IWebSpawner& webSpawner, ISoundsManager& sounds, GameMusic& music)
        : MarkedState(machine), _sceneLoader(sceneLoader), _currentLevel(currentLevel),
          _cameras(cameras), _webSpawner(webSpawner), _sounds(sounds), _music(music) {}

private:
    void Run() override;
    void LevelSceneLoaded();

    // These are references to services owned elsewhere, which must outlive the state.
    SceneLoader& _sceneLoader;
    ICurrentLevelService& _currentLevel;
    ICameraManager& _cameras;
    IWebSpawner& _webSpawner;
    ISoundsManager& _sounds;
    GameMusic& _music;
};

/// Shows the popups that must be answered before the first level.
class LoginGameState final : public MarkedState {
public:
    LoginGameState(ITriggerableActionsQueueController& popups, GameStateMachine& machine)
        : MarkedState(machine), _popups(popups) {}

private:
    // The task is not awaited here: Run returns while popups are still open, and LogIn itself
    // enters the next state when they are done.
    void Run() override { LogIn(); }
    Task<> LogIn();

    ITriggerableActionsQueueController& _popups;
};

} // namespace korvath
