/*
 * Watches for stalls through the SDK and reports them with analytics data gathered beforehand.
 * Once a second a routine hands a fresh snapshot to the callback, and a stall is reported through
 * the latest one. The mutex guards that snapshot, the state which the routine and the callback
 * share. On the configured screens the app is then closed.
 */
#include "services/platform/anr_watch_dog_service.h"

#include "engine/core/log.h"
#include "metagame/configuration/platform_configuration.h"
#include "metagame/core/lookup.h"
#include "services/analytics/analytics.h"
#include "services/sdk/watchdog_sdk.h"
#include "services/view_tracking/view_navigation_tracking.h"

namespace korvath {

/// The main thread may be stuck in the middle of changing anything, so this works only from copies.
class AndroidANRWatchDogCallback final : public IWatchdogCallback {
public:
    // The screen list is taken by value, so a stall is judged without going back to the
    // configuration.
    AndroidANRWatchDogCallback(IViewInfoProvider& views, std::vector<std::string> closeAppOnScreens,
                               IWatchdogSdk& sdk)
        : _views(views), _closeAppOnScreens(std::move(closeAppOnScreens)), _sdk(sdk) {}

    void Publish(AnalyticsSnapshot analytics) {
        const std::scoped_lock lock(_mutex);
        _analytics = std::move(analytics);
    }

    void onAppNotResponding(const std::string& message, const std::string& stackTrace) override {
        Log::Info("AndroidANRWatchDogCallback.onAppNotResponding was called");
        // Read once, so that the report and the decision to close the app concern the same screen.
        const std::string current = _views.GetCurrentViewName();
        Guarded("the stall report", [&] {
            // Held for both reports, so that Publish cannot replace the snapshot between them.
            const std::scoped_lock lock(_mutex);
            _analytics.ANRReport(current, _views.GetPreviousViewName());
            _analytics.ReportError("ANRError", message, stackTrace);
        });
        // Follows the report, which would be lost if the app were closed first.
        if (Contains(_closeAppOnScreens, current)) {
            _sdk.KillApp();
        }
    }

    void onAppPause() override { Log::Info("AndroidANRWatchDogCallback.onAppPause was called"); }
    void onAppResume() override { Log::Info("AndroidANRWatchDogCallback.onAppResume was called"); }

private:
    IViewInfoProvider& _views;
    const std::vector<std::string> _closeAppOnScreens;
    IWatchdogSdk& _sdk;
    std::mutex _mutex;
    AnalyticsSnapshot _analytics;
};

ANRWatchDogService::ANRWatchDogService(IViewInfoProvider& viewInfoProvider,
                                       IANRWatchDogConfiguration& configuration, IWatchdogSdk& sdk)
    : _viewInfoProvider(viewInfoProvider), _configuration(configuration), _sdk(sdk) {}

// Members are destroyed after this body, so the routine and the SDK are told to stop while the
// callback still exists.
ANRWatchDogService::~ANRWatchDogService() {
    Dispose();
}

void ANRWatchDogService::Initialize() {
    if (!_configuration.IsEnabled()) {
        Log::Warning("ANRWatchDogService is not enabled in configuration. Failed to initialize.");
        return;
    }
    // Going on would replace, and so destroy, the callback already given to the SDK.
    if (_callback) {
        return;
    }
    // Must exist before the routine starts, because PublishSnapshots uses it without a check.
    _callback = std::make_unique<AndroidANRWatchDogCallback>(
        _viewInfoProvider, _configuration.CloseAppOnScreens(), _sdk);
    _routines.Start(PublishSnapshots(), "ANRWatchDogService");
    _sdk.StartANRWatchDog(_configuration.ANRTimeoutMs(), *_callback);
    Log::Info("ANRWatchDogService initialized");
}

// Also called by the destructor, so it can run twice, or without the watchdog having been started.
void ANRWatchDogService::Dispose() {
    _routines.StopAll();
    _sdk.Stop();
}

// Has no end of its own; it runs until Dispose stops the routines.
Routine ANRWatchDogService::PublishSnapshots() {
    while (true) {
        _callback->Publish(Analytics::TakeSnapshot());
        co_await RealSeconds(1.0f);
    }
}

} // namespace korvath
