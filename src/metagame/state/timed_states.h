#pragma once

#include "engine/core/date_time.h"
#include "metagame/core/ids.h"

#include <memory>
#include <vector>

namespace korvath {

struct TimerState {
    bool IsStarted = false; ///< Only carried over from older saves.
    DateTime StartTime;     ///< UTC. Zero means "not started".
    TimeSpan Duration;
};

struct OfferState {
    OfferId Id;
    TimerState Timer;

    /// Always true: what is written to it is dropped.
    bool IsForciblyShown() const { return true; }
    void SetIsForciblyShown(bool) {}
};

struct OfferSetState {
    struct LogEntry {
        int Count = 0;
        DateTime LastTimestamp;
    };

    std::vector<std::shared_ptr<OfferState>> Offers;     ///< The timed offers ever activated.
    std::vector<std::pair<OfferId, LogEntry>> AcceptLog; ///< In the order first accepted.
};

struct DailyRewardsState {
    std::string RewardSetId;
    int ClaimedCount = 0;
    TimerState Timer;
};

struct PremiumSubscriptionState {
    TimerState Timer;
    bool IsShown = false;
};

/// Only carried over from older saves.
struct StarterPackOfferState {
    bool IsAvailable = false;
    bool IsShowedOnce = false;
    TimerState ExpireDate;
};

} // namespace korvath
