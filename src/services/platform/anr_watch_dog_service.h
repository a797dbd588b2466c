#pragma once

#include "engine/injection/lifecycle.h"
#include "engine/routines/routine.h"

#include <memory>

namespace korvath {

class AndroidANRWatchDogCallback;
class IANRWatchDogConfiguration;
class IViewInfoProvider;
class IWatchdogSdk;

/// Reports it, with the name of the window on top, when the game stops responding.
class IANRWatchDogService : public virtual Tracked {
public:
    /// Only the first call starts it, and only if the configuration allows.
    virtual void Initialize() = 0;
};

class ANRWatchDogService final : public IANRWatchDogService, public IDisposable {
public:
    ANRWatchDogService(IViewInfoProvider& viewInfoProvider,
                       IANRWatchDogConfiguration& configuration, IWatchdogSdk& sdk);
    ~ANRWatchDogService() override;

    void Initialize() override;
    void Dispose() override;

private:
    Routine PublishSnapshots();

    IViewInfoProvider& _viewInfoProvider;
    IANRWatchDogConfiguration& _configuration;
    IWatchdogSdk& _sdk;
    std::unique_ptr<AndroidANRWatchDogCallback> _callback;
    RoutineHost _routines;
};

} // namespace korvath
