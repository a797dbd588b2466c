/*
 * Keeps the services that analytics works with and makes one hub reachable from static code.
 * Constructing a hub does not publish it: Initialize puts it in the engine's StartedHub, Instance
 * reads it from there, and Dispose takes it out again. Outside that span Instance returns null,
 * unless another hub is published.
 */
#include "services/analytics/analytics_hub.h"

#include "engine/core/engine.h"
#include "engine/injection/container.h"
#include "services/contracts/cheat_options.h"

namespace korvath {
namespace {

struct StartedHub {
    Handle<AnalyticsHub> hub;
};

} // namespace

// The provider is the one dependency that may be null. The mock then stands in, with level 0, an
// empty statistic and no roster, so `provider` can be used without a check.
AnalyticsHub::AnalyticsHub(IInventoryService& inventoryService,
                           IInternalStatsProvider& internalStatsProvider,
                           IAppPlatformAnalyticService& appPlatformAnalyticService,
                           IAnalyticProvider* analyticProvider,
                           IAttributionEventsConfiguration& attributionEventsConfiguration,
                           IAppAnalyticsSdk& appAnalyticsSdk, IAttributionSdk& attributionSdk,
                           const SessionCounter& sessionCounter,
                           const ServicesSettings& servicesSettings, Container& container)
    : inventory(inventoryService), internalStats(internalStatsProvider),
      appPlatform(appPlatformAnalyticService),
      provider(analyticProvider ? *analyticProvider : Engine::Get<MockAnalyticProvider>()),
      tokens(attributionEventsConfiguration), appAnalytics(appAnalyticsSdk),
      attribution(attributionSdk), sessions(sessionCounter), settings(servicesSettings),
      _container(container) {}

AnalyticsHub* AnalyticsHub::Instance() {
    const StartedHub* started = Engine::Find<StartedHub>();
    return started ? started->hub.Get() : nullptr;
}

void AnalyticsHub::Initialize() {
    Engine::Get<StartedHub>().hub = this;
}

void AnalyticsHub::Dispose() {
    // Another hub may have been published since; disposing of this one must not remove it.
    if (Instance() == this) {
        Engine::Get<StartedHub>().hub = nullptr;
    }
}

bool AnalyticsHub::IsEchoed() const {
    // Asked for late, because the debug options depend on most of the game.
    const auto* options = _container.TryResolve<IAnalyticsCheatOptions>();
    // Without registered options the answer is false, so nothing is echoed.
    return options && options->LogAnalyticsEvents();
}

} // namespace korvath
