/*
 * Works with flat rings, given by a centre and a radius pair with the inner one in x and the outer
 * in y, and searches by random draws for a point that two of them share.
 */
#include "utility/math/circle_areas_utility.h"

#include "engine/core/random.h"
#include "utility/math/math_utilities.h"

namespace korvath {

bool CircleAreasUtility::HasIntersection(const Ring& ring1, const Ring& ring2) {
    const float distance = Distance(ring1.center, ring2.center);
    // Here the centre of ring1 is within the inner radius of ring2. With centres 1 apart and an
    // inner radius of 5, an outer radius of 4 on ring1 passes, as 1 + 4 >= 5, and 3 does not.
    if (distance <= ring2.radius.x) {
        return distance + ring1.radius.y >= ring2.radius.x;
    }
    return distance <= ring2.radius.y || distance < ring2.radius.y + ring1.radius.y;
}

Vec3 CircleAreasUtility::GetRandomPoint(const Ring& ring) {
    const Vec2 inDisc = Random::Shared().InsideUnitCircle();
    // The disc's second coordinate becomes z, so the point keeps the height of the centre.
    return ring.center + Vec3(inDisc.x, 0.0f, inDisc.y) * Vector2Utility::GetRandom(ring.radius);
}

bool CircleAreasUtility::IsPointInRingArea(const Ring& ring, Vec3 point) {
    return Vector2Utility::IsBetween(ring.radius, Distance(ring.center, point));
}

std::optional<Vec3> CircleAreasUtility::TryFindRandomPointInIntersectionOfRings(const Ring& ring1,
                                                                                const Ring& ring2,
                                                                                int iterations) {
    if (!HasIntersection(ring1, ring2)) {
        return std::nullopt;
    }
    // Draws around ring2 and returns the first point that ring1 accepts. An empty result can also
    // mean that no draw landed, so callers must handle it; zero iterations always give one.
    for (int attempt = 0; attempt < iterations; ++attempt) {
        if (const Vec3 point = GetRandomPoint(ring2); IsPointInRingArea(ring1, point)) {
            return point;
        }
    }
    return std::nullopt;
}

} // namespace korvath
