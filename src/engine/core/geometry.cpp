/*
 * Tests, grows and transforms axis-aligned boxes, with the point versions treating a point as a
 * box of no size.
 */
#include "engine/core/geometry.h"

namespace korvath {

Vec3 Bounds::ClosestPoint(Vec3 point) const {
    return glm::clamp(point, min, max);
}

bool Bounds::Contains(Vec3 point) const {
    return Intersects({point, point});
}

bool Bounds::Intersects(const Bounds& other) const {
    // Boxes that merely touch count as intersecting.
    return glm::all(glm::lessThanEqual(min, other.max)) &&
           glm::all(glm::lessThanEqual(other.min, max));
}

void Bounds::Encapsulate(Vec3 point) {
    Encapsulate(Bounds{point, point});
}

void Bounds::Encapsulate(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    // Absolute values keep rotated sides from cancelling out: a quarter turn about z makes size
    // (4, 2, 6) into (2, 4, 6).
    const glm::mat3 reach(glm::abs(Vec3(matrix[0])), glm::abs(Vec3(matrix[1])),
                          glm::abs(Vec3(matrix[2])));
    return FromCenter(Vec3(matrix * Vec4(Center(), 1.0f)), reach * Size());
}

} // namespace korvath
