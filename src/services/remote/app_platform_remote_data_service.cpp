/*
 * Fetches the remote configuration within a time limit and answers lookups from a copy in memory.
 * LoadData fills the copy from the SDK's present values, starts the fetch and waits for it.
 * FetchComplete activates fetched values and refills the copy, whether or not LoadData is still
 * waiting. The status that the SDK reports then decides between success and failure.
 */
#include "services/remote/app_platform_remote_data_service.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/enums.h"
#include "engine/tasks/background.h"
#include "services/platform/app_platform_service.h"

#include <chrono>

namespace korvath {

KORVATH_ENUM(LastFetchStatus, Success, Failure, Pending);
KORVATH_ENUM(FetchFailureReason, Invalid, Throttled, Error);

namespace {

void ErrorWhileLoadingData(std::string_view message) {
    Log::Error("AppPlatformRemoteDataService loading data ERROR: {}", message);
}

// Nothing on success. A failure gets a prefix, so Throttled becomes "RequestThrottled"; a fetch
// still running gives plain "Pending".
std::optional<std::string> FailureReasonOf(const RemoteConfigInfo& info) {
    if (info.status == LastFetchStatus::Success) {
        return std::nullopt;
    }
    return info.status == LastFetchStatus::Failure ? "Request" + EnumName(info.failureReason)
                                                   : EnumName(info.status);
}

} // namespace

bool AppPlatformRemoteDataService::IsInitialized() const {
    return _appPlatformService.IsInitialized();
}

// An absent key gives nothing, while a key stored with an empty value gives the empty string.
std::optional<std::string> AppPlatformRemoteDataService::GetData(const std::string& key) const {
    const auto found = _remoteData.find(key);
    return found == _remoteData.end() ? std::nullopt : std::optional(found->second);
}

Task<DataLoadResult> AppPlatformRemoteDataService::LoadData(TimeSpan cacheExpiration) {
    if (!IsInitialized()) {
        // Set on this path too: finished means that waiting is over, not that data has arrived.
        _isLoadingFinished = true;
        Log::Info("Can't load remote data, service not initialized");
        co_return DataLoadResult{false, "ServiceNotInitialized", {}};
    }
    // Done before the fetch, so that GetData can answer from the values already held during it,
    // and after it if it fails.
    FillRemoteDataFromAppPlatformCache(false);
    // The network keeps the time of the world, not the game's: a stepped or paused clock must not
    // cut a fetch short, nor stretch it.
    const auto start = std::chrono::steady_clock::now();
    const bool isInTime = co_await FetchDataAsync(cacheExpiration);
    _isLoadingFinished = true;
    // Ending in time is not yet success, so the SDK's status is asked as well.
    const std::optional<std::string> failure =
        isInTime ? FailureReasonOf(_sdk.Info()) : "RequestTimeout";
    const std::chrono::duration<double> duration = std::chrono::steady_clock::now() - start;
    co_return DataLoadResult{!failure, failure, TimeSpan::FromSeconds(duration.count())};
}

// True means that the fetch ended within the limit and that FetchComplete has run, not that new
// values came.
Task<bool> AppPlatformRemoteDataService::FetchDataAsync(TimeSpan cacheExpiration) {
    try {
        Log::Info("Fetching data from AppPlatform...");
        const Task<> fetch = _sdk.Fetch(cacheExpiration);
        // Set up before the wait, so that the handling of the result does not hang on the time
        // limit.
        const Task<> completion = FetchComplete(fetch);
        if (co_await AwaitInRealTime(
                fetch, std::chrono::milliseconds(RemoteConfigFetchTimeoutInMilliseconds))) {
            // Without this wait LoadData could return before the new values are in the copy.
            co_await completion;
            co_return true;
        }
        Log::Error(
            "The AppPlatform remote config fetch operation has timed out. Current timeout {} ms",
            RemoteConfigFetchTimeoutInMilliseconds);
        Log::Warning("Waiting in background while AppPlatform remote config fetch completed");
    } catch (const std::exception& error) {
        Log::Error("The AppPlatform remote config fetch operation has failed with error {}",
                   error.what());
    }
    co_return false;
}

// Takes the task by value because it can outlive FetchDataAsync, whose local variable a reference
// would leave behind after a timeout.
Task<> AppPlatformRemoteDataService::FetchComplete(Task<> fetch) {
    try {
        co_await fetch;
    } catch (const TaskCanceledError&) {
        ErrorWhileLoadingData("Fetch canceled.");
    } catch (const std::exception&) {
        ErrorWhileLoadingData("Fetch encountered an error.");
    }

    // Exceptions from the fetch end in the log above, so from here on the SDK's status alone
    // decides what happens.
    const RemoteConfigInfo info = _sdk.Info();
    if (info.status == LastFetchStatus::Success) {
        // Awaited before the refill, so that the copy is read after activation has finished.
        co_await _sdk.Activate();
        Log::Info("Remote data loaded and ready (last fetch time {}).", info.fetchTime.ToString());
        FillRemoteDataFromAppPlatformCache(true);
    } else if (info.status == LastFetchStatus::Pending) {
        ErrorWhileLoadingData("Latest Fetch call still pending.");
    } else if (info.failureReason == FetchFailureReason::Throttled) {
        ErrorWhileLoadingData("Fetch throttled until " + info.throttledEndTime.ToString());
    } else if (info.failureReason == FetchFailureReason::Error) {
        ErrorWhileLoadingData("Fetch failed for unknown reason");
    }
}

void AppPlatformRemoteDataService::FillRemoteDataFromAppPlatformCache(bool logKeys) {
    // Replaces the whole copy, so a key that the SDK no longer has disappears from GetData too.
    _remoteData = _sdk.AllValues();
    if (logKeys) {
        // Not the values: a transform can carry keys and tokens.
        for (const auto& [key, value] : _remoteData) {
            Log::Info("Key: {}", key);
        }
    }
}

} // namespace korvath
