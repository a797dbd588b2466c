#pragma once

#include "engine/tasks/task.h"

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

} // namespace korvath
