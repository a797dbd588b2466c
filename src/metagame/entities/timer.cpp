/*
 * Derives a countdown's state from a saved start time and duration, compared with the clock on
 * each question. A default start time marks a timer that is not running.
 */
#include "metagame/entities/timer.h"

#include "engine/core/time.h"
#include "metagame/core/assert_utils.h"
#include "metagame/state/timed_states.h"

namespace korvath {

DateTime SystemTimeProvider::UtcNow() const {
    return Time::UtcNow();
}

namespace metagame {

namespace {

constexpr TimeSpan OneDay{TimeSpan::TicksPerDay};

void RequireNotNegative(TimeSpan duration, std::string_view name) {
    AssertUtils::IsValidArg(duration >= TimeSpan(), name, "The value can't be negative");
}

} // namespace

Timer::Timer(TimerState& state, const IDateTimeProvider& dateTimeProvider)
    : _state(&state), _clock(&dateTimeProvider) {
    // The record may come from a save, so its duration is checked before anything is computed from
    // it.
    RequireNotNegative(state.Duration, "Duration");
}

bool Timer::IsExpired() const {
    // Without the IsStarted test, an empty record would finish at the default date and look long
    // expired.
    return IsStarted() && RemainingTime() <= TimeSpan();
}

bool Timer::IsStarted() const {
    return _state->StartTime > DateTime();
}

TimeSpan Timer::RemainingTime() const {
    return FinishTime() - _clock->UtcNow();
}

float Timer::Progress() const {
    const double remaining = RemainingTime().TotalMilliseconds();
    // With 4 of 10 minutes left this gives 0.6. Returning 1 first keeps a finished timer of zero
    // duration away from the division.
    return remaining <= 0.0 ? 1.0f
                            : static_cast<float>(1.0 - remaining / Duration().TotalMilliseconds());
}

DateTime Timer::StartTime() const {
    return _state->StartTime;
}

TimeSpan Timer::Duration() const {
    return _state->Duration;
}

void Timer::Restart(TimeSpan duration) {
    RequireNotNegative(duration, "duration");
    _state->StartTime = _clock->UtcNow();
    _state->Duration = duration;
}

void Timer::SetExpirationTimerAtTime(TimeSpan timeOfDay) {
    // One reading of the clock, so that the finish falls exactly on the time asked for.
    const DateTime now = _clock->UtcNow();
    DateTime target = now.Date() + timeOfDay;
    // At 10:00, a target of 15:00 is 5 hours off, 08:00 becomes tomorrow's, 22 hours off, and
    // 10:00 itself gives a full day.
    if (target <= now) {
        target = target + OneDay;
    }
    // Checked before the record is written, so a refused time leaves the old countdown as it was.
    RequireNotNegative(target - now, "duration");
    _state->StartTime = now;
    _state->Duration = target - now;
}

void Timer::Stop() {
    _state->StartTime = {};
    _state->Duration = {};
}

void Timer::ChangeDuration(TimeSpan value) {
    // The start time stays, so the finish moves earlier: 10 hours less 4 leaves 6, and less 12
    // leaves 0, which expires a running timer.
    _state->Duration = std::max(_state->Duration - value, TimeSpan());
}

} // namespace metagame

} // namespace korvath
