#pragma once

#include "game_flow/game_state_machine.h"

#include <functional>

namespace korvath {

class IGameFactory;

/// The base of every state. A state is made anew for each entry.
class AbstractGameState {
protected:
    explicit AbstractGameState(GameStateMachine& machine) : stateMachine(machine) {}
    ~AbstractGameState() = default;

    /// A callback that takes the step, unless the state has been left by then.
    template <class State>
    std::function<void()> Then(void (State::*step)()) {
        return [self = Handle(static_cast<State*>(this)), &machine = stateMachine, step] {
            if (self && machine.ActiveState() == self) {
                (self.Get()->*step)();
            }
        };
    }

    GameStateMachine& stateMachine;
};

/// A state that needs no argument. Entering and leaving it are start-up timing marks.
class MarkedState : public AbstractGameState, public IState {
public:
    void Enter() final;
    void Exit() override;

protected:
    using AbstractGameState::AbstractGameState;

    virtual void Run() = 0;
};

/// A state that is handed the running level.
class LevelState : public AbstractGameState, public IPayloadState<IGameFactory> {
public:
    void Enter(IGameFactory& gameFactory) final;
    void Exit() override {}

protected:
    using AbstractGameState::AbstractGameState;

    virtual void Run() = 0;

    IGameFactory& Factory() const { return *_gameFactory; }

    template <std::derived_from<LevelState> Next>
    void GoTo() {
        stateMachine.Enter<Next>(Factory());
    }

private:
    IGameFactory* _gameFactory = nullptr;
};

} // namespace korvath
