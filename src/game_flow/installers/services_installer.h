#pragma once

namespace korvath {

class Container;

/// Binds the services that face the platform, their local back ends, the logger and the queue of
/// start-up popups; and makes the hint service and the notification manager. It needs the bindings
/// of the global installer. Analytics are sent from the moment the container is started.
void InstallServices(Container& container);

/// Binds the listeners that report the hero's skills and the battle buttons. By the time the
/// container is started it must have an IUnitFactory and declare ButtonInputSignal.
void InstallBattleAnalytics(Container& container);

} // namespace korvath
