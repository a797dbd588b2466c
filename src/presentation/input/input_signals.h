#pragma once

#include "engine/core/math.h"
#include "units/contracts/button_state.h"

#include <string>

namespace korvath {

/// An action, such as a skill family, changed its state.
struct ButtonInputSignal {
    std::string ActionName;
    ButtonState State = ButtonState::None;
};

/// The stick, or the movement keys: x to the right and y forward. Fired every frame.
struct DirectionInputSignal {
    Vec2 Direction;
};

} // namespace korvath
