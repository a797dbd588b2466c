#include "engine/tasks/background.h"

#include <atomic>
#include <thread>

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
