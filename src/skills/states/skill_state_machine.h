#pragma once

#include "engine/core/owned.h"
#include "units/unit.h"

namespace korvath {

/// One reusable step of a skill. Each also has an `Enter` that takes its payload.
class BaseSkillState : public virtual Tracked {
public:
    explicit BaseSkillState(IUnit& unit) : _unit(unit) {}

    /// The state's work, for the skill to await.
    virtual Routine Play() { return {}; }
    /// The skill has moved on or completed.
    virtual void Exit() {}
    virtual void Interrupt() { Exit(); }

protected:
    IUnit& _unit;
};

/// Holds the step that a skill is in, so that the skill's end reaches it:
///
///     co_await _stateMachine.Enter<PlayAnimation>(_data.windUp).Play();
///
/// Every entry makes a new state, which stays active after its Play has ended.
class SkillStateMachine {
public:
    explicit SkillStateMachine(IUnit& unit) : _unit(unit) {}

    template <class State, class... Payload>
    State& Enter(Payload&&... payload) {
        Exit();
        auto* state = new State(_unit);
        _activeState.reset(state);
        state->Enter(std::forward<Payload>(payload)...);
        return *state;
    }

    void Exit() { Leave(&BaseSkillState::Exit); }
    void Interrupt() { Leave(&BaseSkillState::Interrupt); }

private:
    void Leave(void (BaseSkillState::*how)()) {
        if (const Owned<BaseSkillState> state = std::move(_activeState)) {
            (*state.*how)();
        }
    }

    IUnit& _unit;
    Owned<BaseSkillState> _activeState;
};

} // namespace korvath
