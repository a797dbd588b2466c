#pragma once

#include "engine/core/event.h"
#include "units/contracts/button_state.h"

#include <deque>
#include <string>

namespace korvath {

using SetInputStateEvent = Event<const std::string&, ButtonState>;

/// Where one action is on its way from PRESS, through HOLD, to RELEASE and None.
class InputActionState {
public:
    explicit InputActionState(std::string action) : _action(std::move(action)) {}

    const std::string& Action() const { return _action; }
    ButtonState State() const { return _state; }
    const SetInputStateEvent& OnSetState() const { return _onSetState; }

    /// Call it in every frame in which the control is down. `holdDelay` is in game seconds.
    void Press(float holdDelay);
    /// Notifies even if the action was not pressed.
    void Release() { SetState(ButtonState::RELEASE); }
    void Reset() { SetState(ButtonState::None); }
    void SetState(ButtonState state);

private:
    std::string _action;
    ButtonState _state = ButtonState::None;
    double _pressTime = 0.0;
    SetInputStateEvent _onSetState;
};

/// Every action that has been heard of, in that order. The records keep their addresses.
class InputStates final : public Tracked {
public:
    explicit InputStates(float holdDelay) : _holdDelay(holdDelay) {}

    /// Adds the action if it is new.
    InputActionState& GetActionState(std::string_view action);
    void AddActionState(std::string_view action) { GetActionState(action); }
    void Press(std::string_view action) { GetActionState(action).Press(_holdDelay); }
    void Release(std::string_view action) { GetActionState(action).Release(); }
    /// Turns every RELEASE into None.
    void ResetReleased();

    float HoldDelay() const { return _holdDelay; }
    const std::deque<InputActionState>& Inputs() const { return _inputs; }
    const SetInputStateEvent& OnSetState() const { return _onSetState; }
    const Event<>& OnAddState() const { return _onAddState; }

private:
    float _holdDelay;
    std::deque<InputActionState> _inputs;
    SetInputStateEvent _onSetState;
    Event<> _onAddState;
};

} // namespace korvath
