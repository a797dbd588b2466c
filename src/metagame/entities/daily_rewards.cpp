/*
 * Hands out a set of rewards in order, with the saved claimed count as the index of the next one.
 */
#include "metagame/entities/daily_rewards.h"

#include "metagame/configuration/daily_rewards_configuration.h"
#include "metagame/core/assert_utils.h"

namespace korvath {

std::vector<ContentItem> DailyRewards::RewardSet() const {
    return _configuration->GetRewards(RewardSetId());
}

bool DailyRewards::CanClaimReward() const {
    // With 7 rewards, a count of 6 still allows a claim and 7 doesn't.
    return !_timer.IsExpired() && ClaimedCount() < std::ssize(RewardSet());
}

ContentItem DailyRewards::NextReward() const {
    if (!CanClaimReward()) {
        throw InvalidOperationError("Can't claim reward now");
    }
    return RewardSet().at(static_cast<std::size_t>(ClaimedCount()));
}

ContentItem DailyRewards::ClaimReward() {
    // Read before counting: NextReward indexes by the count, and if it throws, nothing is counted.
    ContentItem reward = NextReward();
    ++_state->ClaimedCount;
    return reward;
}

void DailyRewards::Refresh() {
    _state->RewardSetId = _configuration->GetRewardSetId(*_random);
    _state->ClaimedCount = 0;
    RestartTimer();
}

void DailyRewards::RestartTimer() {
    _timer.SetExpirationTimerAtTime(_configuration->TimerRefreshTimestamp());
}

} // namespace korvath
