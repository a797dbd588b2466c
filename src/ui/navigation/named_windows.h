#pragma once

#include "ui/navigation/window_providers.h"

namespace korvath {

bool HasWindow(std::string_view viewModelName);

/// The one screen or popup whose view model's class has that name, with its view built. For code
/// that only opens a window and waits for it to close. Throws TypeError for an unknown name.
WindowModel GetWindowByName(IWindowProvider& windowProvider, std::string_view viewModelName);

} // namespace korvath
