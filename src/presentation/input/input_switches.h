#pragma once

#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace korvath {

class SignalBus;
struct ButtonInputSignal;

/// Makes the whole interface ignore new presses for a while.
class InputLocker final : public Component {
public:
    void Lock();
    void Unlock();
};

/// Switches some objects off and on again at alternate presses of an action.
class SceneObjectDisabler final : public Component {
public:
    void Construct(SignalBus& signals);

    std::string HandleAction;
    std::vector<Handle<SceneObject>> Objects;
    bool state = false; ///< What the next press sets them to.

private:
    void InputEvent(const ButtonInputSignal& signal);
};

} // namespace korvath
