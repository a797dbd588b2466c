#pragma once

#include <functional>

namespace korvath {

/// Starts the game in an engine just made, and writes the program's load stages to the start-up
/// timing log: the program is loaded, `openWindow` runs where a splash screen would show, and the
/// first scene loads. Once its installers have built the game-wide services, the first scene has
/// loaded, and the game flow starts.
/// `openWindow` may be empty, for a game that is not drawn.
void BootGame(const std::function<void()>& openWindow = {});

} // namespace korvath
