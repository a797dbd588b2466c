/*
 * Notes named marks with the milliseconds since the engine started, in a list that the engine
 * holds and GetEvents returns by reference.
 */
#include "services/timing/running_time_logger.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

namespace korvath {
namespace {

struct RunningTimes {
    // Worked back from the engine's clock: made 2.5 s in, at 10:00:02.5, it gives 10:00:00.
    DateTime start = Time::UtcNow() - TimeSpan::FromSeconds(Time::RealNow());
    RunningTimeLogger::Events events;
};

} // namespace

void RunningTimeLogger::WriteEvent(std::string_view eventName) {
    const int milliseconds = RealtimeSinceStartupMs();
    Events& events = Engine::Get<RunningTimes>().events;
    // The size before the append is the mark's position, so the first key begins with 0_.
    events.emplace_back(fmt::format("{}_{}", events.size(), eventName), milliseconds);
    Log::Info("[RunningTimeLogger]: {}={}", eventName, milliseconds);
}

const RunningTimeLogger::Events& RunningTimeLogger::GetEvents() {
    return Engine::Get<RunningTimes>().events;
}

int RunningTimeLogger::RealtimeSinceStartupMs() {
    const DateTime start = Engine::Get<RunningTimes>().start;
    return RoundHalfEvenToInt((Time::UtcNow() - start).TotalMilliseconds());
}

} // namespace korvath
