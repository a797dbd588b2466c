#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace korvath {
namespace {

/// Stands in for an endless cast, which would turn the arithmetic into infinities.
constexpr float longestCast = 1e5f;

std::vector<Collider*> Candidates(const Bounds& bounds, Vec3 offset, QueryFilter filter) {
    std::vector<Collider*> found =
        PhysicsWorld::Current().Candidates(bounds, offset, filter.layers);
    if (filter.triggers == Triggers::Ignore) {
        std::erase_if(found, [](const Collider* collider) { return collider->IsTrigger(); });
    }
    return found;
}

/// Tries `cast` on whatever lies along the way, and lists the hits nearest first.
template <class CastAtShape>
std::vector<RaycastHit> HitsAlong(const Bounds& start, Vec3 direction, float maxDistance,
                                  QueryFilter filter, CastAtShape cast) {
    std::vector<RaycastHit> hits;
    if (!(glm::length(direction) > 1e-5f && maxDistance >= 0.0f)) {
        return hits;
    }
    const Vec3 heading = glm::normalize(direction);
    const float length = std::min(maxDistance, longestCast);
    for (Collider* collider : Candidates(start, heading * length, filter)) {
        if (const std::optional<ShapeContact> contact = cast(heading, length, collider->Shape())) {
            hits.push_back({contact->point, contact->normal, contact->distance, collider});
        }
    }
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::optional<RaycastHit> Nearest(const std::vector<RaycastHit>& hits) {
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

} // namespace

QueryFilter::QueryFilter() {
    static const LayerMask seenByDefault = ~LayerMask::Of({"Ignore Raycast"});
    layers = seenByDefault;
}

namespace Physics {

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, QueryFilter filter) {
    return Nearest(RaycastAll(ray, maxDistance, filter));
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, QueryFilter filter) {
    return HitsAlong(Bounds(ray.origin, ray.origin), ray.direction, maxDistance, filter,
                     [&](Vec3 heading, float length, const ConvexShape& obstacle) {
                         return CastRay(ray.origin, heading, length, obstacle);
                     });
}

std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, QueryFilter filter) {
    return Raycast({from, to - from}, glm::distance(from, to), filter);
}

std::optional<RaycastHit> Cast(const ConvexShape& shape, Vec3 direction, float maxDistance,
                               QueryFilter filter) {
    return Nearest(HitsAlong(shape.WorldBounds(), direction, maxDistance, filter,
                             [&](Vec3 heading, float length, const ConvexShape& obstacle) {
                                 if (StaysClear(shape, heading, length, obstacle)) {
                                     return std::optional<ShapeContact>();
                                 }
                                 const ShapeContact gap = Separation(shape, obstacle);
                                 return gap.distance < 0.0f
                                            ? std::nullopt
                                            : Sweep(shape, heading, length, obstacle, gap);
                             }));
}

std::vector<RaycastHit> CastAll(const ConvexShape& shape, Vec3 direction, float maxDistance,
                                QueryFilter filter) {
    return HitsAlong(shape.WorldBounds(), direction, maxDistance, filter,
                     [&](Vec3 heading, float length,
                         const ConvexShape& obstacle) -> std::optional<ShapeContact> {
                         if (StaysClear(shape, heading, length, obstacle)) {
                             return std::nullopt;
                         }
                         const ShapeContact gap = Separation(shape, obstacle);
                         return gap.distance < 0.0f ? ShapeContact{.normal = -heading}
                                                    : Sweep(shape, heading, length, obstacle, gap);
                     });
}

std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance,
                                     QueryFilter filter) {
    return Cast(ConvexShape::Sphere(ray.origin, radius), ray.direction, maxDistance, filter);
}

std::vector<Handle<Collider>> Overlap(const ConvexShape& shape, QueryFilter filter) {
    std::vector<Handle<Collider>> overlapping;
    for (Collider* collider : Candidates(shape.WorldBounds(), Vec3(0.0f), filter)) {
        if (Separation(shape, collider->Shape()).distance <= 0.0f) {
            overlapping.emplace_back(collider);
        }
    }
    return overlapping;
}

std::vector<Handle<Collider>> OverlapSphere(Vec3 center, float radius, QueryFilter filter) {
    return Overlap(ConvexShape::Sphere(center, radius), filter);
}

std::vector<Handle<Collider>> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                                         QueryFilter filter) {
    return Overlap(ConvexShape::Box(center, halfExtents, rotation), filter);
}

} // namespace Physics
} // namespace korvath
