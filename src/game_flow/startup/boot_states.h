#pragma once

#include "engine/tasks/task.h"
#include "game_flow/abstract_game_state.h"

namespace korvath {

class IAdsService;
class IANRWatchDogService;
class IAppPlatformService;
class IAttributionEventsConfiguration;
class IAttributionSdk;
class IGameConfigVersionProvider;
class IGameStateStorage;
class IRemoteDataService;
class IWindowProvider;
class SceneLoader;

/// The first state. With `enableTest` set, or a save that cannot be read, the game goes no further.
class BootstrapState final : public MarkedState {
public:
    BootstrapState(GameStateMachine& machine, IGameStateStorage& storage)
        : MarkedState(machine), _storage(storage) {}

private:
    void Run() override;

    IGameStateStorage& _storage;
};

/// Uncovers a scene that a developer has loaded. Start-up never comes here.
class TestState final : public AbstractGameState, public IState {
public:
    TestState(GameStateMachine& machine, IWindowProvider& windows)
        : AbstractGameState(machine), _windows(windows) {}

    void Enter() override;
    void Exit() override {}

private:
    IWindowProvider& _windows;
};

/// Starts the platform's services. It waits for the remote configuration, but not for the
/// advertisements.
class ServicesInitializeState final : public MarkedState {
public:
    ServicesInitializeState(GameStateMachine& machine, IAppPlatformService& appPlatform,
                            IRemoteDataService& remoteData, IAdsService& ads,
                            IGameConfigVersionProvider& configVersion,
                            IAttributionEventsConfiguration& attribution,
                            IAttributionSdk& attributionSdk, IANRWatchDogService& watchDog)
        : MarkedState(machine), _appPlatform(appPlatform), _remoteData(remoteData), _ads(ads),
          _configVersion(configVersion), _attribution(attribution), _attributionSdk(attributionSdk),
          _watchDog(watchDog) {}

private:
    void Run() override { StartServices(); }
    Task<> StartServices();

    IAppPlatformService& _appPlatform;
    IRemoteDataService& _remoteData;
    IAdsService& _ads;
    IGameConfigVersionProvider& _configVersion;
    IAttributionEventsConfiguration& _attribution;
    IAttributionSdk& _attributionSdk;
    IANRWatchDogService& _watchDog;
};

/// Loads the preloader scene.
class GDPRState final : public MarkedState {
public:
    GDPRState(GameStateMachine& machine, SceneLoader& sceneLoader)
        : MarkedState(machine), _sceneLoader(sceneLoader) {}

private:
    void Run() override;
    void PreloaderSceneLoaded();

    SceneLoader& _sceneLoader;
};

} // namespace korvath
