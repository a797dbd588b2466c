#pragma once

#include "engine/content/asset_ref.h"
#include "engine/injection/container.h"

namespace korvath {

/// Makes everything that the player sees, hears and touches in a fight, from content/presentation/,
/// and binds it in the game-wide scope. All of it survives scene loads. Call it once, after binding
/// IGameFeaturesConfiguration.
///
/// - Input: the two input signals, PlayerInputSettings, IInputManager (the keyboard's, unless the
///   screen is a touch screen) and InputLocker.
/// - Cameras: IThirdPersonCameraConfig, which CameraManagerInstaller needs.
/// - Sound: SoundsManager and MusicManager, also as ISoundsManager and IMusicManager.
/// - Effects: EffectsPoolsManger, PoolsManager, SpawnLootManager, IWebSpawner and IUnitFeedback.
void InstallPresentation(Container& container);

/// Makes the camera manager and the main camera from their template, keeps them for the whole run
/// and binds the manager as ICameraManager. Install it after InstallPresentation.
class CameraManagerInstaller final : public IInstaller {
public:
    TemplateRef CameraManager;

    void InstallBindings(Container& container) override;
};

} // namespace korvath
