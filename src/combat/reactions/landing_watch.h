#pragma once

#include <cmath>

namespace korvath {

/// Tells when a fall has come to rest on something that does not count as ground, such as another
/// unit's capsule or the corner between two walls. Without it such a fall would never end.
class LandingWatch {
public:
    /// A body that stays within `Tolerance` metres of one height for `RestDuration` seconds of game
    /// time has landed.
    static constexpr float RestDuration = 0.5f;
    static constexpr float Tolerance = 0.01f;

    explicit LandingWatch(float height) : _height(height) {}

    /// Given the body's height once a frame, with the frame's time step.
    bool HasComeToRest(float height, float deltaTime) {
        if (std::abs(height - _height) > Tolerance) {
            _height = height;
            _stillFor = 0.0f;
        } else {
            _stillFor += deltaTime;
        }
        return _stillFor >= RestDuration;
    }

private:
    float _height;
    float _stillFor = 0.0f;
};

} // namespace korvath
