/*
 * Watches the main thread from a second one and reports when frames stop coming. The Input phase
 * raises _beats, and Watch compares that number with the one it saw at its last check. _mutex
 * guards the beats, the frame and the pause flag, which both threads use.
 */
#include "services/sdk/watchdog_sdk.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

#include <cstdlib>
#include <fmt/format.h>

namespace korvath {

void HeartbeatWatchdogSdk::StartANRWatchDog(int timeoutMs, IWatchdogCallback& callback) {
    Stop();
    _subscriptions += Engine::Current().OnPhase(FramePhase::Input, [this] { Beat(); });
    _subscriptions += Engine::Current().OnPause().Subscribe([this, &callback](bool paused) {
        SetPaused(paused);
        paused ? callback.onAppPause() : callback.onAppResume();
    });
    // The floor keeps the wait between checks above zero: 10 ms over 5 checks is 2 ms, while 4 ms
    // would divide to 0.
    const std::chrono::milliseconds timeout(std::max(timeoutMs, 10));
    _thread = std::jthread(
        [this, timeout, &callback](std::stop_token stop) { Watch(stop, timeout, callback); });
}

void HeartbeatWatchdogSdk::Stop() {
    _subscriptions.Clear();
    // Assigning an empty jthread requests a stop and joins, so Watch has ended when this returns.
    // For the same reason Stop must not be called from onAppNotResponding.
    _thread = {};
}

void HeartbeatWatchdogSdk::KillApp() {
    // The main thread is stuck, so there can be no orderly shutdown.
    std::_Exit(EXIT_FAILURE);
}

void HeartbeatWatchdogSdk::Beat() {
    const std::scoped_lock lock(_mutex);
    ++_beats;
    _frame = Time::Frame();
}

void HeartbeatWatchdogSdk::SetPaused(bool paused) {
    const std::scoped_lock lock(_mutex);
    ++_beats;
    _isPaused = paused;
}

void HeartbeatWatchdogSdk::Watch(std::stop_token stop, std::chrono::milliseconds timeout,
                                 IWatchdogCallback& callback) {
    // Counting checks, and not time, keeps a suspended machine from looking like a stall.
    constexpr int checksPerTimeout = 5;
    std::int64_t beatsSeen = -1;
    std::int64_t silentChecks = 0;
    std::unique_lock lock(_mutex);
    while (!_wake.wait_for(lock, stop, timeout / checksPerTimeout,
                           [&] { return stop.stop_requested(); })) {
        const bool isSilent = std::exchange(beatsSeen, _beats) == _beats && !_isPaused;
        silentChecks = isSilent ? silentChecks + 1 : 0;
        // Equality reports a stall once, while the count runs on to 6 and beyond. At 5000 ms the
        // checks come a second apart, and the fifth silent one in a row reports.
        if (silentChecks == checksPerTimeout) {
            const std::string place = fmt::format("main thread, frame {}", _frame);
            // Released so that a main thread that recovers need not wait in Beat for the callback.
            lock.unlock();
            callback.onAppNotResponding(
                fmt::format("Application Not Responding for at least {} ms.", timeout.count()),
                place);
            lock.lock();
        }
    }
}

} // namespace korvath
