/*
 * Paces the engine in real time: every turn sleeps until a frame is due, takes in the window's
 * events, then steps the engine by the time that passed, until a quit is requested.
 */
#include "engine/render/application.h"

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/display.h"

namespace korvath {
namespace {

using Clock = std::chrono::steady_clock;

// A rate of zero or less means 60, and higher ones are capped there; 30 gives about 33.3 ms.
Clock::duration FrameInterval() {
    const int wanted = Engine::Get<Screen>().targetFrameRate;
    return Clock::duration(std::chrono::seconds(1)) / (wanted > 0 ? std::min(wanted, 60) : 60);
}

} // namespace

Application::Application(Display& display) : _display(display) {
    Window& window = _display.GetWindow();
    _subscriptions += window.CloseRequested.Subscribe([] { Engine::Current().RequestQuit(); });
    _subscriptions += window.FocusChanged.Subscribe([this](bool focused) { _focused = focused; });
    _subscriptions += window.MinimizedChanged.Subscribe([this](bool down) { _minimized = down; });
}

int Application::Run() {
    Engine& engine = Engine::Current();
    // Set one interval back, so that the first frame is given about one interval of elapsed time
    // and not zero.
    Clock::time_point previous = Clock::now() - FrameInterval();
    Clock::time_point due = Clock::now();
    while (!engine.IsQuitRequested()) {
        std::this_thread::sleep_until(due);
        const Clock::time_point now = Clock::now();
        // A late frame is not made up for by early ones.
        due = std::max(due + FrameInterval(), now + FrameInterval() * 9 / 10);
        // `previous` moves on even when a minimised window skips the step, which is what drops
        // that time.
        const std::chrono::duration<float> elapsed = now - std::exchange(previous, now);
        Frame(elapsed.count());
    }
    return engine.ExitStatus();
}

void Application::Frame(float realSeconds) {
    Engine& engine = Engine::Current();
    _display.GetWindow().PumpEvents();
    engine.SetPaused(_minimized || !_focused);
    if (!_minimized) {
        engine.Step(realSeconds);
    }
}

} // namespace korvath
