#pragma once

#include "engine/core/geometry.h"
#include "engine/core/math.h"

#include <optional>
#include <span>

namespace korvath {

/// A convex solid in world space: every point within `radius` of a core, which is either a box
/// (flattened to a line for a capsule, to a point for a sphere) or the hull of some points.
struct ConvexShape {
    Vec3 center{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 halfExtents{0.0f};
    float radius = 0.0f;
    /// Relative to `center` and `rotation`; not owned. When set, `halfExtents` must enclose them.
    std::span<const Vec3> points;

    static ConvexShape Sphere(Vec3 center, float radius);
    /// `first` and `second` are the centres of the two end caps.
    static ConvexShape Capsule(Vec3 first, Vec3 second, float radius);
    static ConvexShape Box(Vec3 center, Vec3 halfExtents, Quat rotation);

    /// The point of the core that lies farthest along `direction`, relative to `center`.
    Vec3 CoreSupport(Vec3 direction) const;
    Bounds WorldBounds() const;
    /// The bounds of everything the shape passes through when moved by `offset`.
    Bounds SweptBounds(Vec3 offset) const;
};

/// Where one shape meets, or comes nearest to, an obstacle.
struct ShapeContact {
    float distance = 0.0f;
    Vec3 normal{0.0f}; ///< Points out of the obstacle.
    Vec3 point{0.0f};  ///< On the obstacle's surface.
};

/// The gap between two shapes. A negative distance is the depth by which they overlap.
ShapeContact Separation(const ConvexShape& shape, const ConvexShape& obstacle);

/// How far `shape` travels along the unit vector `direction` before it presses into `obstacle`.
/// A shape that already touches it is stopped at distance 0 only if it moves further in.
std::optional<ShapeContact> Sweep(const ConvexShape& shape, Vec3 direction, float maxDistance,
                                  const ConvexShape& obstacle);
/// The same, for a caller that has already measured `Separation(shape, obstacle)`.
std::optional<ShapeContact> Sweep(const ConvexShape& shape, Vec3 direction, float maxDistance,
                                  const ConvexShape& obstacle, const ShapeContact& startGap);

/// Whether `shape`, moved along the unit vector `direction` by up to `maxDistance`, keeps well
/// clear of `obstacle` (by 10 cm) the whole way, so that a sweep must miss it. A quick test: it may
/// say no for a shape that does keep clear, but a yes is certain.
bool StaysClear(const ConvexShape& shape, Vec3 direction, float maxDistance,
                const ConvexShape& obstacle);

/// Whether the two shapes overlap by so much (10 cm) that Separation() must find them overlapping.
/// A quick test: it may say no for shapes that do overlap, but a yes is certain.
bool SurelyOverlap(const ConvexShape& shape, const ConvexShape& obstacle);

/// Where a ray enters `obstacle`; nothing when it starts inside.
std::optional<ShapeContact> CastRay(Vec3 origin, Vec3 direction, float maxDistance,
                                    const ConvexShape& obstacle);

/// The point of `shape` nearest to `point`, which is `point` itself when that lies inside.
Vec3 ClosestPointOn(const ConvexShape& shape, Vec3 point);

bool Contains(const ConvexShape& shape, Vec3 point);

/// The surface as triangles, three corners each, wound so that (b - a) x (c - a) points outwards.
/// Round shapes are approximated from the inside.
std::vector<Vec3> SurfaceTriangles(const ConvexShape& shape);

} // namespace korvath
