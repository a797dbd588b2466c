/*
 * Keeps a countdown date for each timer and ticks the started ones from one shared coroutine.
 * Starting puts a handle into the manager's list, and the routine's tick raises the update event
 * or, with less than a second left, the trigger event. After a trigger the timer sets its next
 * date or leaves the list. Listeners may start, stop or destroy timers during a tick, so handles
 * and `_ticking` are checked around it.
 */
#include "utility/timers/timer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "utility/localization/composite_format.h"

#include <algorithm>

namespace korvath {

namespace utility {

Timer::Timer(std::string timerName, int delayInSeconds, bool autoRegisterNextTrigger,
             bool autoStartTimer)
    : _timerName(std::move(timerName)), _autoRegisterNextTrigger(autoRegisterNextTrigger),
      _nextTimerTrigger(_timerName) {
    InitDelay(delayInSeconds);
    InitEvents();
    if (autoStartTimer) {
        Start();
    }
}

void Timer::InitDelay(int delayInSeconds) {
    _delayInSeconds = delayInSeconds;
    // Compares calendar years, not elapsed time: in 2025 a date from 2023 is replaced and one from
    // 2024 is kept. A kept date that has passed triggers on the first tick.
    if (_autoRegisterNextTrigger && Time::UtcNow().Year() - TriggerDate().Year() >= 2) {
        RegisterNextTrigger();
    }
}

void Timer::InitEvents() {
    if (_autoRegisterNextTrigger) {
        timerTriggerAction.Add(this, &Timer::RegisterNextTrigger);
    }
}

void Timer::Start() {
    TimerManager::Register(this);
}

void Timer::Start(TimeSpan duration) {
    // The date goes first, because registering can tick the timer at once and would find the old
    // date.
    SetNextTriggerTime(Time::UtcNow() + duration);
    Start();
}

void Timer::Stop() {
    TimerManager::Unregister(this);
}

bool Timer::IsStarted() const {
    return TimerManager::Instance().IsStarted(this);
}

int Timer::Seconds() {
    return TruncateToInt((TriggerDate() - Time::UtcNow()).TotalSeconds());
}

std::string Timer::GetFormatedTime(std::string_view format) {
    const TimeSpan left = TriggerDate() - Time::UtcNow();
    return CompositeFormat(format, {left.Hours(), left.Minutes(), left.Seconds()});
}

int Timer::SecondsToTrigger() {
    const int seconds = Seconds();
    // The seconds are truncated: 1.9 left gives 1 and an update, 0.9 gives 0 and the trigger.
    if (seconds >= 1) {
        timerUpdateAction.Invoke(seconds);
        return seconds;
    }
    // A listener may destroy this timer, so the handle is tested before any member is used again.
    const Handle<Timer> self = this;
    timerTriggerAction.Invoke();
    if (self && _autoRegisterNextTrigger) {
        RegisterNextTrigger();
    } else if (self) {
        Stop();
    }
    return seconds;
}

void Timer::RegisterNextTrigger() {
    const DateTime next = Time::UtcNow() + TimeSpan::FromSeconds(_delayInSeconds);
    Log::Info("Timer {0} invoked at {1}", _timerName, next.ToString());
    SetNextTriggerTime(next);
}

} // namespace utility

TimerManager& TimerManager::Instance() {
    return Engine::Get<TimerManager>();
}

void TimerManager::Register(Handle<utility::Timer> timer) {
    if (timer) {
        Instance().RegisterTimer(timer);
    }
}

void TimerManager::Unregister(Handle<utility::Timer> timer) {
    if (TimerManager* manager = Engine::Find<TimerManager>(); manager && timer) {
        manager->UnregisterTimer(timer);
    }
}

void TimerManager::RegisterTimer(Handle<utility::Timer> timer) {
    std::erase(_timers, nullptr);
    if (!IsStarted(timer)) {
        _timers.push_back(timer);
    }
    // A timer that is started from its own listener must not be ticked again on the spot.
    if (_timers.size() == 1 && !_ticking) {
        _timerRoutine.Start(TickEverySecond());
    }
}

void TimerManager::UnregisterTimer(Handle<utility::Timer> timer) {
    std::erase(_timers, timer);
    // During a tick the caller may be the routine itself, so it is left to find the list empty
    // after its wait and end.
    if (_timers.empty() && !_ticking) {
        _timerRoutine.Stop();
    }
}

bool TimerManager::IsStarted(Handle<const utility::Timer> timer) const {
    return timer && std::ranges::any_of(_timers, [&](const auto& held) { return held == timer; });
}

Routine TimerManager::TickEverySecond() {
    while (!_timers.empty()) {
        _ticking = true;
        // Loops over a copy, as listeners may change the list. `IsStarted` asks the live list, so
        // a timer stopped or destroyed earlier in the round is skipped.
        for (const Handle<utility::Timer>& timer : std::vector(_timers)) {
            if (IsStarted(timer)) {
                timer->Tick();
            }
        }
        _ticking = false;
        std::erase(_timers, nullptr);
        co_await RealSeconds(1.0f);
    }
}

} // namespace korvath
