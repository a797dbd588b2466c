#pragma once

namespace korvath {

class Container;

/// Binds ICharactersProvider and IViewCharactersProvider. Using them needs an IUnitsDatabase with a
/// preset for every character.
void BindCharactersProviders(Container& container);

} // namespace korvath
