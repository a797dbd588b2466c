#pragma once

namespace korvath {

class Container;

/// Binds the debug panel, its options and the cheat service.
void InstallCheats(Container& container);

} // namespace korvath
