#pragma once

#include "services/sdk/reporting_sdks.h"

#include <atomic>

namespace korvath {

/// The connection to the app platform. Until it is made, and for the whole run if it cannot be,
/// there is no remote configuration and the platform gets no events.
class IAppPlatformService : public virtual Tracked {
public:
    virtual bool IsInitialized() const = 0;
    /// Never fails; what goes wrong is logged.
    virtual Task<> Initialize() = 0;
};

class AppPlatformService final : public IAppPlatformService {
public:
    explicit AppPlatformService(IAppPlatformSdk& sdk) : _sdk(sdk) {}

    bool IsInitialized() const override { return _dependencyStatus == DependencyStatus::Available; }
    Task<> Initialize() override;

private:
    IAppPlatformSdk& _sdk;
    /// Also read by the stall watchdog's thread.
    std::atomic<DependencyStatus> _dependencyStatus = DependencyStatus::UnavailableOther;
};

class IEngineGameServices : public virtual Tracked {
public:
    /// Reports how long it took. Never fails; what goes wrong is logged.
    virtual Task<> Initialize() = 0;
};

class EngineGameServices final : public IEngineGameServices {
public:
    explicit EngineGameServices(IOnlineServicesSdk& sdk) : _sdk(sdk) {}

    Task<> Initialize() override;

private:
    IOnlineServicesSdk& _sdk;
};

} // namespace korvath
