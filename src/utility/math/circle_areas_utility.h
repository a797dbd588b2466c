#pragma once

#include "engine/core/math.h"

#include <optional>

namespace korvath {

struct Ring {
    Vec3 center;
    Vec2 radius; ///< Inner and outer.
};

/// Random places on the ground at a given distance from something.
class CircleAreasUtility {
public:
    /// Treats `ring1` as a full disc.
    static bool HasIntersection(const Ring& ring1, const Ring& ring2);
    /// At the centre's height and within the outer radius, but possibly within the inner one too.
    static Vec3 GetRandomPoint(const Ring& ring);
    static bool IsPointInRingArea(const Ring& ring, Vec3 point);
    /// Draws up to `iterations` points of `ring2` and gives the first that lies in `ring1`.
    static std::optional<Vec3>
    TryFindRandomPointInIntersectionOfRings(const Ring& ring1, const Ring& ring2, int iterations);
};

} // namespace korvath
