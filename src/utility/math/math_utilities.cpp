/*
 * Helpers for easing, ellipses, ranges, directions and layer masks. Angles arrive in degrees and
 * are converted here.
 */
#include "utility/math/math_utilities.h"

#include "engine/core/random.h"

#include <bit>

namespace korvath {

float MathUtilities::Sinerp(float start, float end, float value) {
    // For `value` from 0 to 1 the sine rises steeply first: 0.5 is already about 0.71 of the way.
    return Lerp(start, end, std::sin(value * Pi / 2.0f));
}

float MathUtilities::Coserp(float start, float end, float value) {
    // The mirror of Sinerp: 0.5 is only about 0.29 of the way.
    return Lerp(start, end, 1.0f - std::cos(value * Pi / 2.0f));
}

float MathUtilities::CoSinLerp(float start, float end, float value) {
    return Lerp(start, end, value * value * (3.0f - 2.0f * value));
}

Vec3 MathUtilities::GetEllipsePoint(float radiusX, float radiusY, float angle) {
    const float radians = angle * DegreesToRadians;
    // Sine on x and cosine on y put angle 0 at (0, radiusY) and 90 at (radiusX, 0).
    return {radiusX * std::sin(radians), radiusY * std::cos(radians), 0.0f};
}

Vec2 MathUtilities::GetEllipseNormal(Vec2 radius, Vec2 closePointOfEllipse) {
    // The ellipse's gradient (x/a², y/b²) times a·b, which keeps its direction. Neither radius may
    // be zero.
    return Normalized(closePointOfEllipse * Vec2(radius.y / radius.x, radius.x / radius.y));
}

float Vector2Utility::GetRandom(Vec2 range) {
    return GetRandom(range, Random::Shared());
}

float Vector2Utility::GetRandom(Vec2 range, Random& random) {
    return random.Range(range.x, range.y);
}

Vec2 Vector2Utility::Vector2FromAngle(float degrees) {
    return {std::cos(degrees * DegreesToRadians), std::sin(degrees * DegreesToRadians)};
}

Vec2 Vector2Utility::GetPointOnRect(const Rect& rect, float angle) {
    const Vec2 direction(MathUtilities::GetEllipsePoint(1.0f, 1.0f, angle));
    // Dividing by the larger component moves the point from the circle to the square of half-width
    // 1, which half the size then stretches: for a 4 by 2 rect, 45 degrees gives (1, 1), then (2,
    // 1).
    return direction / Max(glm::abs(direction)) * rect.Size() / 2.0f;
}

int LayerUtility::ToLayer(int bitmask) {
    // Mask 12 is binary 1100, whose width of 4 gives index 3.
    return bitmask > 0 ? std::bit_width(static_cast<unsigned>(bitmask)) - 1 : 31;
}

Layer LayerUtility::ToLayer(LayerMask mask) {
    return mask.bits == 0 ? Layer() : Layer::FromIndex(std::bit_width(mask.bits) - 1);
}

} // namespace korvath
