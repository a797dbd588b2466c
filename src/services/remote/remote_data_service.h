#pragma once

#include "engine/core/date_time.h"
#include "engine/tasks/task.h"

#include <optional>

namespace korvath {

struct DataLoadResult {
    bool IsSuccess = false;
    std::optional<std::string> FailureReason;
    TimeSpan Duration;
};

/// Texts by key, which can be changed from afar without a new release.
class IRemoteDataService : public virtual Tracked {
public:
    virtual bool IsInitialized() const = 0;
    /// True once the first LoadData has ended, however it ended.
    virtual bool IsLoadingFinished() const = 0;
    virtual std::optional<std::string> GetData(const std::string& key) const = 0;
    /// Never fails, and ends within five seconds. Values fetched less than `cacheExpiration` ago
    /// are not fetched again; after a failure, those of an earlier run are used.
    virtual Task<DataLoadResult> LoadData(TimeSpan cacheExpiration) = 0;
};

/// Stands in when remote loading is switched off: every value is empty.
class MockRemoteDataService final : public IRemoteDataService {
public:
    bool IsInitialized() const override { return true; }
    bool IsLoadingFinished() const override { return true; }
    std::optional<std::string> GetData(const std::string&) const override { return ""; }
    Task<DataLoadResult> LoadData(TimeSpan) override { co_return DataLoadResult{true, {}, {}}; }
};

} // namespace korvath
