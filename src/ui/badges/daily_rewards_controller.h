#pragma once

#include "engine/core/event.h"
#include "engine/routines/routine.h"
#include "metagame/entities/daily_rewards.h"
#include "utility/state_machine/need_initialize.h"

#include <optional>
#include <vector>

namespace korvath {

class ICoroutineRunner;
class IDailyRewardsService;
class IVisualNotificationsService;

/// Keeps the set of daily rewards current while the game runs: every half second of real time it
/// replaces a set whose time is up, or that was never started, and raises the badge. The set lives
/// in the saved game, and changes only through the daily rewards service.
class DailyRewardsController final : public INeedInitialize, public virtual Tracked {
public:
    DailyRewardsController(IDailyRewardsService& service, IVisualNotificationsService& badges,
                           ICoroutineRunner& runner)
        : _service(service), _badges(badges), _runner(runner) {}

    void Initialize() override;
    /// Whether the next reward of the set can be claimed now, and given.
    bool CanClaim() const;
    /// The next reward of the set, applied and saved. Throws when none can be claimed now.
    ContentItem Claim();

    const std::string& RewardSetId() const { return _dailyRewards->RewardSetId(); }
    int ClaimedCount() const { return _dailyRewards->ClaimedCount(); }
    /// Null before `Initialize`.
    const ITimer* RefreshTimer() const {
        return _dailyRewards ? &_dailyRewards->RefreshTimer() : nullptr;
    }
    /// Read from the configuration at every call.
    std::vector<ContentItem> Rewards() const { return _dailyRewards->RewardSet(); }

    /// A new set has replaced the old one.
    Event<> RewardReset;

private:
    Routine TimerRoutine();
    void Reset();

    IDailyRewardsService& _service;
    IVisualNotificationsService& _badges;
    ICoroutineRunner& _runner;
    std::optional<DailyRewards> _dailyRewards;
};

} // namespace korvath
