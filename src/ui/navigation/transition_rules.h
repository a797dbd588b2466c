#pragma once

#include "ui/navigation/ui_navigator.h"

namespace korvath {

/// The game's anchor windows, and which overlays come and go with each move between two windows.
NavigatorConfig GetNavigatorConfig();

} // namespace korvath
