#pragma once

namespace korvath {

/// A button goes PRESS, then HOLD if it stays down, then RELEASE for one frame, then None.
enum class ButtonState { PRESS = 0, RELEASE = 1, HOLD = 2, None = 4 };

} // namespace korvath
