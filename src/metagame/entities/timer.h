#pragma once

#include "engine/core/date_time.h"

namespace korvath {

struct TimerState;

/// The metagame's only clock.
class IDateTimeProvider {
public:
    virtual ~IDateTimeProvider() = default;
    virtual DateTime UtcNow() const = 0;
};

/// The engine's wall clock.
class SystemTimeProvider final : public IDateTimeProvider {
public:
    DateTime UtcNow() const override;
};

class ITimer {
public:
    virtual ~ITimer() = default;

    /// False until it has been started.
    virtual bool IsExpired() const = 0;
    virtual bool IsStarted() const = 0;
    virtual void Start(TimeSpan duration) = 0;
    /// Negative once it has run out.
    virtual TimeSpan RemainingTime() const = 0;
    /// From 0 at the start to 1 at the finish; negative if the clock has been set back.
    virtual float Progress() const = 0;
};

namespace metagame {

/// A countdown over a saved record. Nothing ticks: it looks at the clock when asked. A negative
/// duration is an ArgumentError.
class Timer final : public ITimer {
public:
    Timer(TimerState& state, const IDateTimeProvider& dateTimeProvider);

    bool IsExpired() const override;
    bool IsStarted() const override;
    void Start(TimeSpan duration) override { Restart(duration); }
    TimeSpan RemainingTime() const override;
    float Progress() const override;

    DateTime StartTime() const;
    TimeSpan Duration() const;
    DateTime FinishTime() const { return StartTime() + Duration(); }

    void Restart(TimeSpan duration);
    /// Runs to the next time, after now, that a UTC clock shows `timeOfDay`.
    void SetExpirationTimerAtTime(TimeSpan timeOfDay);
    void Stop();
    /// Shortens the countdown by `value`, but not below zero.
    void ChangeDuration(TimeSpan value);

private:
    TimerState* _state;
    const IDateTimeProvider* _clock;
};

} // namespace metagame

} // namespace korvath
