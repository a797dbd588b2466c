#include "utility/routines/task_extensions.h"

#include "engine/core/time.h"

namespace korvath {

void TaskExtensions::RequireSource(const Task<>& task) {
    if (!task.HasSource()) {
        throw std::invalid_argument("Argument 'this' can't be null.");
    }
}

Task<> TaskExtensions::EndsWithin(Task<> task, TimeSpan timeout) {
    CancellationTokenSource delay;
    co_await WhenAny({task, Delay(static_cast<float>(timeout.TotalSeconds()), delay.Token())});
    delay.Cancel();
    if (!task.IsCompleted()) {
        throw TimeoutError();
    }
}

Task<> TaskExtensions::EndsBeforeCancellation(Task<> task, CancellationToken token) {
    const CancellationTokenTaskSource<> cancellation(token);
    co_await WhenAny({cancellation.GetTask(), task});
    token.ThrowIfCancellationRequested();
}

Routine FrameTaskExtensions::WaitForFrameTaskComplete(Task<> task) {
    co_await task.Completion();
}

Task<> FrameTaskExtensions::RepeatEachPhysicsStep(std::function<bool()> condition,
                                                  std::function<void(float)> action) {
    while (condition()) {
        action(Time::PhysicsStep);
        co_await NextPhysicsStep();
    }
}

} // namespace korvath
