#pragma once

#include "metagame/core/content.h"
#include "metagame/entities/timer.h"
#include "metagame/state/timed_states.h"

namespace korvath {

class IPremiumSubscriptionConfiguration;

/// A reward every 24 hours, and more character parts from each level.
class IPremiumSubscription {
public:
    virtual ~IPremiumSubscription() = default;

    virtual ContentItem DailyReward() const = 0;
    virtual const ITimer& DailyRewardTimer() const = 0;
    virtual float CharacterPartsMultiplier() const = 0;
    /// Whether the player has seen its introduction.
    virtual bool IsShown() const = 0;
    /// Only once the timer has been started and has run out.
    virtual bool CanClaimDailyReward() const = 0;
    /// Only restarts the timer; the caller applies the reward.
    virtual void ClaimDailyReward() = 0;
    virtual void RefreshDailyRewardTimer() = 0;
    virtual void Show() = 0;
};

class PremiumSubscription final : public IPremiumSubscription {
public:
    /// The first reward comes at the time of day of `availableSince`.
    PremiumSubscription(PremiumSubscriptionState& state,
                        const IPremiumSubscriptionConfiguration& configuration,
                        const IDateTimeProvider& dateTimeProvider, DateTime availableSince)
        : _state(state), _configuration(configuration), _timer(state.Timer, dateTimeProvider),
          _availableSince(availableSince) {}

    ContentItem DailyReward() const override;
    const ITimer& DailyRewardTimer() const override { return _timer; }
    float CharacterPartsMultiplier() const override;
    bool IsShown() const override { return _state.IsShown; }
    bool CanClaimDailyReward() const override { return _timer.IsExpired(); }
    void ClaimDailyReward() override;
    void RefreshDailyRewardTimer() override;
    void Show() override { _state.IsShown = true; }

private:
    PremiumSubscriptionState& _state;
    const IPremiumSubscriptionConfiguration& _configuration;
    metagame::Timer _timer;
    DateTime _availableSince;
};

/// Stands in while the feature is off: it gives nothing and changes nothing.
class NonePremiumSubscription final : public IPremiumSubscription {
public:
    explicit NonePremiumSubscription(const IDateTimeProvider& dateTimeProvider)
        : _timer(_timerState, dateTimeProvider) {}
    NonePremiumSubscription(const NonePremiumSubscription&) = delete;

    ContentItem DailyReward() const override { return ContentItem::Of(Cash()); }
    const ITimer& DailyRewardTimer() const override { return _timer; }
    float CharacterPartsMultiplier() const override { return 1.0f; }
    bool IsShown() const override { return false; }
    bool CanClaimDailyReward() const override { return false; }
    void ClaimDailyReward() override {}
    void RefreshDailyRewardTimer() override {}
    void Show() override {}

private:
    TimerState _timerState;
    metagame::Timer _timer;
};

} // namespace korvath
