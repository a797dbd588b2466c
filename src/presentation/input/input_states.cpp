/*
 * Keeps a state for each action, created at its first mention, and passes every change on through
 * one common event. Time moves a state only when Press is called again.
 */
#include "presentation/input/input_states.h"

#include "engine/core/time.h"

#include <algorithm>

namespace korvath {

void InputActionState::Press(float holdDelay) {
    if (_state == ButtonState::RELEASE || _state == ButtonState::None) {
        // With a delay of 0.25, a press at 10.0 is still PRESS at 10.25, as the comparison is
        // strict, and becomes HOLD at the first later call. Calls during HOLD change nothing.
        _pressTime = Time::Now();
        SetState(ButtonState::PRESS);
    } else if (_state == ButtonState::PRESS && Time::Now() > _pressTime + holdDelay) {
        SetState(ButtonState::HOLD);
    }
}

// The state is stored before listeners hear of it, so they read the new value. Setting the same
// state again notifies again.
void InputActionState::SetState(ButtonState state) {
    _state = state;
    _onSetState.Invoke(_action, state);
}

InputActionState& InputStates::GetActionState(std::string_view action) {
    const auto known = std::ranges::find(_inputs, action, &InputActionState::Action);
    if (known != _inputs.end()) {
        return *known;
    }
    InputActionState& added = _inputs.emplace_back(std::string(action));
    added.OnSetState().Add(this, [this](const std::string& name, ButtonState state) {
        _onSetState.Invoke(name, state);
    });
    _onAddState.Invoke();
    return added;
}

void InputStates::ResetReleased() {
    // By index, because a listener may add an action.
    for (std::size_t index = 0; index < _inputs.size(); ++index) {
        if (_inputs[index].State() == ButtonState::RELEASE) {
            _inputs[index].Reset();
        }
    }
}

} // namespace korvath
