/*
 * Runs the shared part of entering and leaving a state, with timing marks named after the concrete
 * class.
 */
#include "game_flow/abstract_game_state.h"

#include "engine/core/log.h"
#include "services/timing/running_time_logger.h"

namespace korvath {

void MarkedState::Enter() {
    RunningTimeLogger::WriteEvent(ReadableName(typeid(*this)) + ".Enter");
    Run();
}

void MarkedState::Exit() {
    RunningTimeLogger::WriteEvent(ReadableName(typeid(*this)) + ".Exit");
}

void LevelState::Enter(IGameFactory& gameFactory) {
    // Stored before Run, because Factory() dereferences it.
    _gameFactory = &gameFactory;
    Run();
}

} // namespace korvath
