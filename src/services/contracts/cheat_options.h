#pragma once

namespace korvath {

// The debug panel's switches that the services obey. With none bound, both are off.

class IAnalyticsCheatOptions {
public:
    virtual ~IAnalyticsCheatOptions() = default;
    /// Events are also written to the log.
    virtual bool LogAnalyticsEvents() const = 0;
};

class IRewardedAdCheatOptions {
public:
    virtual ~IRewardedAdCheatOptions() = default;
    /// Rewards are given at once, with no advertisement.
    virtual bool IsRewardedAdDisabled() const = 0;
};

} // namespace korvath
