/*
 * Reads the current engine's frame clocks and its wall clock, so that callers need no engine
 * reference, and supplies one wall clock that follows the operating system and one that follows
 * the frames.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace korvath {

DateTime SystemClock::UtcNow() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpoch() + TimeSpan{std::chrono::duration_cast<Ticks>(sinceEpoch).count()};
}

TimeSpan SystemClock::LocalOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC, with daylight saving included: two hours ahead is 7200, which is then
    // turned into ticks.
    return {local.tm_gmtoff * TimeSpan::TicksPerSecond};
}

DateTime SteppedClock::UtcNow() const {
    // RealNow stays fixed within a frame, so repeated calls agree.
    return _start + TimeSpan::FromSeconds(Time::RealNow());
}

float Time::Delta() {
    return Engine::Current()._clocks.delta;
}
float Time::RealDelta() {
    return Engine::Current()._clocks.realDelta;
}
double Time::Now() {
    return Engine::Current()._clocks.now;
}
double Time::RealNow() {
    return Engine::Current()._clocks.realNow;
}
std::int64_t Time::Frame() {
    return Engine::Current()._clocks.frame;
}
float Time::Scale() {
    return Engine::Current()._clocks.scale;
}
void Time::SetScale(float scale) {
    // With 0.0f as the first argument, max also turns NaN into 0, since the comparison fails.
    Engine::Current()._clocks.scale = std::max(0.0f, scale);
}
DateTime Time::UtcNow() {
    return Engine::Current()._wallClock->UtcNow();
}
DateTime Time::LocalNow() {
    return UtcNow() + Engine::Current()._wallClock->LocalOffset();
}

} // namespace korvath
