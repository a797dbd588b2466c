#pragma once

namespace korvath {

class Container;

/// Binds both tutorials. The configuration store must hold a TutorialConfiguration.
void InstallTutorials(Container& container);

} // namespace korvath
