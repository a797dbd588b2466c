#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/layers.h"

namespace korvath {

class Random;

class MathUtilities {
public:
    /// Interpolations that slow down at the end, at the start, and at both.
    static float Sinerp(float start, float end, float value);
    static float Coserp(float start, float end, float value);
    static float CoSinLerp(float start, float end, float value);

    /// In the xy plane; `angle` is degrees clockwise from the top.
    static Vec3 GetEllipsePoint(float radiusX, float radiusY, float angle);
    static Vec2 GetEllipseNormal(Vec2 radius, Vec2 closePointOfEllipse);
};

/// A Vec2 as a direction, or as the range between its components in either order.
class Vector2Utility {
public:
    /// Drawn from the game's generator, or from `random`.
    static float GetRandom(Vec2 range);
    static float GetRandom(Vec2 range, Random& random);
    static float Min(Vec2 range) { return glm::min(range.x, range.y); }
    static float Max(Vec2 range) { return glm::max(range.x, range.y); }
    static float MedianPosition(Vec2 range) { return (range.x + range.y) / 2.0f; }
    /// Both ends count.
    static bool IsBetween(Vec2 range, float value) {
        return Min(range) <= value && value <= Max(range);
    }
    static bool IsBetween(float value, Vec2 range) { return IsBetween(range, value); }

    static bool IsZero(Vec2 value) { return korvath::IsZero(value); }
    /// `degrees` from +x towards +y.
    static Vec2 Vector2FromAngle(float degrees);
    /// The point of the border, from the centre, that lies `angle` degrees clockwise from the top.
    /// Angles are taken as on a square, so 45 is always the corner.
    static Vec2 GetPointOnRect(const Rect& rect, float angle);
};

class LayerUtility {
public:
    /// The index of the highest bit that is set; 31 for a mask of 0 or less.
    static int ToLayer(int bitmask);
    /// The highest layer of the mask; the default layer for an empty one.
    static Layer ToLayer(LayerMask mask);
};

} // namespace korvath
