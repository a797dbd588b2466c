#include "engine/tasks/background.h"

#include <atomic>
#include <set>
#include <thread>

namespace korvath {
namespace {

using WorldClock = std::chrono::steady_clock;

/// The deadlines of the waits under way. Only the main thread touches them.
std::multiset<WorldClock::time_point>& Deadlines() {
    static std::multiset<WorldClock::time_point> deadlines;
    return deadlines;
}

/// Lives in a waiting coroutine's frame, so that a wait cut short by a cancellation ends too.
class PendingDeadline {
public:
    explicit PendingDeadline(WorldClock::time_point deadline)
        : _entry(Deadlines().insert(deadline)) {}
    ~PendingDeadline() { Deadlines().erase(_entry); }
    PendingDeadline(const PendingDeadline&) = delete;
    PendingDeadline& operator=(const PendingDeadline&) = delete;

private:
    std::multiset<WorldClock::time_point>::iterator _entry;
};

} // namespace

Task<bool> AwaitInRealTime(Task<> task, std::chrono::milliseconds timeout) {
    const WorldClock::time_point deadline = WorldClock::now() + timeout;
    const PendingDeadline pending(deadline);
    if (!task.IsCompleted()) {
        co_await Until(
            [task, deadline] { return task.IsCompleted() || WorldClock::now() >= deadline; });
    }
    co_return task.IsCompleted();
}

bool IsAwaitingTheWorld() {
    // A deadline that has passed no longer holds anyone up, even before its wait has seen it.
    return !Deadlines().empty() && WorldClock::now() < *Deadlines().rbegin();
}

} // namespace korvath

namespace korvath::detail {
namespace {

Routine Supervise(std::function<std::any(std::stop_token)> work, std::shared_ptr<TaskState> state) {
    std::any result;
    std::exception_ptr error;
    std::atomic<bool> done = false;
    std::jthread worker([&](std::stop_token stop) {
        try {
            result = work(std::move(stop));
        } catch (const std::exception&) {
            error = std::current_exception();
        }
        done = true;
    });
    do {
        co_await NextFrame();
    } while (!done);
    worker.join();
    state->End(error, std::move(result));
}

} // namespace

Task<> RunErasedInBackground(std::function<std::any(std::stop_token)> work) {
    auto state = std::make_shared<TaskState>();
    StartUnhosted(Supervise(std::move(work), state));
    return Task<>(state);
}

} // namespace korvath::detail
