/*
 * Declares the three states between one level and the next. They share no data directly: what one
 * prepares, the next finds in services such as the game factory and LevelStarter. BuildGameState
 * and RequestNextLevelState each hold a container for a routine that runs over several frames,
 * while GamePreparedState does its work within a single call of Run.
 */
#pragma once

#include "game_flow/abstract_game_state.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class GameMusic;
class ICameraManager;
class ICharacterService;
class ICurrentLevelService;
class IGameFeaturesConfiguration;
class IRateUsService;
class ISkillService;
class ISoundsManager;
class ISpawnPointsStorage;
class IUINavigator;
class IWindowProvider;
class LevelStarter;
class SceneLoader;

/// Builds the level and the hero in a freshly loaded scene, and lets the hero land on its perch.
class BuildGameState final : public MarkedState {
public:
    BuildGameState(GameStateMachine& machine, IUINavigator& navigator, IGameFactory& gameFactory,
                   ICameraManager& cameras, LevelStarter& starter, GameMusic& music)
        : MarkedState(machine), _navigator(navigator), _gameFactory(gameFactory), _cameras(cameras),
          _starter(starter), _music(music) {}

    void Exit() override;

private:
    void Run() override;
    // The whole of the building, from the level to the entry of GamePreparedState. It awaits
    // SetPlayerInitialRotation as one of its steps.
    Routine GenerateGameFactory();
    // Needs the hero to exist. It aims the lobby camera at him before switching to it, then waits
    // for his landing.
    Routine SetPlayerInitialRotation();

    IUINavigator& _navigator;
    IGameFactory& _gameFactory;
    ICameraManager& _cameras;
    LevelStarter& _starter;
    GameMusic& _music;
    // Holds the routine that Run starts, which goes on after Run has returned.
    CoroutineContainer _generateLevelContainer;
};

/// The lobby. Nobody waits in it: the level starts by itself.
class GamePreparedState final : public LevelState {
public:
    GamePreparedState(GameStateMachine& machine, IRateUsService& rateUs,
                      IGameFeaturesConfiguration& features, LevelStarter& starter)
        : LevelState(machine), _rateUs(rateUs), _features(features), _starter(starter) {}

private:
    void Run() override;
    // Called on the first entry since the program started, and not on later returns to the lobby.
    void ReportGameLoaded() const;
    // Ends by leaving the state, so nothing may be added after its last step that counts on the
    // lobby still being current.
    void StartLevel();

    IRateUsService& _rateUs;
    IGameFeaturesConfiguration& _features;
    LevelStarter& _starter;
};

/// Leaves the running level for the lobby, by way of loading its scene afresh.
class RequestNextLevelState final : public LevelState {
public:
    RequestNextLevelState(GameStateMachine& machine, SceneLoader& sceneLoader,
                          ICurrentLevelService& currentLevel, ISkillService& skills,
                          ISpawnPointsStorage& spawnPoints, ICharacterService& characters,
                          IWindowProvider& windows, ISoundsManager& sounds)
        : LevelState(machine), _sceneLoader(sceneLoader), _currentLevel(currentLevel),
          _skills(skills), _spawnPoints(spawnPoints), _characters(characters), _windows(windows),
          _sounds(sounds) {}

private:
    void Run() override;
    // Called back when the fade has finished showing.
    void HideScreens();
    // Clears the level and the spawn points, in that order, then asks for the scene of the current
    // level.
    Routine ClearRoutine();
    // Called back when the scene has loaded; building starts here, since the new units need the
    // new scene.
    void LevelLoaded();

    SceneLoader& _sceneLoader;
    ICurrentLevelService& _currentLevel;
    ISkillService& _skills;
    ISpawnPointsStorage& _spawnPoints;
    ICharacterService& _characters;
    IWindowProvider& _windows;
    ISoundsManager& _sounds;
    CoroutineContainer _clearLevelContainer;
};

} // namespace korvath
