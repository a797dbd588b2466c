/*
 * Carries an event from the game to the back ends. General events go through a snapshot, which
 * adds the default statistic and the performance score and passes the result to the app analytics,
 * then to the app platform. Product events skip the snapshot and are packed as JSON under one
 * attribution token. Each static send looks up AnalyticsHub::Instance() anew, and while that is
 * null nothing is sent.
 */
#include "services/analytics/analytics.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/reflection/json.h"
#include "metagame/configuration/platform_configuration.h"
#include "services/analytics/analytics_hub.h"
#include "services/performance/performance_service.h"
#include "services/sdk/reporting_sdks.h"
#include "services/sdk/services_settings.h"

namespace korvath {

// How events travel. What they say is in analytics_events.cpp.

namespace {

void ConsoleDebugEvent(std::string_view prefix, std::string_view eventId, const EventData& args) {
    Log::Info("{}: {}, data = {}", prefix, eventId, args.ToJson().Dump());
}

int DeviceScore() {
    return FloorToInt(PerformanceService::PerformanceScore());
}

// Product events carry this context in place of the default statistic. DeviceScore is the same
// floored number that general events send as PerformanceScore.
EventData CreateAttributionProductEventData(const AnalyticsHub& hub,
                                            const EventData& eventSpecificData) {
    EventData data{{"Level", hub.provider.CurrentLevelNumber()},
                   {"IsOnline", hub.settings.isOnline},
                   {"TestGroup", hub.provider.ConfigVersion()},
                   {"DeviceScore", DeviceScore()},
                   {"Session", hub.sessions.Count()}};
    return data.Add(eventSpecificData);
}

} // namespace

// Works on a copy because Add changes the object it is called on, and the snapshot must stay
// reusable for the next event.
EventData AnalyticsSnapshot::CreateBaseEventData(const EventData& eventSpecificData) const {
    return EventData(defaultStatistic)
        .Add(eventSpecificData)
        .Add("PerformanceScore", performanceScore);
}

void AnalyticsSnapshot::SendEvent(const std::string& eventId, const EventData& args) const {
    AppAnalyticsEvent(eventId, args);
    // The app analytics has had the event by now, so a std::exception here costs only the app
    // platform's copy and is logged instead of reaching the caller.
    try {
        if (appPlatform) {
            appPlatform->SendEvent(eventId, CreateBaseEventData(args));
        }
    } catch (const std::exception& error) {
        Log::Warning("AppPlatform send event error");
        Log::Warning(error.what());
    }
}

void AnalyticsSnapshot::AppAnalyticsEvent(const std::string& eventId, const EventData& args) const {
    if (!appAnalytics) {
        return;
    }
    const EventData data = CreateBaseEventData(args);
    appAnalytics->ReportEvent(eventId, data);
    if (isEchoed) {
        ConsoleDebugEvent("[AppAnalyticsEvent]", eventId, data);
    }
}

void AnalyticsSnapshot::ReportError(const std::string& identifier, const std::string& message,
                                    const std::string& stackTrace) const {
    if (appAnalytics) {
        appAnalytics->ReportError(identifier, message, stackTrace);
    }
}

AnalyticsSnapshot Analytics::TakeSnapshot() {
    const AnalyticsHub* hub = AnalyticsHub::Instance();
    if (!hub) {
        return {};
    }
    // The pointers lead to the services themselves, not to copies, so the services must outlive
    // the snapshot.
    return {hub->provider.GetDefaultStatistic(), DeviceScore(), hub->IsEchoed(), &hub->appAnalytics,
            &hub->appPlatform};
}

void Analytics::SendEvent(const std::string& eventId, const EventData& args) {
    TakeSnapshot().SendEvent(eventId, args);
}

void Analytics::SendAppAnalyticsAttributionEvent(const std::string& eventName,
                                                 const EventData& args) {
    TakeSnapshot().AppAnalyticsEvent(eventName, args);
    AttributionProductEvent(eventName, args);
}

void Analytics::AttributionProductEvent(const std::string& eventName, const EventData& eventData) {
    const AnalyticsHub* hub = AnalyticsHub::Instance();
    if (!hub) {
        return;
    }
    // All product events share one token, so the name has to travel inside the parameters. The
    // data goes in as a single JSON string.
    const EventData parameters{
        {"EventName", eventName},
        {"EventData", CreateAttributionProductEventData(*hub, eventData).ToJson().Dump()}};
    AttributionEvent(hub->tokens.ProductEventToken(), parameters);
    if (hub->IsEchoed()) {
        ConsoleDebugEvent("[AttributionProductEvent]", eventName, parameters);
    }
}

void Analytics::AttributionEvent(const std::string& eventToken, const EventData& args) {
    if (const AnalyticsHub* hub = AnalyticsHub::Instance()) {
        EventData callbackParameters;
        for (const auto& [key, value] : args.Entries()) {
            callbackParameters.Add(key, EventValueText(value));
        }
        hub->attribution.TrackEvent(eventToken, callbackParameters);
    }
}

int Analytics::RoundFPS(int fps) {
    return RoundHalfEvenToInt(fps / 10.0) * 10;
}

} // namespace korvath
