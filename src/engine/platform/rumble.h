#pragma once

#include <memory>

namespace korvath {

/// The machine's first vibration motor, such as a gamepad's: `Engine::Get<Rumble>()`.
/// Without one, or without a window, it does nothing.
class Rumble {
public:
    Rumble();
    ~Rumble();

    /// Replaces whatever is playing. `strength` runs from 0 to 1.
    void Play(float strength, int milliseconds);
    void Stop();

private:
    struct Native;
    bool IsUsable() const;

    std::unique_ptr<Native> _native;
};

} // namespace korvath
