#pragma once

#include "engine/core/date_time.h"
#include "engine/tasks/task.h"

namespace korvath {

class TimeoutError : public std::runtime_error {
public:
    TimeoutError() : std::runtime_error("The operation has timed out.") {}
};

/// A task that is cancelled when the token is, for as long as this object lives.
template <class T = void>
class CancellationTokenTaskSource {
public:
    explicit CancellationTokenTaskSource(const CancellationToken& token)
        : _registration(token.Register([source = _source] { source.SetCanceled(); })) {}

    Task<T> GetTask() const { return _source.GetTask(); }
    void Dispose() { _registration.Reset(); }

private:
    TaskCompletionSource<T> _source;
    Subscription _registration;
};

/// Ways to stop waiting for a task. The task itself always runs on.
class TaskExtensions {
public:
    /// Ends as `task` does, or fails with TimeoutError after that much real time.
    template <class T>
    static Task<T> TimeoutAfter(Task<T> task, TimeSpan timeout) {
        co_await EndsWithin(task, timeout);
        co_return task.Result();
    }

    /// Ends as `task` does, or is cancelled with the token. A task without a source is an error.
    template <class T>
    static Task<T> WaitAsync(Task<T> task, CancellationToken token) {
        RequireSource(task);
        return token.CanBeCanceled() ? ResultUnlessCanceled(task, token) : task;
    }

private:
    template <class T>
    static Task<T> ResultUnlessCanceled(Task<T> task, CancellationToken token) {
        co_await EndsBeforeCancellation(task, token);
        co_return task.Result();
    }

    static void RequireSource(const Task<>& task);
    static Task<> EndsWithin(Task<> task, TimeSpan timeout);
    static Task<> EndsBeforeCancellation(Task<> task, CancellationToken token);
};

/// Tasks as routines see them.
class FrameTaskExtensions {
public:
    /// Ends when the task has, however it ended.
    static Routine WaitForFrameTaskComplete(Task<> task);

    /// Applies a physics step of gravity to the unit's body, at once and then in every step, while
    /// `applyUntil` holds and the unit exists. A template only because units are a later layer.
    template <class Unit>
    static Task<> ApplyGravityUntil(Handle<Unit> unit, std::function<bool()> applyUntil) {
        return RepeatEachPhysicsStep([=] { return unit && applyUntil(); },
                                     [=](float step) { BodyOf(unit->Body()).ApplyGravity(step); });
    }

private:
    template <class Body>
    static auto& BodyOf(Body&& body) {
        if constexpr (requires { *body; }) {
            return *body;
        } else {
            return body;
        }
    }

    static Task<> RepeatEachPhysicsStep(std::function<bool()> condition,
                                        std::function<void(float)> action);
};

} // namespace korvath
