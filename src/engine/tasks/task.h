#pragma once

#include "engine/routines/routine.h"
#include "engine/tasks/cancellation.h"

#include <any>
#include <memory>

// A task is work that ends later, with a result, an error or a cancellation. Any number of holders
// can look at its status or await it. All of it happens on the main thread.
//
// - A function that returns Task<T> may be a coroutine. It starts inside the call and runs whether
//   or not the Task is kept. It can `co_await` whatever a Routine can, and other tasks.
// - A task that is a method of a Tracked object is cancelled, not resumed, once that is gone.
// - Awaiting gives the result or throws the error (TaskCanceledError after a cancellation). A task
//   resumes as soon as the awaited task ends; a Routine, in its next frame.
// - An error that nobody looked at is logged when the last copy of the Task goes.
// - As with routines, take parameters by value, and never make a capturing lambda a coroutine.

namespace korvath {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

template <class T = void>
class Task;

namespace detail {

struct TaskState {
    ~TaskState();

    /// Only the first call counts. An empty `failure` means success.
    void End(std::exception_ptr failure, std::any value = {});

    TaskStatus status = TaskStatus::Pending;
    std::any result;
    std::exception_ptr error;
    bool errorSeen = false;
    Event<> onEnded;
};

class TaskPromiseBase {
public:
    TaskPromiseBase() = default;
    template <std::derived_from<Tracked> Owner, class... Arguments>
    TaskPromiseBase(Owner& object, Arguments&...) : _owner(object.TrackedIdentity()) {}
    /// Ends the task, now that the coroutine's locals are gone.
    ~TaskPromiseBase();

    /// Runs a routine and resumes the task after it.
    struct RoutineAwaiter {
        TaskPromiseBase& promise;
        Routine routine;
        std::exception_ptr error;

        bool await_ready() const { return !routine; }
        void await_suspend(std::coroutine_handle<> frame);
        void await_resume() const;
    };

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { _error = std::current_exception(); }

    RoutineAwaiter await_transform(Wait wait);
    RoutineAwaiter await_transform(Routine routine) { return {*this, std::move(routine)}; }
    template <class T>
    Task<T> await_transform(Task<T> task) {
        return task;
    }

    void ResumeAfter(std::shared_ptr<TaskState> awaited, std::coroutine_handle<> frame);

protected:
    std::shared_ptr<TaskState> _state = std::make_shared<TaskState>();
    std::any _result;
    bool _returned = false;

private:
    Identity _owner;
    std::exception_ptr _error;
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    using TaskPromiseBase::TaskPromiseBase;

    Task<T> get_return_object() { return Task<T>(_state); }
    void return_value(T value) {
        _result = std::move(value);
        _returned = true;
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    using TaskPromiseBase::TaskPromiseBase;

    Task<> get_return_object();
    void return_void() { _returned = true; }
};

template <class T>
struct TaskAwaiter {
    Task<T> task;
    Wait wait;

    bool await_ready() const { return task.IsCompleted(); }
    void await_suspend(Routine::Frame frame) {
        wait = task.Completion();
        wait.await_suspend(frame);
    }
    template <std::derived_from<TaskPromiseBase> Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) {
        frame.promise().ResumeAfter(task.State(), frame);
    }
    T await_resume() const { return task.Result(); }
};

} // namespace detail

template <>
class Task<void> {
public:
    using promise_type = detail::TaskPromise<void>;

    /// A task that was never started. It counts as having succeeded.
    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState> state) : _state(std::move(state)) {}

    bool HasSource() const { return _state != nullptr; }
    TaskStatus Status() const { return _state ? _state->status : TaskStatus::Succeeded; }
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    /// Throws the task's error, or std::logic_error while it is pending.
    void Result() const;

    /// Calls `action` when the task ends, however it ends; at once if it has.
    Subscription OnCompleted(std::function<void()> action) const;
    /// Waits for the end without throwing.
    Wait Completion() const;
    detail::TaskAwaiter<void> operator co_await() const;

    const std::shared_ptr<detail::TaskState>& State() const { return _state; }
    bool operator==(const Task&) const = default;

private:
    std::shared_ptr<detail::TaskState> _state;
};

/// `T` must be copyable.
template <class T>
class Task : public Task<> {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState> state) : Task<>(std::move(state)) {}

    T Result() const {
        Task<>::Result();
        return std::any_cast<T>(HasSource() ? State()->result : std::any());
    }
    detail::TaskAwaiter<T> operator co_await() const { return {*this}; }
};

/// A task that is ended by hand, typically from a callback. Only the first ending counts, and
/// copies share the task.
template <class T = void>
class TaskCompletionSource {
public:
    Task<T> GetTask() const { return Task<T>(_state); }

    template <class... Value>
    void SetResult(Value&&... value) const {
        if constexpr (std::is_void_v<T>) {
            _state->End(nullptr);
        } else {
            _state->End(nullptr, T(std::forward<Value>(value)...));
        }
    }
    void SetException(std::exception_ptr error) const { _state->End(std::move(error)); }
    void SetCanceled() const { SetException(std::make_exception_ptr(TaskCanceledError())); }

private:
    std::shared_ptr<detail::TaskState> _state = std::make_shared<detail::TaskState>();
};

/// Gives the index of the first of the tasks to end, however it ends. The others run on.
Task<std::size_t> WhenAny(std::vector<Task<>> tasks);
/// Ends after that much real time, or is cancelled with the token.
Task<> Delay(float realSeconds, CancellationToken token = {});

} // namespace korvath
