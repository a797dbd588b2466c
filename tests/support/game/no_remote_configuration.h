#pragma once

#include "engine/injection/container.h"
#include "services/remote/remote_data_service.h"

namespace korvath {

/// The remote configuration as the game has it with no remote address: the empty transform, for
/// tests that install the configuration without the services.
class NoRemoteConfiguration final : public IRemoteDataService {
public:
    static void Bind(Container& container) {
        container.Bind<IRemoteDataService, NoRemoteConfiguration>();
    }

    bool IsInitialized() const override { return true; }
    bool IsLoadingFinished() const override { return true; }
    std::optional<std::string> GetData(const std::string&) const override { return "{}"; }
    Task<DataLoadResult> LoadData(TimeSpan) override { co_return DataLoadResult{true, {}, {}}; }
};

} // namespace korvath
