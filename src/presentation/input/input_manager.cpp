/*
 * Feeds presses and releases into one set of action states and sends each state change, along with
 * the direction, to the signal bus. Every late tick first clears the old releases and then lets
 * the subclass read its controls. The keyboard version updates the action states from its keys,
 * then derives the direction from those states, falling back to the last direction that it was
 * given from outside.
 */
#include "presentation/input/input_manager.h"

#include "engine/core/engine.h"
#include "engine/injection/signal_bus.h"
#include "engine/platform/input.h"

namespace korvath {

AbstractInputManager::AbstractInputManager(SignalBus& signalBus,
                                           const PlayerInputSettings& settings)
    : _signalBus(signalBus), _states(settings.holdDelay) {
    _states.OnSetState().Add(this, [this](const std::string& action, ButtonState state) {
        FireInputEvent({action, state});
    });
    Engine::Current().OnPause().Add(this, [this](bool paused) {
        if (paused) {
            ReleaseEverything();
        }
    });
}

void AbstractInputManager::FireDirectionEvent(const DirectionInputSignal& signal) {
    _signalBus.Fire(signal);
}

void AbstractInputManager::FireInputEvent(const ButtonInputSignal& signal) {
    _signalBus.Fire(signal);
}

// The order matters: a release read in OnTick lasts until the next late tick. The other way round,
// it would become None within the same tick.
void AbstractInputManager::LateTick() {
    _states.ResetReleased();
    OnTick();
}

void AbstractInputManager::ReleaseEverything() {
    // The controls report their own release in the next frame.
    Engine::Get<Input>().ReleaseAll();
    // The call is virtual, so with the keyboard it also zeroes the kept stick, which would
    // otherwise go on steering after the pause.
    FireDirectionEvent({});
}

KeyboardInputManager::KeyboardInputManager(SignalBus& signalBus,
                                           const PlayerInputSettings& settings)
    : AbstractInputManager(signalBus, settings),
      _keyBoardControls(settings.keyboardConfig->keyboardControls) {
    // Actions bound to several keys share one record, because a known action is not added again.
    for (const KeyboardInputControl& control : _keyBoardControls) {
        States().AddActionState(control.Action);
    }
}

void KeyboardInputManager::OnTick() {
    const Input& input = Engine::Get<Input>();
    // Press is repeated while a key is down, since that is what turns PRESS into HOLD. With two
    // keys on one action, letting go of one releases nothing while the other is held.
    for (const auto& [action, key] : _keyBoardControls) {
        if (input.WentDown(key) || input.IsHeld(key)) {
            Press(action);
        } else if (input.WentUp(key) && !IsAnyKeyHeld(action)) {
            Release(action);
        }
    }
    const Vec2 keys(Axis("Left", "Right"), Axis("Down", "Up"));
    // The base version is named on purpose: this class's own override would store the keys'
    // direction as the stick, and it would persist after the keys came up.
    AbstractInputManager::FireDirectionEvent({IsZero(keys) ? _stick : keys});
}

void KeyboardInputManager::FireDirectionEvent(const DirectionInputSignal& signal) {
    _stick = signal.Direction;
    AbstractInputManager::FireDirectionEvent(signal);
}

bool KeyboardInputManager::IsAnyKeyHeld(std::string_view action) const {
    return std::ranges::any_of(_keyBoardControls, [action](const KeyboardInputControl& control) {
        return control.Action == action && Engine::Get<Input>().IsHeld(control.key);
    });
}

float KeyboardInputManager::Axis(std::string_view negative, std::string_view positive) {
    // A key in its RELEASE frame is already up: it steers no more.
    const auto isDown = [this](std::string_view action) {
        const ButtonState state = States().GetActionState(action).State();
        return state == ButtonState::PRESS || state == ButtonState::HOLD;
    };
    if (isDown(negative)) {
        return -1.0f;
    }
    return isDown(positive) ? 1.0f : 0.0f;
}

} // namespace korvath
