#pragma once

#include "engine/core/handle.h"

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace korvath {

class IBaseState : public virtual Tracked {
public:
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
};

class ITransition {
public:
    virtual ~ITransition() = default;
    virtual bool IsActive() const = 0;
    virtual Handle<IBaseState> To() const = 0;
};

class Transition final : public ITransition {
public:
    Transition(Handle<IBaseState> to, std::function<bool()> isActive)
        : _to(to), _isActive(std::move(isActive)) {}

    bool IsActive() const override { return _isActive(); }
    Handle<IBaseState> To() const override { return _to; }

private:
    Handle<IBaseState> _to;
    std::function<bool()> _isActive;
};

class IStateMachine : public virtual Tracked {
public:
    /// The transition serves every state of the same class as `from`.
    virtual void AddTransition(Handle<IBaseState> from,
                               std::shared_ptr<ITransition> transition) = 0;
    /// Tried from every state, before the state's own.
    virtual void AddAnyTransition(std::shared_ptr<ITransition> transition) = 0;
    /// Takes the first active transition, if there is one, and then updates the active state.
    virtual void OnUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
    /// Exits and enters even when `state` is the active one.
    virtual void SetState(Handle<IBaseState> state) = 0;
};

/// States joined by guarded transitions. Whoever makes the states keeps them alive.
class StateMachine : public IStateMachine {
public:
    void AddTransition(Handle<IBaseState> from, std::shared_ptr<ITransition> transition) override;
    void AddAnyTransition(std::shared_ptr<ITransition> transition) override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void SetState(Handle<IBaseState> state) override;

    /// The old state during its Exit, the new one during its Enter.
    Handle<IBaseState> ActiveState() const { return _activeState; }

private:
    using Transitions = std::vector<std::shared_ptr<ITransition>>;

    const ITransition* FindActiveTransition() const;

    Handle<IBaseState> _activeState;
    const Transitions* _activeTransitions = nullptr;
    Transitions _anyTransitions;
    std::map<std::type_index, Transitions> _transitions;
};

} // namespace korvath
