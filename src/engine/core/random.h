#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <string>

namespace korvath {

/// A seeded generator that gives the same numbers on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : _state(seed) {}

    /// The game's generator: every draw that can change how the game plays, and how long anything
    /// that the game waits for lasts, such as a loading bar, comes from here.
    static Random& Shared();
    /// Presentation's generator, seeded from the game's seed: what only changes how something looks
    /// or sounds (where a number floats, a strand's wave, a sound's pitch, loot's bounce) draws
    /// from here, so that a view may draw more or less without changing the game.
    static Random& Cosmetic();

    std::uint64_t NextBits();
    /// From 0 up to, but not including, 1.
    float Value();
    double DoubleValue();
    float Range(float low, float high);
    /// From `low` up to, but not including, `high`; `low` when they are equal.
    int Range(int low, int high);
    /// An index into a list of `count` items; 0 for an empty list.
    std::size_t Index(std::size_t count);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    /// In the form "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    std::string Guid();

private:
    std::uint64_t _state;
};

/// The engine's second generator, behind `Random::Cosmetic`.
struct CosmeticRandom : Random {
    /// Starts from the game's first number rather than from its seed, so that it does not deal
    /// out the game's own numbers.
    explicit CosmeticRandom(std::uint64_t gameSeed = 1) : Random(Random(gameSeed).NextBits()) {}
};

} // namespace korvath
