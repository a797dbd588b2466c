#pragma once

namespace korvath {

class Container;

/// Binds everything in this folder for the whole game, and declares its signals.
///
/// It expects the configuration store to hold a LevelsGeneratorConfig, a BotGroupsList and a
/// MovementTacticConfigsPreset. IDebugLevelCheatOptions may be left unbound.
void InstallLevels(Container& container);

} // namespace korvath
