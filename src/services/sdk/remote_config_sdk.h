#pragma once

#include "engine/core/date_time.h"
#include "engine/tasks/task.h"

#include <map>
#include <optional>

namespace korvath {

struct ServicesSettings;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct RemoteConfigInfo {
    LastFetchStatus status = LastFetchStatus::Pending;
    FetchFailureReason failureReason = FetchFailureReason::Invalid;
    DateTime fetchTime;
    DateTime throttledEndTime;
};

using RemoteValues = std::map<std::string, std::string>;

/// Fetched values come into use only when they are activated, and then last from run to run.
class IRemoteConfigSdk : public virtual Tracked {
public:
    /// Asks nobody while the activated values are younger than `cacheExpiration`.
    virtual Task<> Fetch(TimeSpan cacheExpiration) = 0;
    virtual Task<> Activate() = 0;
    virtual RemoteValues AllValues() const = 0;
    /// How the last fetch went.
    virtual RemoteConfigInfo Info() const = 0;
};

/// Fetches from ServicesSettings::remoteConfigUrl, off the main thread, and keeps the activated
/// values in the encrypted preferences. With no address it serves the empty transform.
class HttpRemoteConfigSdk final : public IRemoteConfigSdk {
public:
    static constexpr std::size_t SizeLimit = 256 * 1024;

    explicit HttpRemoteConfigSdk(const ServicesSettings& settings) : _settings(settings) {}

    /// Forgets the activated values, so that the next fetch asks the server whatever their age.
    static void DropCache();

    Task<> Fetch(TimeSpan cacheExpiration) override;
    Task<> Activate() override;
    RemoteValues AllValues() const override;
    RemoteConfigInfo Info() const override { return _info; }

private:
    struct Cache {
        DateTime fetchTime;
        RemoteValues values;
    };

    /// Nothing when there is none, or it came from another address.
    std::optional<Cache> ReadCache() const;
    void Fail(FetchFailureReason reason);

    const ServicesSettings& _settings;
    RemoteConfigInfo _info;
    std::optional<RemoteValues> _fetched;
};

} // namespace korvath
