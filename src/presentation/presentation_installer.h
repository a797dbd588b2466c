#pragma once

namespace korvath {

class Container;

/// Makes everything that the player sees, hears and touches in a fight, from content/presentation/,
/// and binds it in the game-wide scope. All of it survives scene loads. Call it once, after binding
/// IGameFeaturesConfiguration.
///
/// - Input: the two input signals, PlayerInputSettings, IInputManager (the keyboard's, unless the
///   screen is a touch screen) and InputLocker.
/// - Cameras: the main camera, ICameraManager and IThirdPersonCameraConfig.
/// - Sound: SoundsManager and MusicManager, also as ISoundsManager and IMusicManager.
/// - Effects: EffectsPoolsManger, PoolsManager, SpawnLootManager, IWebSpawner and IUnitFeedback.
void InstallPresentation(Container& container);

} // namespace korvath
