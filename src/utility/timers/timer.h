#pragma once

#include "engine/core/event.h"
#include "utility/routines/coroutine_container.h"
#include "utility/storage/storage_data.h"

#include <string>
#include <vector>

namespace korvath {

namespace utility {

/// Counts down in real time to a date that is stored under the timer's name, so that a timer of
/// the same name carries on after a restart. While started it is ticked once a second.
class Timer : public virtual Tracked {
public:
    /// With `autoRegisterNextTrigger` it sets itself `delayInSeconds` ahead after each trigger.
    Timer(std::string timerName, int delayInSeconds, bool autoRegisterNextTrigger,
          bool autoStartTimer);

    /// Sets the period. A timer that re-arms itself and has no recent date also starts counting it.
    void InitDelay(int delayInSeconds);
    void Start();
    void Start(TimeSpan duration);
    void Stop();
    bool IsStarted() const;

    DateTime TriggerDate() { return _nextTimerTrigger.Value(); }
    void SetNextTriggerTime(DateTime date) { _nextTimerTrigger.SetValue(date); }
    /// Whole seconds left; negative once the date has passed.
    int Seconds();
    /// What is left, with {0} the hours of the day, {1} the minutes and {2} the seconds.
    std::string GetFormatedTime(std::string_view format);

    /// Raises one of the two events and returns the seconds that were left.
    int SecondsToTrigger();
    void Tick() { SecondsToTrigger(); }

    /// Less than a second is left. A timer that re-arms itself already has its next date.
    Event<> timerTriggerAction;
    /// With the seconds left, on every tick before the trigger.
    Event<int> timerUpdateAction;

private:
    void InitEvents();
    void RegisterNextTrigger();

    std::string _timerName;
    int _delayInSeconds = 60;
    bool _autoRegisterNextTrigger;
    DateTimeStorageData _nextTimerTrigger;
};

} // namespace utility

/// Ticks the started timers at once and then every real second. The engine has one, which needs no
/// binding; a destroyed timer leaves by itself.
class TimerManager final : public Tracked {
public:
    static TimerManager& Instance();
    static void Register(Handle<utility::Timer> timer);
    static void Unregister(Handle<utility::Timer> timer);

    void RegisterTimer(Handle<utility::Timer> timer);
    void UnregisterTimer(Handle<utility::Timer> timer);
    bool IsStarted(Handle<const utility::Timer> timer) const;

private:
    Routine TickEverySecond();

    std::vector<Handle<utility::Timer>> _timers;
    bool _ticking = false;
    CoroutineContainer _timerRoutine;
};

} // namespace korvath
