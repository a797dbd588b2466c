#pragma once

#include "engine/core/math.h"
#include "game_flow/abstract_game_state.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class ICameraManager;
class ISpawnPointsProvider;
class IWebHandlesProvider;
class IWindowProvider;
class LevelStarter;

/// Behind the fade, builds the level and the hero anew in the same scene, and puts the hero on a
/// perch that overlooks the fight.
class RestartLevelState final : public LevelState {
public:
    static constexpr float SpawnHeightRadius = 30.0f;

    RestartLevelState(GameStateMachine& machine, IWindowProvider& windows,
                      IWebHandlesProvider& webHandles, ISpawnPointsProvider& spawnPoints,
                      ICameraManager& cameras, LevelStarter& starter)
        : LevelState(machine), _windows(windows), _webHandles(webHandles),
          _spawnPoints(spawnPoints), _cameras(cameras), _starter(starter) {}

    /// The highest fixed handle within SpawnHeightRadius of the fight, or else the nearest. The
    /// first of equals counts; with none at all, the origin.
    static Vec3 ChoosePerch(const IWebHandlesProvider& handles, Vec3 fight);

    void Exit() override;

private:
    void Run() override;
    void HideScreens();
    Routine Restart();
    Routine MovePlayerToSpawnPoint();

    IWindowProvider& _windows;
    IWebHandlesProvider& _webHandles;
    ISpawnPointsProvider& _spawnPoints;
    ICameraManager& _cameras;
    LevelStarter& _starter;
    CoroutineContainer _startNextRoutine;
};

} // namespace korvath
