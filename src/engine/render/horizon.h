#pragma once

#include <array>

#include "engine/core/geometry.h"

namespace korvath {

/// How high the buildings round a point reach in each direction: finds what they hide from it.
///
/// Work outwards. Test a box only once the buildings added so far all lie nearer than it does.
class Horizon {
public:
    /// The least and the greatest level distance from the eye to a box.
    struct Range {
        float nearest;
        float farthest;
    };

    explicit Horizon(Vec3 eye);

    Range RangeOf(const Bounds& box) const;
    /// A building counts as solid from the ground to the top of its box.
    void Add(const Bounds& building);
    bool Hides(const Bounds& box) const;

private:
    static constexpr int Directions = 2048;

    /// The first and last direction that a box spans. They may lie outside 0 to `Directions`.
    Vec2 SpanOf(const Bounds& box) const;

    Vec3 _eye;
    /// Rise over distance.
    std::array<float, Directions> _slopes;
};

} // namespace korvath
