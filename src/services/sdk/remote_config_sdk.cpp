/*
 * Downloads a JSON object of settings from a configured address and turns it into a map of texts.
 * Fetch leaves a good answer in _fetched, Activate moves it into the encrypted preferences, and
 * AllValues reads from there, so a download stays invisible until Activate has run. The stored
 * record carries its address and time, by which ReadCache and Fetch decide whether it still
 * applies. Fetch writes its outcome to _info, from which Activate takes the time to store.
 */
#include "services/sdk/remote_config_sdk.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/http.h"
#include "engine/reflection/json.h"
#include "engine/tasks/background.h"
#include "metagame/serialization/secret_masking.h"
#include "services/remote/game_config_modifier.h"
#include "services/sdk/services_settings.h"
#include "utility/storage/stored_preferences.h"

namespace korvath {
namespace {

constexpr std::string_view cacheKey = "RemoteConfigCache";
constexpr int tooManyRequests = 429;

/// A value that is not a text is kept as its JSON.
RemoteValues ValuesOf(const Json& object) {
    if (!object.IsObject()) {
        throw JsonError("the remote values are not a JSON object");
    }
    RemoteValues values;
    for (const auto& [key, value] : object.Members()) {
        // The type is lost here: {"a": 5, "b": "5"} gives the text 5 for both keys.
        values[key] = value.IsString() ? value.AsString() : value.Dump();
    }
    return values;
}

/// A transform is a JSON object, given as one or as its text; anything else would fail at every
/// start for as long as it stayed cached.
void RequireObjectTransform(const RemoteValues& values) {
    const auto transform = values.find(GameConfigModifier::TransformKey);
    // ValuesOf has already unquoted a text and dumped an object, so one parse serves both forms. A
    // missing transform passes.
    if (transform != values.end() && !Json::Parse(transform->second).IsObject()) {
        throw JsonError(fmt::format("{} is not a JSON object", GameConfigModifier::TransformKey));
    }
}

Task<HttpResponse> Download(std::string url) {
    const HttpRequest request{std::move(url), std::chrono::seconds(30),
                              HttpRemoteConfigSdk::SizeLimit};
    // The request is copied into the lambda, because the local one is gone once Download returns
    // its task.
    return RunInBackground([request](std::stop_token stop) { return HttpGet(request, stop); });
}

} // namespace

void HttpRemoteConfigSdk::DropCache() {
    EncryptedPreferences::DeleteKey(cacheKey);
}

Task<> HttpRemoteConfigSdk::Fetch(TimeSpan cacheExpiration) {
    const DateTime now = Time::UtcNow();
    const std::optional<Cache> cache = ReadCache();
    // A stored time later than now, as after the clock was set back, counts as stale. Without that
    // test, a fetch at 10:00 looked at again at 09:00 would have an age of minus one hour and pass
    // as younger than a 12-hour expiration.
    const bool isFresh =
        cache && cache->fetchTime <= now && now - cache->fetchTime < cacheExpiration;
    if (isFresh || _settings.remoteConfigUrl.empty()) {
        _info = {.status = LastFetchStatus::Success, .fetchTime = cache ? cache->fetchTime : now};
        co_return;
    }
    // Tested after freshness, so that being offline is no failure while the cache is young enough.
    if (!_settings.isOnline) {
        co_return Fail(FetchFailureReason::Error);
    }

    _info.status = LastFetchStatus::Pending;
    const HttpResponse response = co_await Download(_settings.remoteConfigUrl);
    if (response.status == tooManyRequests) {
        _info.throttledEndTime = Time::UtcNow() + cacheExpiration;
        co_return Fail(FetchFailureReason::Throttled);
    }
    if (!response.Succeeded()) {
        Log::Warning("The remote configuration could not be fetched: {}", response.error);
        co_return Fail(FetchFailureReason::Error);
    }
    try {
        RemoteValues values = ValuesOf(Json::Parse(response.body));
        RequireObjectTransform(values);
        // Stored only after both checks, so a refused answer leaves an earlier one that awaits
        // activation in place.
        _fetched = std::move(values);
        _info = {.status = LastFetchStatus::Success, .fetchTime = Time::UtcNow()};
    } catch (const JsonError& error) {
        // The values of the last good answer stay in use.
        Log::Warning("The remote configuration was refused: {}", WithoutQuotedInput(error.what()));
        Fail(FetchFailureReason::Invalid);
    }
}

Task<> HttpRemoteConfigSdk::Activate() {
    // Emptying _fetched makes a second call without a new download write nothing.
    if (const std::optional<RemoteValues> fetched = std::exchange(_fetched, {})) {
        const Json values = Json::Object({fetched->begin(), fetched->end()});
        const Json cache = Json::Object({{"url", _settings.remoteConfigUrl},
                                         {"fetchTime", _info.fetchTime.ToString()},
                                         {"values", values}});
        EncryptedPreferences::SetString(cacheKey, cache.Dump());
    }
    return {};
}

RemoteValues HttpRemoteConfigSdk::AllValues() const {
    if (_settings.remoteConfigUrl.empty()) {
        return {{GameConfigModifier::TransformKey, "{}"}};
    }
    return ReadCache().value_or(Cache()).values;
}

std::optional<HttpRemoteConfigSdk::Cache> HttpRemoteConfigSdk::ReadCache() const {
    try {
        const Json cache = Json::Parse(EncryptedPreferences::GetString(cacheKey, "{}"));
        if (cache["url"] == Json(_settings.remoteConfigUrl)) {
            return Cache{DateTime::Parse(cache["fetchTime"].AsString()).value_or(DateTime()),
                         ValuesOf(cache["values"])};
        }
    } catch (const JsonError&) {
        Log::Warning("The cached remote configuration is unreadable, and will be fetched again.");
    }
    return std::nullopt;
}

// Leaves fetchTime alone, so a failure does not pass for a newer fetch.
void HttpRemoteConfigSdk::Fail(FetchFailureReason reason) {
    _info.status = LastFetchStatus::Failure;
    _info.failureReason = reason;
}

} // namespace korvath
