/*
 * Drives the loading bar in steps: each finished move reported by the view makes
 * OnLoadingStepComplete choose the next. The bar creeps to a first hold and is filled only when a
 * minimum time has passed and the remote data has finished loading; until then it waits at later
 * holds. _loadingProgress is the target of the last move, not what is drawn at the moment.
 */
#include "ui/mediators/system/loading_screen_view_mediator.h"

#include "engine/core/random.h"
#include "services/analytics/analytics.h"
#include "services/remote/remote_data_service.h"
#include "ui/contracts/game_flow_contracts.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/style/view_settings.h"
#include "ui/views/system/loading_popup.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {
namespace {

// Places on the bar.
constexpr float Start = 0.5f;
// The three holds must rise and stay below 1.0, because OnLoadingStepComplete tells the stages
// apart by them.
constexpr float FirstHold = 0.9f;
constexpr float SecondHold = 0.95f;
constexpr float Waiting = 0.97f;

// Seconds.
constexpr float StepDelay = 0.1f;
constexpr float FirstHoldPause = 3.0f;
constexpr float SecondHoldPause = 5.0f;
constexpr float WaitingPause = 1.0f;
constexpr float CreepDelay = 0.75f;
constexpr float PollInterval = 0.1f;

} // namespace

void LoadingScreenViewMediator::Initialize() {
    // With enableTest on, no view model is fetched and no popup is shown.
    if (_configs.Require<GameLoadSettings>().enableTest) {
        return;
    }
    _viewModel = _windows.GetPopup<LoadingPopupViewModel>();
    const BuildSpritesConfig& sprites = _configs.Require<BuildSpritesConfig>();
    _viewModel->SplashImage.SetValue(sprites.loadingScreen);
    _viewModel->LogoImage.SetValue(sprites.logoImage);
    _viewModel->LogoOffset.SetValue(sprites.logoOffset);
    _viewModel->ProgressBarOffset.SetValue(sprites.progressBarOffset);
    _viewModel->AdditionalLogoImage.SetValue(sprites.additionalLogoImage);
    _viewModel->AdditionalLogoOffset.SetValue(sprites.additionalLogoOffset);
    _viewModel->AdditionalLogoSize.SetValue(sprites.additionalLogoSize);
    ListenTo(*_viewModel);
    _navigator.Show<LoadingPopupViewModel>();
}

void LoadingScreenViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    _viewModel->Show.Execute();
    MoveBar(Start, StepDelay, 0.0f);
    _loading.Start(WaitBeforeContinue());
    _completing.Start(WaitAndComplete());
}

void LoadingScreenViewMediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    Analytics::Funnel(InternalStats::SplashScreen);
    // Stopped together, so that no pending wait moves the bar of a closed popup.
    _loading.Stop();
    _completing.Stop();
    _checkingRemoteConfig.Stop();
}

void LoadingScreenViewMediator::MoveBar(float value, float delayBefore, float delayAfter) {
    _loadingProgress = value;
    _viewModel->UpdateProgress.Execute(value, delayBefore, delayAfter);
}

void LoadingScreenViewMediator::CreepOn() {
    Random& random = Random::Shared();
    // Capped at the hold: 0.86 plus 0.07 gives 0.9, not 0.93, and only the step that lands there
    // gets the long pause.
    const float value = std::min(_loadingProgress + random.Range(0.05f, 0.1f), FirstHold);
    MoveBar(value, random.Range(0.1f, 0.25f), value >= FirstHold ? FirstHoldPause : 0.0f);
}

void LoadingScreenViewMediator::OnLoadingStepComplete() {
    // Tested from special to general: a bar at 0.97 also passes the test for 0.9. Before both
    // conditions hold, it goes from 0.9 to 0.95, then to 0.97, and repeats that last move until
    // the bar can be filled.
    if (_loadingProgress >= 1.0f) {
        _viewModel->IsLoaded.SetValue(true);
    } else if (_loadingProgress >= FirstHold && _isCompleted && _remoteData.IsLoadingFinished()) {
        MoveBar(1.0f, StepDelay, 0.0f);
    } else if (_loadingProgress >= SecondHold) {
        MoveBar(Waiting, StepDelay, WaitingPause);
        _checkingRemoteConfig.Start(CheckRemoteConfigIsReady());
    } else if (_loadingProgress >= FirstHold) {
        MoveBar(SecondHold, StepDelay, SecondHoldPause);
    } else {
        CreepOn();
    }
}

Routine LoadingScreenViewMediator::WaitBeforeContinue() {
    co_await Seconds(CreepDelay);
    // Attached only after the delay, so an end of the opening move reported earlier starts
    // nothing; CreepOn begins the chain.
    _viewModel->LoadingStepComplete.AddListener(this,
                                                &LoadingScreenViewMediator::OnLoadingStepComplete);
    CreepOn();
}

Routine LoadingScreenViewMediator::WaitAndComplete() {
    co_await Seconds(Random::Shared().Range(1.0f, 1.5f));
    _isCompleted = true;
    // Past the first hold the next stage is chosen right away. At or below it, the bar jumps to
    // 0.9 without the long pause, and the end of that move goes on from there.
    if (_loadingProgress > FirstHold) {
        OnLoadingStepComplete();
    } else {
        MoveBar(FirstHold, StepDelay, 0.0f);
    }
}

Routine LoadingScreenViewMediator::CheckRemoteConfigIsReady() {
    while (!_remoteData.IsLoadingFinished()) {
        co_await Seconds(PollInterval);
    }
    // Below 1.0 nothing is done here: the next finished step sees that the data is ready and fills
    // the bar.
    if (_loadingProgress >= 1.0f) {
        _viewModel->IsLoaded.SetValue(true);
    }
}

} // namespace korvath
