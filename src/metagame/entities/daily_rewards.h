#pragma once

#include "metagame/core/content.h"
#include "metagame/entities/timer.h"
#include "metagame/state/timed_states.h"

namespace korvath {

class IDailyRewardsConfiguration;
class IRandomService;

/// Today's rewards, claimed one after another. A new game has none until the first Refresh, and
/// asking for them before that is an ArgumentError.
class DailyRewards {
public:
    DailyRewards(DailyRewardsState& state, const IDailyRewardsConfiguration& configuration,
                 const IDateTimeProvider& dateTimeProvider, IRandomService& randomService)
        : _state(&state), _configuration(&configuration), _random(&randomService),
          _timer(state.Timer, dateTimeProvider) {}

    const std::string& RewardSetId() const { return _state->RewardSetId; }
    int ClaimedCount() const { return _state->ClaimedCount; }
    std::vector<ContentItem> RewardSet() const;
    /// Runs to the end of the day. After that nothing can be claimed until the next Refresh.
    const ITimer& RefreshTimer() const { return _timer; }

    bool CanClaimReward() const;
    /// What ClaimReward would return, without claiming it. It fails in the same way.
    ContentItem NextReward() const;
    /// Counts the next reward as claimed and returns it; the caller applies it.
    ContentItem ClaimReward();
    /// Draws a set and starts a new day.
    void Refresh();
    void RestartTimer();

private:
    DailyRewardsState* _state;
    const IDailyRewardsConfiguration* _configuration;
    IRandomService* _random;
    metagame::Timer _timer;
};

} // namespace korvath
