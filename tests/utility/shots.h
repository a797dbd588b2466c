#pragma once

#include <string_view>

namespace korvath {

/// Draws the scene and the interface as they are now, at the screen's present size, into
/// "<name>.png" in the folder that the environment variable KORVATH_SHOTS names. Without it, does
/// nothing.
void SaveShot(std::string_view name);

} // namespace korvath
