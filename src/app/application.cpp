/*
 * Paces the frames: sleeps until the next one is due, takes in the window's events, then steps the
 * engine by the time that really passed. The window's callbacks set the two flags, which the loop
 * reads after pumping.
 */
#include "app/application.h"

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/display.h"

namespace korvath {
namespace {

using Clock = std::chrono::steady_clock;

Clock::duration FrameInterval() {
    const int wanted = Engine::Get<Screen>().targetFrameRate;
    // A wanted rate of 30 gives about 33.3 ms, 120 is cut to 60, and zero or less counts as 60.
    return Clock::duration(std::chrono::seconds(1)) / (wanted > 0 ? std::min(wanted, 60) : 60);
}

} // namespace

int Application::Run() {
    Engine& engine = Engine::Current();
    Window& window = _display.GetWindow();
    Subscriptions subscriptions;
    subscriptions += window.CloseRequested.Subscribe([&engine] { engine.RequestQuit(); });
    subscriptions += window.FocusChanged.Subscribe([this](bool focused) { _focused = focused; });
    subscriptions += window.MinimizedChanged.Subscribe([this](bool down) { _minimized = down; });

    // Makes the first elapsed time about one frame, not zero.
    Clock::time_point previous = Clock::now() - FrameInterval();
    Clock::time_point due = Clock::now();
    while (!engine.IsQuitRequested()) {
        std::this_thread::sleep_until(due);
        const Clock::time_point now = Clock::now();
        // A late frame is not made up for by early ones.
        due = std::max(due + FrameInterval(), now + FrameInterval() * 9 / 10);

        window.PumpEvents();
        engine.SetPaused(_minimized || !_focused);
        // Moves on even while minimised, so the first step afterwards does not get the whole gap
        // at once.
        const std::chrono::duration<float> elapsed = now - std::exchange(previous, now);
        if (!_minimized) {
            engine.Step(elapsed.count());
        }
    }
    return engine.ExitStatus();
}

} // namespace korvath
