/*
 * Hands out a daily reward on a saved countdown, which each claim sets going again.
 */
#include "metagame/entities/premium_subscription.h"

#include "metagame/configuration/daily_rewards_configuration.h"
#include "metagame/core/assert_utils.h"

namespace korvath {

ContentItem PremiumSubscription::DailyReward() const {
    return _configuration.DailyReward();
}

float PremiumSubscription::CharacterPartsMultiplier() const {
    return _configuration.CharacterPartsMultiplier();
}

void PremiumSubscription::ClaimDailyReward() {
    if (!CanClaimDailyReward()) {
        throw InvalidOperationError("Can't claim daily reward now");
    }
    RefreshDailyRewardTimer();
}

void PremiumSubscription::RefreshDailyRewardTimer() {
    // With _availableSince at 15:00, a first refresh at 10:00 waits 5 hours. Later waits are 24
    // hours from the refresh itself, not from when the last one ran out.
    if (_timer.IsStarted()) {
        _timer.Restart(TimeSpan::FromDays(1));
    } else {
        _timer.SetExpirationTimerAtTime(_availableSince.TimeOfDay());
    }
}

} // namespace korvath
