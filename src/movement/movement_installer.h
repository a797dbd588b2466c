#pragma once

namespace korvath {

class Container;

/// Sets the collision matrix and binds, in the game-wide scope, what moves units and finds the
/// places for strands: ILayersConfig, WebInteractionConfig, IAbstractMovementStateMachineFactory,
/// IWebHandlesProvider, IWebPositionProvider, IWebHandlesScanner and UnitsMovementManager.
///
/// By the time the scope starts it must also hold IUnitFactory, ICameraManager, IInputManager and
/// IDevelopmentSettings.
void InstallMovement(Container& container);

} // namespace korvath
