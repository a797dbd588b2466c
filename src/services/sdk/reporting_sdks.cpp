/*
 * Implements the reporting interfaces without a network, mostly by turning calls into JSON records
 * appended to an EventJournal. Three classes cover five interfaces: analytics and crash reporting
 * share one class, as do the app platform and the online services. BindLocalReportingSdks is the
 * way in, since the classes themselves are hidden in the unnamed namespace. Apart from its
 * journals, a class remembers at most a logging switch or the session parameters of attribution.
 */
#include "services/sdk/reporting_sdks.h"

#include "engine/core/log.h"
#include "engine/injection/container.h"
#include "services/sdk/event_journal.h"

namespace korvath {
namespace {

class LocalAppAnalyticsSdk final : public IAppAnalyticsSdk, public ICrashReportingSdk {
public:
    // Any thread may call this and the class holds no lock, so concurrent reports meet in
    // EventJournal::Append.
    void ReportEvent(const std::string& name, const EventData& data) override {
        _events.Append(Json::Object({{"event", name}, {"data", data.ToJson()}}));
    }

    void ReportError(const std::string& identifier, const std::string& message,
                     const std::string& stackTrace) override {
        _errors.Append(Json::Object(
            {{"error", identifier}, {"message", message}, {"stackTrace", stackTrace}}));
    }

    void MarkLaunchCompleted() override {
        // Goes among the errors, so that those recorded before the end of the launch can be told
        // from later ones.
        _errors.Append(Json::Object({{"launchCompleted", true}}));
    }

private:
    EventJournal _events{"app_analytics"};
    EventJournal _errors{"errors"};
};

class LocalAppPlatformSdk final : public IAppPlatformSdk, public IOnlineServicesSdk {
public:
    void SetDebugLogging(bool enabled) override { _isLogging = enabled; }

    Task<DependencyStatus> CheckAndFixDependencies() override {
        co_return DependencyStatus::Available;
    }

    void CreateDefaultApp() override {
        // SetDebugLogging must come first for this message to appear. The journal is written
        // whatever the switch says.
        if (_isLogging) {
            Log::Info("The app platform is local: its events stay in the data folder.");
        }
    }

    void SetUserProperty(const std::string& name, const std::string& value) override {
        _journal.Append(Json::Object({{"userProperty", name}, {"value", value}}));
    }

    void LogEvent(const std::string& name, const std::optional<EventData>& parameters) override {
        // Without parameters the record has no "data" at all, which sets it apart from an event
        // given an empty set.
        Json record = Json::Object({{"event", name}});
        if (parameters) {
            record.Set("data", parameters->ToJson());
        }
        _journal.Append(std::move(record));
    }

    Task<> Initialize() override {
        Log::Info("The online services are local: there is nothing to connect to.");
        return {};
    }

private:
    EventJournal _journal{"app_platform"};
    bool _isLogging = false;
};

class LocalAttributionSdk final : public IAttributionSdk {
public:
    void Start(const AttributionConfig& config) override {
        _journal.Append(
            Json::Object({{"started", config.isProduction ? "production" : "sandbox"}}));
    }

    void AddSessionCallbackParameter(const std::string& key, const std::string& value) override {
        // Held in memory and not journaled by itself, so it shows up only in events tracked later
        // in this run.
        _sessionParameters.Add(key, value);
    }

    void TrackEvent(const std::string& eventToken, const EventData& callbackParameters) override {
        // Adds to a copy, since the caller's parameters are const. With a session parameter
        // level=3, an event carrying id=7 is recorded with both.
        _journal.Append(Json::Object(
            {{"event", eventToken},
             {"data", EventData(callbackParameters).Add(_sessionParameters).ToJson()}}));
    }

    void TrackAdRevenue(const AdRevenue& revenue) override {
        // Revenue records do not take the session parameters.
        _journal.Append(Json::Object({{"adRevenue", revenue.revenue},
                                      {"currency", revenue.currency},
                                      {"source", revenue.source},
                                      {"network", revenue.network},
                                      {"unit", revenue.unit},
                                      {"placement", revenue.placement}}));
    }

private:
    EventJournal _journal{"attribution"};
    EventData _sessionParameters;
};

} // namespace

void BindLocalReportingSdks(Container& container) {
    container.Bind<IAppAnalyticsSdk, LocalAppAnalyticsSdk>().As<ICrashReportingSdk>();
    container.Bind<IAppPlatformSdk, LocalAppPlatformSdk>().As<IOnlineServicesSdk>();
    container.Bind<IAttributionSdk, LocalAttributionSdk>();
}

} // namespace korvath
