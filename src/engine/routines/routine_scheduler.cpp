/*
 * Runs each started routine as a stack of coroutine frames, the innermost last, and resumes it in
 * the frame phase that its wait names. A run steps until a frame waits, pushing nested routines
 * and popping finished ones. The stack only borrows its frames: the root routine owns the
 * outermost, and each frame owns the one it awaits. Stopping a run that is on the call stack only
 * marks it, and its frames are freed once it has returned.
 */
#include "engine/routines/routine_scheduler.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>

namespace korvath {
namespace {

/// Keeps a wait of 0.5 s from taking 31 frames of 1/60 s through rounding.
constexpr double DeadlineTolerance = 1e-5;

} // namespace

RoutineRun::RoutineRun(Routine routine, std::string_view name)
    : _root(std::move(routine)), _name(name) {
    if (_root) {
        _frames.push_back(_root._frame);
    }
}

void RoutineRun::Resume() {
    _onStack = true;
    while (!_ended) {
        // Checked before every step, as the step before may have destroyed an owner.
        DropOwnerlessFrames();
        if (_frames.empty()) {
            _ended = true;
            break;
        }
        const Routine::Frame frame = _frames.back();
        Routine::promise_type& promise = frame.promise();
        // Cleared so that a value left from an earlier await is not taken for a new one.
        promise.nested = nullptr;
        frame.resume();
        if (frame.done()) {
            // Popping does not destroy the frame, so its promise can still be read here and by the
            // awaiting routine.
            _frames.pop_back();
            // While an exception passes outwards, this keeps the type of the first owner met, for
            // the log.
            if (!promise.exception || _innermostOwner == nullptr) {
                _innermostOwner = promise.exception ? promise.ownerType : nullptr;
            }
            // Normally the awaiting routine rethrows it, but a stopped one never resumes.
            if (promise.exception && (_frames.empty() || _ended)) {
                Report(promise.exception);
            }
        } else if (promise.nested != nullptr) {
            _frames.push_back(promise.nested->_frame);
        } else {
            BeginWait(*promise.wait);
            break;
        }
    }
    _onStack = false;
    if (_ended) {
        Free();
    }
}

void RoutineRun::ResumeIfDue(FramePhase phase) {
    // A coroutine must not be resumed while it is running, hence the test of `_onStack`. `IsDue`
    // comes last because it may drop frames or run the routine's own condition.
    if (_phase == phase && !_ended && !_onStack && IsDue()) {
        Resume();
    }
}

void RoutineRun::Stop() {
    _ended = true;
    if (!_onStack) {
        Free();
    }
}

bool RoutineRun::IsDue() {
    // Dropped frames make the run due at once, so that the awaiting routine carries on or the run
    // ends. It also keeps a condition from being called after its owner has gone.
    if (DropOwnerlessFrames() || _phase != FramePhase::Routines) {
        return true;
    }
    // A wait never ends in the frame it began in, so even `Seconds(0)` lasts until a later one.
    if (Time::Frame() == _waitFrame) {
        return false;
    }
    switch (_wait->kind) {
    case Wait::Kind::Seconds:
        return Time::Now() >= _deadline;
    case Wait::Kind::RealSeconds:
        return Time::RealNow() >= _deadline;
    case Wait::Kind::Condition:
        break;
    default:
        return true;
    }

    // The condition is the routine's own code: it may throw, or stop the routine.
    bool holds = false;
    // A `Stop` from inside the condition must not free the frame that holds the function being
    // called.
    _onStack = true;
    try {
        holds = _wait->condition();
    } catch (const std::exception&) {
        Report(std::current_exception());
        _ended = true;
    }
    _onStack = false;
    // An ended run counts as due so that `Resume` frees it.
    return holds || _ended;
}

bool RoutineRun::DropOwnerlessFrames() {
    // Searches from the outermost frame, since losing one also ends all that it awaits. If B has
    // lost its owner in A, B, C, then B and C go and A resumes. A null slot means that the routine
    // has no owner.
    for (auto frame = _frames.begin(); frame != _frames.end(); ++frame) {
        const Identity owner = frame->promise().owner;
        if (owner.slot != nullptr && !owner.IsAlive()) {
            _frames.erase(frame, _frames.end());
            return true;
        }
    }
    return false;
}

void RoutineRun::BeginWait(const Wait& wait) {
    // Points into the suspended frame, so it holds only until that frame resumes.
    _wait = &wait;
    _waitFrame = Time::Frame();
    const double now = wait.kind == Wait::Kind::RealSeconds ? Time::RealNow() : Time::Now();
    _deadline = now + wait.seconds - DeadlineTolerance;
    if (wait.kind == Wait::Kind::PhysicsStep) {
        _phase = FramePhase::PhysicsRoutines;
    } else if (wait.kind == Wait::Kind::EndOfFrame) {
        _phase = FramePhase::EndOfFrame;
    } else {
        _phase = FramePhase::Routines;
    }
}

void RoutineRun::Report(std::exception_ptr exception) const {
    std::string where = "a routine";
    if (_innermostOwner != nullptr) {
        where += " of " + ReadableName(*_innermostOwner);
    }
    if (!_name.empty()) {
        where += fmt::format(" on '{}'", _name);
    }
    Guarded(where, [&] { std::rethrow_exception(exception); });
}

// The borrowed handles go first. Assigning to `_root` empties it before the frame is destroyed, so
// a `Stop` from a local's destructor finds nothing left to free.
void RoutineRun::Free() {
    _frames.clear();
    _root = {};
}

RoutineScheduler::RoutineScheduler() {
    Engine& engine = Engine::Current();
    for (const FramePhase phase :
         {FramePhase::PhysicsRoutines, FramePhase::Routines, FramePhase::EndOfFrame}) {
        _phases += engine.OnPhase(phase, [this, phase] { ResumeDue(phase); });
    }
    // Runs are removed only here, so that the indices used in a pass stay valid.
    _phases += engine.OnPhase(FramePhase::Flush, [this] {
        std::erase_if(_runs, [](const auto& run) { return !run->IsRunning(); });
    });
}

RoutineRun& RoutineScheduler::Add(Routine routine, std::string_view name) {
    // Each run has its own allocation, so the reference survives growth of the list when a first
    // step starts more routines.
    return *_runs.emplace_back(std::make_unique<RoutineRun>(std::move(routine), name));
}

void RoutineScheduler::StopAll() {
    // The size is read anew each time, so routines started by destructors along the way are
    // stopped too.
    for (std::size_t index = 0; index < _runs.size(); ++index) {
        _runs[index]->Stop();
    }
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(_runs, &RoutineRun::IsRunning));
}

void RoutineScheduler::ResumeDue(FramePhase phase) {
    // Routines started during this pass have had their step.
    const std::size_t count = _runs.size();
    for (std::size_t index = 0; index < count; ++index) {
        _runs[index]->ResumeIfDue(phase);
    }
}

} // namespace korvath
