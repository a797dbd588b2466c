#pragma once

namespace korvath {

class Container;

/// The highest campaign level that a saved game may hold: far beyond any campaign that is played,
/// and far enough from the largest number that counting on from it cannot overflow.
inline constexpr int LastPlausibleLevel = 1'000'000;

/// A saved game read whole may still name what this version of the game does not have: a hero,
/// skill or offer, or a level out of all reason. Each such value is refused alone, logged, and
/// replaced by what a new game would hold, so that the rest of the progress plays on; the hero
/// played falls back to one the player owns, and a player who owns none is given the starting one.
/// Saves when anything was refused.
void RefuseWhatNamesNothing(Container& container);

} // namespace korvath
