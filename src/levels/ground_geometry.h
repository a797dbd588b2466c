#pragma once

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace korvath {

/// The (x, z) of a direction, as units take their movement requests.
inline Vec2 OnGround(Vec3 direction) {
    return {direction.x, direction.z};
}

/// A level offset in any direction, with a length between the two of `lengthRange`.
inline Vec3 RandomGroundOffset(Vec2 lengthRange) {
    const Vec2 direction = Normalized(Random::Shared().InsideUnitCircle());
    return Vec3(direction.x, 0.0f, direction.y) *
           Random::Shared().Range(lengthRange.x, lengthRange.y);
}

} // namespace korvath
