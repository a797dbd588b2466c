#include "game_flow/startup/boot_states.h"

#include "game_flow/startup/preloaded_state.h"
#include "game_flow/startup/remote_transform_trial.h"
#include "game_flow/startup/saved_game_loader.h"
#include "metagame/configuration/game_config_provider.h"
#include "metagame/configuration/platform_configuration.h"
#include "metagame/storage/game_state_storage.h"
#include "services/ads/ads_service.h"
#include "services/analytics/analytics.h"
#include "services/platform/anr_watch_dog_service.h"
#include "services/platform/app_platform_service.h"
#include "services/remote/game_config_modifier.h"
#include "services/remote/remote_data_service.h"
#include "services/sdk/reporting_sdks.h"
#include "services/timing/running_time_logger.h"
#include "ui/contracts/game_flow_contracts.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/system/fade_popup.h"
#include "ui/views/system/loading_popup.h"
#include "utility/configuration/config_provider_service.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

constexpr double RemoteDataLifetimeHours = 12.0;

void StartAttribution(IAttributionSdk& sdk, const IAttributionEventsConfiguration& configuration,
                      IGameConfigVersionProvider& configVersion) {
    sdk.Start({.appToken = configuration.AppToken()});
    sdk.AddSessionCallbackParameter("TestGroup", configVersion.GetVersion());
    Analytics::ControlGroupEvent();
}

} // namespace

void BootstrapState::Run() {
    // The services report on the saved game as they start, so it is read before them.
    if (!stateMachine.Configs().Require<GameLoadSettings>().enableTest &&
        OpenSaveOrFallBack(_storage)) {
        stateMachine.Enter<ServicesInitializeState>();
    }
}

void TestState::Enter() {
    _windows.GetPopup<LoadingPopupViewModel>()->Hide.Execute();
    _windows.GetPopup<FadePopupViewModel>()->Hide.Execute();
}

Task<> ServicesInitializeState::StartServices() {
    CoroutineExtention::SetPaused(false);
    co_await _appPlatform.Initialize();
    RunningTimeLogger::WriteEvent("AppPlatformService.Initialized");

    RemoteTransformTrial::JudgeLastStart();

    const DataLoadResult fetch =
        co_await _remoteData.LoadData(TimeSpan::FromHours(RemoteDataLifetimeHours));
    RunningTimeLogger::WriteEvent("RemoteDataService.DataLoaded");
    Analytics::RemoteConfigFetchCompleted(fetch.IsSuccess,
                                          RoundHalfEvenToInt(fetch.Duration.TotalMilliseconds()),
                                          fetch.FailureReason);

    // The trial is on disk before the transform is applied, and before the watchdog that it sets
    // up may end the game, so that a start ended by either is blamed on it.
    RemoteTransformTrial::Begin(_remoteData.GetData(GameConfigModifier::TransformKey).value_or(""));
    // The watchdog's settings are the first that the configuration is asked for.
    _watchDog.Initialize();
    // The answer comes long after this state is gone.
    _ads.Initialize(
        [&sdk = _attributionSdk, &attribution = _attribution, &version = _configVersion](bool) {
            StartAttribution(sdk, attribution, version);
        });
    stateMachine.Enter<GDPRState>();
}

void GDPRState::Run() {
    _sceneLoader.Load(stateMachine.Configs().Require<GameLoadSettings>().preloaderScene.scene,
                      Then(&GDPRState::PreloaderSceneLoaded));
}

void GDPRState::PreloaderSceneLoaded() {
    RunningTimeLogger::WriteEvent("PreloaderScene.Loaded");
    stateMachine.Enter<PreloadedState>();
}

} // namespace korvath
