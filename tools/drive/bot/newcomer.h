#pragma once

#include "engine/core/random.h"
#include "engine/platform/key.h"
#include "pathfinder.h"
#include "units/unit.h"

#include <array>
#include <optional>

namespace korvath {

class Hands;

/// Plays a level as someone new to the game: runs at the nearest enemy, or towards the marker
/// while there is none, and taps the strike button again and again once he is close. He never
/// evades, swings, jumps or turns the camera: he presses the movement keys and the strike key,
/// and the leap key only to get down from the perch that a level starts on, as its first prompt
/// says, since nothing else takes the hero off it.
class Newcomer {
public:
    Newcomer(Hands& hands, std::uint64_t seed) : _hands(hands), _random(seed) {}

    /// Decides the keys for the next frame.
    void Play(const IUnit& hero);

    /// The keys that he may ever press: the four directions, the strike, then the leap.
    std::array<Key, 6> Keys();

private:
    /// Holds the direction keys that come nearest to a direction in the world; none for zero.
    void Steer(Vec3 direction);

    Hands& _hands;
    Random _random;
    Pathfinder _pathfinder;
    std::optional<std::array<Key, 6>> _keys;
    int _framesUntilTap = 0;
};

} // namespace korvath
