#pragma once

#include "engine/core/math.h"

namespace korvath {

/// An upright rectangle; (x, y) is its corner with the least coordinates.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect FromCorners(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 min;
    Vec3 max;

    static Bounds FromCenter(Vec3 center, Vec3 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    Vec3 Extents() const { return Size() * 0.5f; }
    Vec3 ClosestPoint(Vec3 point) const;
    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    /// The smallest box round this one after `matrix` has moved it.
    Bounds Transformed(const Mat4& matrix) const;
};

struct Ray {
    Vec3 origin;
    Vec3 direction = axis::Forward; ///< Of length 1.

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

} // namespace korvath
