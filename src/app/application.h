#pragma once

namespace korvath {

class Display;

/// Runs the engine's frames in real time on a display, at no more than 60 a second.
///
/// The engine is told that it is paused while the window has lost the focus or is minimised. A
/// minimised game stands still.
class Application {
public:
    explicit Application(Display& display) : _display(display) {}

    /// Returns the exit status once the window is closed or the game asks to quit.
    int Run();

private:
    Display& _display;
    bool _focused = true;
    bool _minimized = false;
};

} // namespace korvath
