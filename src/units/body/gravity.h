#pragma once

#include "engine/routines/routine.h"

#include <functional>

namespace korvath {

class IUnit;

/// Applies a physics step of gravity to the unit at once and then in every physics step, for as
/// long as `applyUntil` answers true and the unit exists.
Routine ApplyGravityUntil(Handle<IUnit> unit, std::function<bool()> applyUntil);

} // namespace korvath
