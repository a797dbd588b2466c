/*
 * Suspends tasks by handing their coroutine frame to a SuspendedTask, which an unhosted routine
 * holds and resumes when the awaited routine or task ends. The promise's destructor ends the
 * shared TaskState, which settles status, error and result once and then tells its subscribers. A
 * frame that is destroyed instead of resumed reaches the same destructor and so ends as cancelled.
 */
#include "engine/tasks/task.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace korvath {
namespace {

/// Owns a suspended task's coroutine. Dropping it without resuming cancels the task.
class SuspendedTask {
public:
    SuspendedTask(std::coroutine_handle<> frame, Identity owner) : _frame(frame), _owner(owner) {}
    SuspendedTask(const SuspendedTask&) = delete;
    SuspendedTask& operator=(const SuspendedTask&) = delete;
    ~SuspendedTask() {
        if (_frame) {
            _frame.destroy();
        }
    }

    bool IsWanted() const {
        // An empty slot means that the task has no owner, which does not count as an owner that is
        // gone.
        const bool ownerIsGone = _owner.slot != nullptr && !_owner.IsAlive();
        return _frame && !ownerIsGone && !Engine::Current().IsShuttingDown();
    }

    void Resume() {
        if (IsWanted()) {
            // The handle is given up before resuming: the coroutine may run to its end and free
            // its own frame, which the destructor must then not destroy again.
            std::exchange(_frame, {}).resume();
        }
    }

private:
    std::coroutine_handle<> _frame;
    Identity _owner;
};

Routine WaitOnce(Wait wait) {
    co_await wait;
}

/// `error` lies in the suspended task's frame.
Routine ResumeAfterRoutine(std::unique_ptr<SuspendedTask> task, Routine routine,
                           std::exception_ptr* error) {
    // The error is stored for await_resume, which throws it inside the task. It must be in place
    // before Resume.
    try {
        co_await std::move(routine);
    } catch (const std::exception&) {
        *error = std::current_exception();
    }
    task->Resume();
}

/// A routine holds the waiting task, so that one whose wait never ends still goes with the engine.
Routine ResumeAfterTask(std::shared_ptr<SuspendedTask> task, Task<> awaited) {
    const Subscription ending = awaited.OnCompleted([&task] { task->Resume(); });
    // The subscription does the resuming; this wait only keeps the task held. Resume empties the
    // frame, so IsWanted turns false and the routine ends. It also ends once the owner is gone,
    // and dropping the task then cancels it.
    co_await While([&task] { return task->IsWanted(); });
}

// Rethrowing sorts the error by type. TaskCanceledError is itself a std::exception, so its handler
// has to come first.
TaskStatus StatusAfter(const std::exception_ptr& failure) {
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
        return TaskStatus::Succeeded;
    } catch (const TaskCanceledError&) {
        return TaskStatus::Canceled;
    } catch (const std::exception&) {
        return TaskStatus::Faulted;
    }
}

Routine CompleteAfter(float realSeconds, TaskCompletionSource<> source) {
    co_await RealSeconds(realSeconds);
    source.SetResult();
}

} // namespace

namespace detail {

TaskState::~TaskState() {
    // Result sets errorSeen, so an error that was thrown to someone is not reported again.
    if (status == TaskStatus::Faulted && !errorSeen) {
        Guarded("a task that nobody awaited", [this] { std::rethrow_exception(error); });
    }
}

void TaskState::End(std::exception_ptr failure, std::any value) {
    if (status == TaskStatus::Pending) {
        // Worked out before `failure` is moved from. All three fields are set before the
        // subscribers are called, since those may read the result at once.
        status = StatusAfter(failure);
        error = std::move(failure);
        result = std::move(value);
        onEnded.Invoke();
    }
}

TaskPromiseBase::~TaskPromiseBase() {
    // Neither a return nor an error means that the frame was destroyed while suspended.
    if (!_returned && !_error) {
        _error = std::make_exception_ptr(TaskCanceledError());
    }
    _state->End(_error, std::move(_result));
}

TaskPromiseBase::RoutineAwaiter TaskPromiseBase::await_transform(Wait wait) {
    // A wait that is already over becomes an empty routine, for which await_ready is true, so the
    // task goes on without suspending.
    return {*this, wait.await_ready() ? Routine() : WaitOnce(std::move(wait))};
}

void TaskPromiseBase::RoutineAwaiter::await_suspend(std::coroutine_handle<> frame) {
    StartUnhosted(ResumeAfterRoutine(std::make_unique<SuspendedTask>(frame, promise._owner),
                                     std::move(routine), &error));
}

void TaskPromiseBase::RoutineAwaiter::await_resume() const {
    if (error) {
        std::rethrow_exception(error);
    }
}

void TaskPromiseBase::ResumeAfter(std::shared_ptr<TaskState> awaited,
                                  std::coroutine_handle<> frame) {
    StartUnhosted(ResumeAfterTask(std::make_shared<SuspendedTask>(frame, _owner),
                                  Task<>(std::move(awaited))));
}

Task<> TaskPromise<void>::get_return_object() {
    return Task<>(_state);
}

} // namespace detail

void Task<>::Result() const {
    if (!IsCompleted()) {
        throw std::logic_error("The task has not ended yet");
    }
    if (_state && _state->error) {
        _state->errorSeen = true;
        std::rethrow_exception(_state->error);
    }
}

Subscription Task<>::OnCompleted(std::function<void()> action) const {
    if (IsCompleted()) {
        action();
        return {};
    }
    // The state can't be null here, because a task without one counts as completed.
    return _state->onEnded.Subscribe(std::move(action));
}

Wait Task<>::Completion() const {
    return Until([task = *this] { return task.IsCompleted(); });
}

detail::TaskAwaiter<void> Task<>::operator co_await() const {
    return {*this};
}

Task<std::size_t> WhenAny(std::vector<Task<>> tasks) {
    const TaskCompletionSource<std::size_t> first;
    Subscriptions endings;
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        // A task that has already ended calls its action at once, so the lowest index among those
        // wins: if 1 and 2 of three have ended, the result is 1. Later calls to SetResult are
        // ignored.
        endings += tasks[index].OnCompleted([first, index] { first.SetResult(index); });
    }
    co_return co_await first.GetTask();
}

Task<> Delay(float realSeconds, CancellationToken token) {
    const TaskCompletionSource<> source;
    // The token and the timer share one source, and the first to end it counts. With a token
    // already cancelled the source ends here, and the await below throws TaskCanceledError.
    const Subscription cancellation = token.Register([source] { source.SetCanceled(); });
    RoutineHost timer;
    timer.Start(CompleteAfter(realSeconds, source));
    co_await source.GetTask();
}

} // namespace korvath
