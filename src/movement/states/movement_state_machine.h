#pragma once

#include "utility/state_machine/state_machine.h"

namespace korvath {

class ICameraManager;
class IInputManager;
class IUnit;
struct ThirdPersonMovementSettings;

/// Exactly one movement state controls a unit's body at a time. The machine owns its states.
class ThirdPersonMovementStateMachine final : public StateMachine {
public:
    Handle<IBaseState> CurrentState() const { return ActiveState(); }

    template <class State, class... Arguments>
    State& AddState(Arguments&&... arguments) {
        auto* state = new State(std::forward<Arguments>(arguments)...);
        _states.emplace_back(state);
        return *state;
    }

private:
    std::vector<std::unique_ptr<IBaseState>> _states;
};

class IMovementStateMachineFactory {
public:
    virtual ~IMovementStateMachineFactory() = default;
    /// The machine is already in its first state. `settings` must outlive it; the factory need not.
    virtual std::unique_ptr<ThirdPersonMovementStateMachine>
    GetStateMachine(const ThirdPersonMovementSettings& settings) = 0;
};

class IAbstractMovementStateMachineFactory {
public:
    virtual ~IAbstractMovementStateMachineFactory() = default;
    /// The builder for the unit's team.
    virtual std::unique_ptr<IMovementStateMachineFactory> GetFactory(IUnit& unit) = 0;
};

class AbstractMovementStateMachineFactory final : public IAbstractMovementStateMachineFactory {
public:
    AbstractMovementStateMachineFactory(ICameraManager& cameraManager, IInputManager& inputManager)
        : _cameraManager(cameraManager), _inputManager(inputManager) {}

    std::unique_ptr<IMovementStateMachineFactory> GetFactory(IUnit& unit) override;

private:
    ICameraManager& _cameraManager;
    IInputManager& _inputManager;
};

} // namespace korvath
