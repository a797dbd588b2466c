#pragma once

#include "engine/tasks/task.h"
#include "services/sdk/event_data.h"

#include <optional>

namespace korvath {

class Container;

// The outside services to which the game reports.

/// Any thread may call it.
class IAppAnalyticsSdk {
public:
    virtual ~IAppAnalyticsSdk() = default;
    virtual void ReportEvent(const std::string& name, const EventData& data) = 0;
    virtual void ReportError(const std::string& identifier, const std::string& message,
                             const std::string& stackTrace = {}) = 0;
};

enum class DependencyStatus { Available, UnavailableOther };

class IAppPlatformSdk {
public:
    virtual ~IAppPlatformSdk() = default;
    virtual void SetDebugLogging(bool enabled) = 0;
    virtual Task<DependencyStatus> CheckAndFixDependencies() = 0;
    virtual void CreateDefaultApp() = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    /// The values are texts, 64-bit integers and doubles. Any thread may call this one.
    virtual void LogEvent(const std::string& name, const std::optional<EventData>& parameters) = 0;
};

struct AttributionConfig {
    std::string appToken;
    bool isProduction = true;
    bool logsOnlyErrors = true;
    bool sendsInBackground = false;
    bool buffersEvents = false;
    bool launchesDeferredDeepLinks = true;
};

struct AdRevenue {
    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;
};

class IAttributionSdk {
public:
    /// What this service calls the mediation service, as a source of revenue.
    static constexpr const char* MediationRevenueSource = "mediation_sdk";

    virtual ~IAttributionSdk() = default;
    virtual void Start(const AttributionConfig& config) = 0;
    /// Goes with every later event of this run.
    virtual void AddSessionCallbackParameter(const std::string& key, const std::string& value) = 0;
    /// The values are texts.
    virtual void TrackEvent(const std::string& eventToken, const EventData& callbackParameters) = 0;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

class ICrashReportingSdk {
public:
    virtual ~ICrashReportingSdk() = default;
    /// A crash after this is not a crash at launch.
    virtual void MarkLaunchCompleted() = 0;
};

class IOnlineServicesSdk {
public:
    virtual ~IOnlineServicesSdk() = default;
    virtual Task<> Initialize() = 0;
};

/// Binds back ends that only write to files in the player's data folder (EventJournal).
void BindLocalReportingSdks(Container& container);

} // namespace korvath
