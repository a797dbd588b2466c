#pragma once

#include "engine/injection/lifecycle.h"
#include "ui/mediators/view_mediator.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class IConfigProviderService;
class IRemoteDataService;
class IUINavigator;
struct LoadingPopupViewModel;

/// Shows the loading popup as soon as its container starts, and keeps the bar creeping. It fills
/// the bar and raises `IsLoaded` once a second or so has passed and the remote configuration is
/// settled.
class LoadingScreenViewMediator final : public ViewNavigationTrackingMediator,
                                        public IInitializable {
public:
    LoadingScreenViewMediator(IConfigProviderService& configs, IWindowProvider& windows,
                              IRemoteDataService& remoteData, IUINavigator& navigator,
                              IViewNavigationTrackingService& tracking)
        : ViewNavigationTrackingMediator(tracking), _configs(configs), _windows(windows),
          _remoteData(remoteData), _navigator(navigator) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    void MoveBar(float value, float delayBefore, float delayAfter);
    void CreepOn();
    void OnLoadingStepComplete();
    Routine WaitBeforeContinue();
    Routine WaitAndComplete();
    Routine CheckRemoteConfigIsReady();

    IConfigProviderService& _configs;
    IWindowProvider& _windows;
    IRemoteDataService& _remoteData;
    IUINavigator& _navigator;

    std::shared_ptr<LoadingPopupViewModel> _viewModel;
    float _loadingProgress = 0.0f; ///< The value last sent to the bar.
    bool _isCompleted = false;     ///< The popup has been up long enough.
    CoroutineContainer _loading;
    CoroutineContainer _completing;
    CoroutineContainer _checkingRemoteConfig;
};

} // namespace korvath
