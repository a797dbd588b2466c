/*
 * Connects the game to two outside SDKs, logging exceptions instead of passing them on. The app
 * platform goes further only if its dependencies are available; then the default app is created
 * and the time of the first launch is sent as user properties. The online services are timed while
 * they start.
 */
#include "services/platform/app_platform_service.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/preferences/preferences.h"
#include "engine/reflection/enums.h"
#include "services/analytics/analytics.h"

namespace korvath {

KORVATH_ENUM(DependencyStatus, Available, UnavailableOther);

namespace {

// The first call stores the present time and later ones return what was stored. Text that does not
// parse is replaced by the present time.
DateTime FirstLaunchTime() {
    constexpr std::string_view key = "AppPlatform_AppFirstLaunchDate";
    if (const std::optional<DateTime> stored =
            DateTime::Parse(Preferences::Current().GetString(key))) {
        return *stored;
    }
    const DateTime now = Time::UtcNow();
    // The part below a second is split off and written as seven digits, so 42 ticks become
    // ".0000042Z". Without the padding they would read as a larger fraction.
    const TimeSpan fraction{now.ticks % TimeSpan::TicksPerSecond};
    Preferences::Current().SetString(
        key, fmt::format("{}.{:07}Z", (now - fraction).ToString(), fraction.ticks));
    return now;
}

} // namespace

Task<> AppPlatformService::Initialize() {
    try {
        Log::Info("App platform initialization in progress");
        _sdk.SetDebugLogging(true);
        // IsInitialized compares this value. If the check throws, it stays UnavailableOther.
        _dependencyStatus = co_await _sdk.CheckAndFixDependencies();
        if (!IsInitialized()) {
            Log::Error("Could not resolve all AppPlatform dependencies: {}",
                       EnumName(_dependencyStatus.load()));
            co_return;
        }
        _sdk.CreateDefaultApp();
        // Whole seconds since 1970, the rest cut off: 1.9 seconds into 2 January 1970 gives 86401.
        const std::int64_t seconds =
            (FirstLaunchTime() - DateTime::UnixEpoch()).ticks / TimeSpan::TicksPerSecond;
        _sdk.SetUserProperty("custom_first_open_time", std::to_string(seconds));
        _sdk.SetUserProperty("custom_first_open_time_2", std::to_string(seconds));
    } catch (const std::exception& error) {
        Log::Error("An error has occurred while initialize App platform service. Error message: {}",
                   error.what());
    }
}

Task<> EngineGameServices::Initialize() {
    try {
        const DateTime start = Time::UtcNow();
        co_await _sdk.Initialize();
        const int duration = RoundHalfEvenToInt((Time::UtcNow() - start).TotalMilliseconds());
        // Reached only on success; an exception skips the event.
        Analytics::SendEvent("EngineGameServicesInitialized", {{"Duration", duration}});
    } catch (const std::exception& error) {
        Log::Exception(error, "EngineGameServices");
    }
}

} // namespace korvath
