/*
 * Starting up fetches the set once and launches an endless polling coroutine, while claims pass
 * straight to the service.
 */
#include "ui/badges/daily_rewards_controller.h"

#include "metagame/services/daily_rewards_service.h"
#include "ui/badges/visual_notifications_service.h"
#include "utility/routines/coroutine_runner.h"

namespace korvath {

void DailyRewardsController::Initialize() {
    // Must come before the coroutine starts, because `TimerRoutine` dereferences this optional
    // without a test.
    _dailyRewards = _service.Get();
    _runner.StartCoroutine(TimerRoutine());
}

bool DailyRewardsController::CanClaim() const {
    return _service.CanClaimReward();
}

ContentItem DailyRewardsController::Claim() {
    return _service.ClaimReward();
}

Routine DailyRewardsController::TimerRoutine() {
    while (true) {
        // Fetched anew on each pass, so no reference is held across a refresh or the wait.
        const ITimer& timer = _dailyRewards->RefreshTimer();
        if (timer.IsExpired() || !timer.IsStarted()) {
            Reset();
        }
        co_await RealSeconds(0.5f);
    }
}

void DailyRewardsController::Reset() {
    _service.Refresh();
    // The amount is set, not added to, so repeated resets leave it at 1.
    _badges.SetAmount(VisualNotificationsList::DailyRewardReset, 1);
    RewardReset.Invoke();
}

} // namespace korvath
