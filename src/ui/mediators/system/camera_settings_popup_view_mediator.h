#pragma once

#include "ui/mediators/view_mediator.h"

namespace korvath {

class ICameraManager;
class IThirdPersonCameraConfig;
class IUINavigator;
struct CameraSettingsPopupViewModel;

/// Lets the player tune the three orbits of the game camera, which take effect as the popup closes.
/// The game stands still meanwhile, as it did in the settings popup that this one replaces.
class CameraSettingsPopupViewMediator final : public IViewMediator, public INeedInitialize {
public:
    CameraSettingsPopupViewMediator(IWindowModelsFactory& factory, IUINavigator& navigator,
                                    IThirdPersonCameraConfig& config, ICameraManager& cameras)
        : _factory(factory), _navigator(navigator), _config(config), _cameras(cameras) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override { _timeStop.End(); }

private:
    void UpdateSettings();
    void Back();

    IWindowModelsFactory& _factory;
    IUINavigator& _navigator;
    IThirdPersonCameraConfig& _config;
    ICameraManager& _cameras;
    std::shared_ptr<CameraSettingsPopupViewModel> _viewModel;
    TimeStop _timeStop;
    Subscription _escape;
};

} // namespace korvath
