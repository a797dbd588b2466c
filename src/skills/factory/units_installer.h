#pragma once

namespace korvath {

class Container;

/// Binds the unit factory and what units, their combat and their skills share. It needs the
/// configuration store, IUnitProgress, IAttackPowerConfiguration, ICombatants and
/// IComboMeterReporter to be bound by the time the first unit is made.
void InstallUnits(Container& container);

} // namespace korvath
