#pragma once

#include "engine/core/owned.h"
#include "engine/injection/container.h"

#include <memory>

namespace korvath {

class IConfigProviderService;
class ICoroutineRunner;

class IExitableState : public virtual Tracked {
public:
    virtual void Exit() = 0;
};

class IState : public IExitableState {
public:
    virtual void Enter() = 0;
};

template <class TPayload>
class IPayloadState : public IExitableState {
public:
    virtual void Enter(TPayload& argument) = 0;
};

class IGameStatesFactory {
public:
    virtual ~IGameStatesFactory() = default;

    /// A new object every time, with its collaborators supplied.
    template <class TState>
    std::unique_ptr<TState> GetState() {
        return Scope().Create<TState>();
    }

private:
    virtual Container& Scope() = 0;
};

class GameStatesFactory final : public IGameStatesFactory {
public:
    explicit GameStatesFactory(Container& container) : _container(container) {}

private:
    Container& Scope() override { return _container; }

    Container& _container;
};

/// Runs the whole game, from start-up through level after level, one state at a time.
///
/// A state may enter the next from inside its own `Enter`, a routine or a callback, and must do
/// nothing after that. The state that left is freed at the end of the frame, and its routines and
/// listeners end with it. Nothing is caught here: an exception reaches whoever called `Enter`.
class GameStateMachine {
public:
    GameStateMachine(IGameStatesFactory& factory, ICoroutineRunner& coroutineRunner,
                     IConfigProviderService& configProviderService)
        : _factory(factory), _coroutineRunner(coroutineRunner),
          _configProviderService(configProviderService) {}

    template <std::derived_from<IState> TState>
    void Enter() {
        ChangeState<TState>().Enter();
    }

    template <class TState, class TPayload>
    void Enter(TPayload& payload) {
        ChangeState<TState>().Enter(payload);
    }

    ICoroutineRunner& CoroutineRunner() const { return _coroutineRunner; }
    IConfigProviderService& Configs() const { return _configProviderService; }
    /// Empty before the first `Enter`.
    Handle<IExitableState> ActiveState() const { return _activeState.get(); }

    template <class TState>
    bool IsIn() const {
        return dynamic_cast<const TState*>(_activeState.get()) != nullptr;
    }

private:
    template <class TState>
    TState& ChangeState() {
        if (_activeState) {
            _activeState->Exit();
        }
        std::unique_ptr<TState> next = _factory.GetState<TState>();
        TState& state = *next;
        _activeState = std::move(next);
        return state;
    }

    IGameStatesFactory& _factory;
    ICoroutineRunner& _coroutineRunner;
    IConfigProviderService& _configProviderService;
    Owned<IExitableState> _activeState;
};

} // namespace korvath
