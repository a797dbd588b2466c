#pragma once

#include "engine/core/subscription.h"

namespace korvath {

class Display;

/// Runs the engine's frames in real time on a display, at no more than 60 a second.
///
/// The engine is told that it is paused while the window has lost the focus or is minimised. A
/// minimised game stands still, and does not make up for that time afterwards.
class Application {
public:
    explicit Application(Display& display);

    /// Returns the exit status once the window is closed or the game asks to quit.
    int Run();
    /// One turn of the loop: what happened to the window, then a frame unless it is minimised.
    void Frame(float realSeconds);

private:
    Display& _display;
    bool _focused = true;
    bool _minimized = false;
    Subscriptions _subscriptions;
};

} // namespace korvath
