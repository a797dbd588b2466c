/*
 * Turns the container's start and a restart request into state changes.
 */
#include "game_flow/game.h"

#include "game_flow/startup/boot_states.h"
#include "game_flow/states/continue_game_state.h"
#include "game_flow/states/game_loop_state.h"
#include "game_flow/states/restart_level_state.h"
#include "levels/game_factory.h"
#include "services/timing/running_time_logger.h"

namespace korvath {

void Game::Initialize() {
    RunningTimeLogger::WriteEvent("Game.Initialize");
    Launch();
}

void Game::Launch() {
    _stateMachine.Enter<BootstrapState>();
}

void Game::RestartMission() {
    // Before the first Enter no state is active, so both tests fail and the request is dropped.
    // The factory goes along as the payload that RestartLevelState receives on entry.
    if (_stateMachine.IsIn<GameLoopState>() || _stateMachine.IsIn<ContinueGameState>()) {
        _stateMachine.Enter<RestartLevelState>(_gameFactory);
    }
}

} // namespace korvath
