#pragma once

#include "engine/core/handle.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

// A routine is a coroutine that resumes across frames.
//
// - Calling it does nothing. Starting it runs its first step inside the start call.
// - `co_await` takes one of the waits below, or another Routine, which then runs to its end.
// - It can be stopped from inside itself: it runs on to its next wait and is freed after that.
//   Stopping destroys its locals and stops the nested routine.
// - A routine that is a method of a Tracked object never resumes once that object is gone; a
//   routine that was awaiting it carries on.
// - An exception passes to the awaiting routine. If none catches it, it is logged.
// - Take parameters by value, and never make a capturing lambda a coroutine: references and
//   captures dangle after the first wait.

namespace korvath {

/// What a suspended routine is waiting for. Made by the functions below.
struct Wait {
    enum class Kind { Frame, Seconds, RealSeconds, PhysicsStep, EndOfFrame, Condition };

    Kind kind = Kind::Frame;
    float seconds = 0.0f;
    std::function<bool()> condition;

    bool await_ready() const { return kind == Kind::Condition && condition(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) {
        frame.promise().wait = this;
    }
    void await_resume() const {}
};

[[nodiscard]] Wait NextFrame();
/// Game time. Always waits for the next frame at least.
[[nodiscard]] Wait Seconds(float seconds);
[[nodiscard]] Wait RealSeconds(float seconds);
[[nodiscard]] Wait NextPhysicsStep();
[[nodiscard]] Wait EndOfFrame();
/// Tests at once, and then in every frame.
[[nodiscard]] Wait Until(std::function<bool()> condition);
[[nodiscard]] Wait While(std::function<bool()> condition);

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type() = default;
        template <std::derived_from<Tracked> Owner, class... Arguments>
        promise_type(Owner& object, Arguments&...)
            : owner(object.TrackedIdentity()), ownerType(&typeid(object)) {}

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        Identity owner;
        const std::type_info* ownerType = nullptr;
        /// While suspended, exactly one of these two says why.
        const Wait* wait = nullptr;
        Routine* nested = nullptr;
        std::exception_ptr exception;
    };

    /// An empty routine, which ends at once.
    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(_frame); }

    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    friend class RoutineRun;
    explicit Routine(Frame frame) : _frame(frame) {}

    Frame _frame;
};

struct Routine::Awaiter {
    Routine nested;

    bool await_ready() const { return !nested; }
    void await_suspend(Frame outer) { outer.promise().nested = &nested; }
    void await_resume() const;
};

class RoutineRun;

/// Refers to a started routine. Safe to keep and to stop after the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Handle<RoutineRun> run) : _run(run) {}

    bool IsRunning() const;
    void Stop() const;
    /// Waits until the routine has ended or been stopped.
    Wait operator co_await() const;

private:
    Handle<RoutineRun> _run;
};

/// Starts routines, and stops those still running when it is told to or destroyed. Every component
/// has one; a plain object may too.
class RoutineHost {
public:
    RoutineHost() = default;
    RoutineHost(const RoutineHost&) : RoutineHost() {}
    RoutineHost& operator=(const RoutineHost&) { return *this; }
    ~RoutineHost();

    /// `name` appears in the log if the routine throws.
    RoutineHandle Start(Routine routine, std::string_view name = {});
    void StopAll();

private:
    std::vector<RoutineHandle> _started;
};

/// Starts a routine with no host. It runs until it ends, is stopped or loses its owner.
RoutineHandle StartUnhosted(Routine routine);

} // namespace korvath
