#pragma once

#include "services/remote/remote_data_service.h"
#include "services/sdk/remote_config_sdk.h"

namespace korvath {

class IAppPlatformService;

/// The app platform's remote configuration. A fetch that outlasts the time limit carries on, and
/// its values are taken in when they come.
class AppPlatformRemoteDataService final : public IRemoteDataService {
public:
    static constexpr int RemoteConfigFetchTimeoutInMilliseconds = 5000;

    AppPlatformRemoteDataService(IAppPlatformService& appPlatformService, IRemoteConfigSdk& sdk)
        : _appPlatformService(appPlatformService), _sdk(sdk) {}

    bool IsInitialized() const override;
    bool IsLoadingFinished() const override { return _isLoadingFinished; }
    std::optional<std::string> GetData(const std::string& key) const override;
    Task<DataLoadResult> LoadData(TimeSpan cacheExpiration) override;

private:
    /// Whether it ended in time.
    Task<bool> FetchDataAsync(TimeSpan cacheExpiration);
    Task<> FetchComplete(Task<> fetch);
    void FillRemoteDataFromAppPlatformCache(bool logKeys);

    IAppPlatformService& _appPlatformService;
    IRemoteConfigSdk& _sdk;
    RemoteValues _remoteData;
    bool _isLoadingFinished = false;
};

} // namespace korvath
