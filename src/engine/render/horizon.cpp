/*
 * Keeps, for each of 2048 directions round the eye, the steepest slope to which added buildings
 * surely block the view, and calls a box hidden when it stays at or below that in every direction
 * it spans. Each rounding errs towards visible: Add takes the lower slope and the directions fully
 * covered, Hides the higher slope and all directions touched.
 */
#include "engine/render/horizon.h"

#include <algorithm>
#include <limits>

namespace korvath {
namespace {

/// A box nearer than this fills too much of the view for its span to mean anything.
constexpr float Closest = 0.1f;

} // namespace

Horizon::Horizon(Vec3 eye) : _eye(eye) {
    // A direction with no building hides nothing.
    _slopes.fill(std::numeric_limits<float>::lowest());
}

Horizon::Range Horizon::RangeOf(const Bounds& box) const {
    const Vec3 farCorner = glm::max(glm::abs(box.min - _eye), glm::abs(box.max - _eye));
    return {Length(Horizontal(box.ClosestPoint(_eye) - _eye)), Length(Horizontal(farCorner))};
}

void Horizon::Add(const Bounds& building) {
    const Range range = RangeOf(building);
    if (range.nearest < Closest) {
        return;
    }
    const float rise = building.max.y - _eye.y;
    // With a rise of 10 between 20 and 40 away this is 0.25. For a top below the eye the nearest
    // distance gives the lower slope instead.
    const float slope = std::min(rise / range.nearest, rise / range.farthest);
    const Vec2 span = SpanOf(building);
    // A building too narrow to reach a whole direction adds nothing.
    for (int direction = CeilToInt(span.x), last = FloorToInt(span.y); direction <= last;
         ++direction) {
        // Wraps both ways, as `Directions` is a power of two: -1 becomes 2047.
        float& highest = _slopes[direction & (Directions - 1)];
        highest = std::max(highest, slope);
    }
}

bool Horizon::Hides(const Bounds& box) const {
    const Range range = RangeOf(box);
    if (range.nearest < Closest) {
        return false;
    }
    const float rise = box.max.y - _eye.y;
    const float slope = std::max(rise / range.nearest, rise / range.farthest);
    const Vec2 span = SpanOf(box);
    for (int direction = FloorToInt(span.x), last = CeilToInt(span.y); direction <= last;
         ++direction) {
        if (_slopes[direction & (Directions - 1)] < slope) {
            return false;
        }
    }
    return true;
}

Vec2 Horizon::SpanOf(const Bounds& box) const {
    const Vec3 centre = box.Center() - _eye;
    const float middle = std::atan2(centre.x, centre.z);
    Vec2 span(0.0f);
    for (const float x : {box.min.x - _eye.x, box.max.x - _eye.x}) {
        for (const float z : {box.min.z - _eye.z, box.max.z - _eye.z}) {
            // Angles are measured from the box's centre, so a box across the seam of `atan2` does
            // not seem to span almost the full circle.
            const float turn = std::atan2(x * centre.z - z * centre.x, x * centre.x + z * centre.z);
            span = {std::min(span.x, turn), std::max(span.y, turn)};
        }
    }
    return (span + middle) * (Directions / (2.0f * Pi));
}

} // namespace korvath
