#pragma once

#include "units/unit.h"

namespace korvath {

class DrivenGame;

/// Takes the level's own enemies away, and leaves it running.
void EmptyTheLevel(DrivenGame& game);
/// Enemies of every kind in turn, in a ring round the level's marker. They are not roused.
UnitList SpawnRing(int count, float radius);
/// Gives them more health than any blow takes.
void KeepAlive(const UnitList& units);

} // namespace korvath
