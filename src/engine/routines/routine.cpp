/*
 * Makes the waits that routines suspend on, and ties the life of coroutine frames to their owners.
 * A host hands each routine to the scheduler, runs its first step at once and keeps a handle with
 * which to stop it. An awaited routine lives in its awaiter inside the outer frame, so destroying
 * the outer frame destroys it too.
 */
#include "engine/routines/routine.h"

#include "engine/core/engine.h"
#include "engine/routines/routine_scheduler.h"

namespace korvath {

Wait NextFrame() {
    return {Wait::Kind::Frame};
}
Wait Seconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}
Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}
Wait NextPhysicsStep() {
    return {Wait::Kind::PhysicsStep};
}
Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
Wait Until(std::function<bool()> condition) {
    return {Wait::Kind::Condition, 0.0f, std::move(condition)};
}

Wait While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}

Routine& Routine::operator=(Routine&& other) noexcept {
    // The new frame is in place before `replaced` destroys the old one, whose locals may run code
    // of their own. Moving a routine onto itself keeps its frame.
    const Routine replaced(std::exchange(_frame, std::exchange(other._frame, {})));
    return *this;
}

Routine::~Routine() {
    if (_frame) {
        _frame.destroy();
    }
}

Routine::Awaiter Routine::operator co_await() && {
    return {std::move(*this)};
}

void Routine::Awaiter::await_resume() const {
    // The nested frame is still suspended at its end, so its promise can be read. One cut short
    // because its owner died has no exception, and the outer routine carries on.
    if (nested && nested._frame.promise().exception) {
        std::rethrow_exception(nested._frame.promise().exception);
    }
}

bool RoutineHandle::IsRunning() const {
    return _run && _run->IsRunning();
}

void RoutineHandle::Stop() const {
    if (_run) {
        _run->Stop();
    }
}

Wait RoutineHandle::operator co_await() const {
    // Captures a copy, so the wait does not depend on this handle staying alive.
    return Until([handle = *this] { return !handle.IsRunning(); });
}

RoutineHost::~RoutineHost() {
    StopAll();
}

RoutineHandle RoutineHost::Start(Routine routine, std::string_view name) {
    // Ended routines are swept out only when the list would have to grow, which keeps starting
    // cheap.
    if (_started.size() == _started.capacity()) {
        std::erase_if(_started, [](const RoutineHandle& started) { return !started.IsRunning(); });
    }
    RoutineRun& run = Engine::Get<RoutineScheduler>().Add(std::move(routine), name);
    const RoutineHandle handle(run);
    // Recorded before the first step, which may stop or even destroy this host.
    _started.push_back(handle);
    run.Resume();
    return handle;
}

void RoutineHost::StopAll() {
    // The list is emptied first, since stopping destroys locals that may start or stop routines on
    // this host.
    for (const RoutineHandle& started : std::exchange(_started, {})) {
        started.Stop();
    }
}

RoutineHandle StartUnhosted(Routine routine) {
    RoutineRun& run = Engine::Get<RoutineScheduler>().Add(std::move(routine), {});
    run.Resume();
    return RoutineHandle(run);
}

} // namespace korvath
