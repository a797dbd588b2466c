#pragma once

#include "engine/injection/lifecycle.h"
#include "services/analytics/analytic_providers.h"

namespace korvath {

class IAppAnalyticsSdk;
class IAttributionEventsConfiguration;
class IAttributionSdk;
class IInternalStatsProvider;
class IInventoryService;
class SessionCounter;
struct ServicesSettings;

/// What the static operations of Analytics work with, from the start of its container to the end.
class AnalyticsHub final : public Tracked, public IInitializable, public IDisposable {
public:
    AnalyticsHub(IInventoryService& inventoryService, IInternalStatsProvider& internalStatsProvider,
                 IAppPlatformAnalyticService& appPlatformAnalyticService,
                 IAnalyticProvider* analyticProvider,
                 IAttributionEventsConfiguration& attributionEventsConfiguration,
                 IAppAnalyticsSdk& appAnalyticsSdk, IAttributionSdk& attributionSdk,
                 const SessionCounter& sessionCounter, const ServicesSettings& servicesSettings,
                 Container& container);

    /// Null while there is none.
    static AnalyticsHub* Instance();

    void Initialize() override;
    void Dispose() override;

    /// Whether the debug panel wants events in the log.
    bool IsEchoed() const;

    IInventoryService& inventory;
    IInternalStatsProvider& internalStats;
    IAppPlatformAnalyticService& appPlatform;
    IAnalyticProvider& provider;
    IAttributionEventsConfiguration& tokens;
    IAppAnalyticsSdk& appAnalytics;
    IAttributionSdk& attribution;
    const SessionCounter& sessions;
    const ServicesSettings& settings;

private:
    Container& _container;
};

} // namespace korvath
