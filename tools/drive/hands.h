#pragma once

#include "engine/core/math.h"
#include "engine/platform/input.h"

#include <bitset>
#include <deque>

namespace korvath {

/// A player's hands: everything that the driver does to the game goes through these as key and
/// pointer events.
class Hands {
public:
    void SetKey(Key key, bool down);
    /// Holds the key for that many frames. Does nothing while it is down.
    void Press(Key key, int frames = 2);
    bool IsDown(Key key) const { return _down[static_cast<std::size_t>(key)]; }
    void ReleaseKeys();
    /// Holds those of the four keys that steer `direction` on the ground, seen from a camera whose
    /// level heading is `look` (x and z); a zero direction lets them all go.
    void SteerTowards(Vec3 direction, Vec2 look, Key up, Key down, Key right, Key left);

    /// Gestures follow one another, at one event a frame.
    void Tap(Vec2 position) { Drag(position, position, 0); }
    void Drag(Vec2 from, Vec2 to, int frames);
    bool IsPointing() const { return !_gesture.empty(); }

    /// Call it before each frame.
    void Advance();

private:
    std::bitset<KeyCount> _down;
    std::vector<std::pair<Key, int>> _framesLeft;
    std::deque<PointerEvent> _gesture;
};

} // namespace korvath
