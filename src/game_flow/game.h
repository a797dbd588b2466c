#pragma once

#include "engine/injection/lifecycle.h"
#include "ui/contracts/game_flow_contracts.h"

namespace korvath {

class GameStateMachine;
class IGameFactory;

/// The application's entry point: the container's start sets the game going.
class Game final : public IInitializable, public IMissionRestarter {
public:
    Game(GameStateMachine& stateMachine, IGameFactory& gameFactory)
        : _stateMachine(stateMachine), _gameFactory(gameFactory) {}

    GameStateMachine& StateMachine() const { return _stateMachine; }

    void Initialize() override;
    void Launch();
    /// Ignored unless a level is being played or the hero lies dead in it: any other state is in
    /// the middle of a sequence of its own.
    void RestartMission() override;

private:
    GameStateMachine& _stateMachine;
    IGameFactory& _gameFactory;
};

} // namespace korvath
