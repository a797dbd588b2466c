/*
 * Fills a container with the services that face the platform and makes the two scene objects that
 * go with them. InstallServices loads the settings once, hands them to the two groups that need
 * them, and runs the groups in turn, with the scene objects last. The interfaces a type is bound
 * under decide when it starts: IInitializable goes with the start of the container, while
 * INeedInitialize waits until PreloadedState has opened the saved game. InstallBattleAnalytics is
 * a separate entry point, which InstallServices does not call.
 */
#include "game_flow/installers/services_installer.h"

#include "engine/content/object_template.h"
#include "engine/injection/container.h"
#include "features/battle_analytics/ui_input_analytic_service.h"
#include "features/battle_analytics/unit_skills_usage_listener.h"
#include "features/start_up_popups/start_up_popups.h"
#include "features/start_up_popups/triggerable_actions_queue.h"
#include "presentation/audio/music_manager.h"
#include "services/ads/ads_service.h"
#include "services/ads/mediation_ads_provider.h"
#include "services/analytics/analytics_hub.h"
#include "services/contracts/ad_music.h"
#include "services/hints/ui_hint_service.h"
#include "services/performance/frame_rate_monitor.h"
#include "services/performance/performance_followers.h"
#include "services/performance/performance_service.h"
#include "services/platform/anr_watch_dog_service.h"
#include "services/platform/app_platform_service.h"
#include "services/platform/logger.h"
#include "services/platform/rate_us_service.h"
#include "services/remote/app_platform_remote_data_service.h"
#include "services/sdk/placeholder_mediation_sdk.h"
#include "services/sdk/review_sdk.h"
#include "services/sdk/services_settings.h"
#include "services/sdk/watchdog_sdk.h"
#include "services/timing/running_time_logger.h"
#include "ui/mediators/rewarded_ad_processing_ui_wrapper.h"
#include "utility/routines/coroutine_runner.h"

namespace korvath {
namespace {

#ifdef NDEBUG
using BuildLogger = MockLogger;
#else
using BuildLogger = ConsoleLogger;
#endif

// Looks the music manager up on each call instead of keeping it, so it can be bound before there
// is a manager. With no manager the music counts as disabled, and SetPlayerEnabled does nothing.
class AdMusic final : public IAdMusic {
public:
    bool IsMusicEnabled() const override {
        return MusicManager::Instance() && MusicManager::Instance()->Enabled();
    }

    void SetPlayerEnabled(bool enabled) override {
        if (const Handle<MusicManager> music = MusicManager::Instance()) {
            music->SetEnabled(enabled);
        }
    }
};

void BindBackEnds(Container& container, const ServicesSettings& settings) {
    // The container gets a copy of its own, so it does not depend on how long the content library
    // keeps the loaded asset.
    container.BindInstance<ServicesSettings>(std::make_shared<ServicesSettings>(settings));
    container.Bind<SessionCounter>();
    BindLocalReportingSdks(container);
    container.Bind<IRemoteConfigSdk, HttpRemoteConfigSdk>();
    container.Bind<IMediationSdk, PlaceholderMediationSdk>();
    container.Bind<IReviewSdk, LocalReviewSdk>();
    container.Bind<IWatchdogSdk, HeartbeatWatchdogSdk>();
}

void BindPlatform(Container& container) {
    // The choice is made at compile time: with NDEBUG defined, ILogger is MockLogger, otherwise
    // ConsoleLogger.
    container.Bind<ILogger, BuildLogger>();
    // The getter hands out the runner that CoroutineRunnerRoot keeps, so the container does not
    // construct one.
    container.BindGetter<ICoroutineRunner>(
        [](Container&) -> ICoroutineRunner& { return CoroutineRunnerRoot::Instance(); });
    container.Bind<IAppPlatformService, AppPlatformService>();
    container.Bind<IEngineGameServices, EngineGameServices>();
    // It is not bound as IInitializable, because ServicesInitializeState calls its Initialize by
    // hand once the remote data has been loaded; its settings may come from there.
    container.Bind<IANRWatchDogService, ANRWatchDogService>().As<IDisposable>();
}

void BindAnalyticServices(Container& container) {
    BindAnalyticProviders(container);
    container.Bind<AnalyticsHub>().As<IInitializable, IDisposable>();
}

void BindRemoteDataService(Container& container, const ServicesSettings& settings) {
    // Both choices stand behind the same interface, so the boot states await LoadData without
    // knowing which one they have.
    if (settings.BuildLoadRemoteData) {
        container.Bind<IRemoteDataService, AppPlatformRemoteDataService>();
    } else {
        container.Bind<IRemoteDataService, MockRemoteDataService>();
    }
}

void BindAdsModule(Container& container) {
    container.Bind<IAdMusic, AdMusic>();
    container.Bind<IAdsProvider, MediationAdsProvider>();
    BindAdsService(container);
    container.Bind<RewardedAdProcessingUiWrapper>();
}

void BindReviewService(Container& container) {
    container.Bind<IReviewService, GPSReviewService>();
    container.Bind<IRateUsService, RateUsService>();
}

void BindPerformance(Container& container) {
    container.Bind<IPerformanceTrackingMonitor, PerformanceTrackingMonitor>().As<ITickable>();
    container.Bind<IPerformanceService, PerformanceService>().As<INeedInitialize>();
    container.Bind<IPooledObjectDecorator, PerformancePoolDecorator>();
}

void BindStartUpPopups(Container& container) {
    container.Bind<ITriggerableActionsQueueController, TriggerableActionsQueueController>();
    container.Bind<TriggerableActionsInitializer>().As<INeedInitialize>();
}

void CreateSceneServices(Container& container) {
    const Handle<SceneObject> hints = Instantiate("hint_service", {.container = &container});
    // The binding below outlasts the scene that is current now, so the object behind it must not
    // go with that scene.
    hints->SetSurvivesSceneLoad(true);
    container.BindInstance<UIHintService>(hints->Get<UIHintService>());
    Instantiate("notification_manager", {.container = &container});
}

} // namespace

void InstallServices(Container& container) {
    RunningTimeLogger::WriteEvent("ServicesInstaller.Begin");
    const auto& settings = ContentLibrary::Current().Load<ServicesSettings>("services_settings");
    BindBackEnds(container, settings);
    BindPlatform(container);
    BindAnalyticServices(container);
    BindRemoteDataService(container, settings);
    BindAdsModule(container);
    BindReviewService(container);
    BindPerformance(container);
    BindStartUpPopups(container);
    // This stays last: both objects are made with the container, and by now it has all the
    // bindings of the groups above.
    CreateSceneServices(container);
    RunningTimeLogger::WriteEvent("ServicesInstaller.End");
}

void InstallBattleAnalytics(Container& container) {
    container.Bind<UiInputAnalyticService>().As<IInitializable, IDisposable>();
    container.Bind<UnitSkillsUsageListener>().As<IInitializable, IDisposable>();
}

} // namespace korvath
