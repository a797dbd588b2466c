#pragma once

#include "engine/injection/lifecycle.h"
#include "presentation/input/input_settings.h"
#include "presentation/input/input_signals.h"
#include "presentation/input/input_states.h"

namespace korvath {

class SignalBus;

/// Turns the player's controls into signals on the game's bus: a ButtonInputSignal for every change
/// of an action's state, and a DirectionInputSignal for the stick.
class IInputManager : public virtual Tracked {
public:
    virtual InputStates& States() = 0;
    /// The keys give the direction, so the on-screen stick must not.
    virtual bool IsKeyboard() const = 0;
    virtual void FireDirectionEvent(const DirectionInputSignal& signal) = 0;
    virtual void FireInputEvent(const ButtonInputSignal& signal) = 0;
    /// Call it in every frame in which the control is down.
    virtual void Press(std::string_view action) = 0;
    /// The action stays RELEASE until the next late tick.
    virtual void Release(std::string_view action) = 0;
};

class AbstractInputManager : public IInputManager, public ILateTickable {
public:
    AbstractInputManager(SignalBus& signalBus, const PlayerInputSettings& settings);

    InputStates& States() override { return _states; }
    void FireDirectionEvent(const DirectionInputSignal& signal) override;
    void FireInputEvent(const ButtonInputSignal& signal) override;
    void Press(std::string_view action) override { _states.Press(action); }
    void Release(std::string_view action) override { _states.Release(action); }
    void LateTick() override;

private:
    /// Reads whatever controls do not report by themselves.
    virtual void OnTick() {}
    void ReleaseEverything();

    SignalBus& _signalBus;
    InputStates _states;
};

/// For fingers: the on-screen controls call it.
class ScreenInputManager final : public AbstractInputManager {
public:
    using AbstractInputManager::AbstractInputManager;
    bool IsKeyboard() const override { return false; }
};

/// Reads the keys. The on-screen buttons work with it too.
class KeyboardInputManager final : public AbstractInputManager {
public:
    KeyboardInputManager(SignalBus& signalBus, const PlayerInputSettings& settings);
    bool IsKeyboard() const override { return true; }
    /// The on-screen stick's direction is kept, and holds while no direction key is down.
    void FireDirectionEvent(const DirectionInputSignal& signal) override;

private:
    void OnTick() override;
    bool IsAnyKeyHeld(std::string_view action) const;
    /// The negative action wins when both are down.
    float Axis(std::string_view negative, std::string_view positive);

    std::vector<KeyboardInputControl> _keyBoardControls;
    Vec2 _stick{0.0f};
};

} // namespace korvath
