#pragma once

#include "engine/tasks/task.h"

#include <chrono>
#include <stop_token>

namespace korvath {

namespace detail {
Task<> RunErasedInBackground(std::function<std::any(std::stop_token)> work);
}

/// Runs `work(std::stop_token)` on a thread of its own. The task ends on the main thread, in the
/// first frame after the work. The work must not touch the engine, and must heed the token: the
/// engine's shutdown asks it to stop and then waits for it.
template <class Work, class Result = std::invoke_result_t<Work, std::stop_token>>
Task<Result> RunInBackground(Work work) {
    return Task<Result>(detail::RunErasedInBackground(std::move(work)).State());
}

/// Awaits `task` for at most `timeout` of the world's time, however the engine's clock runs: true
/// if it ended in time. The task runs on after a timeout.
Task<bool> AwaitInRealTime(Task<> task, std::chrono::milliseconds timeout);

/// Whether the game is awaiting, under a deadline of the world's time, work that the world does for
/// it (an answer from the network). A loop that steps the clock should then keep pace with the
/// world and count none of that time as the game's lack of progress: the answer comes no sooner
/// for the frames being cheap.
bool IsAwaitingTheWorld();

} // namespace korvath
