#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <string>

namespace korvath {

/// A seeded generator that gives the same numbers on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : _state(seed) {}

    /// The engine's generator. Anything that runs only when drawing must use one of its own, or
    /// drawing would change how the game plays.
    static Random& Shared();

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

} // namespace korvath
