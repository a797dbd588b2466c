/*
 * Answers rays, shape casts and overlap tests in two stages: a broad search collects colliders
 * whose surroundings the question may touch, then exact geometry is run on each one. Casts all
 * pass through Way, which rejects unusable input and caps the length, and they differ in the
 * contact function that they apply to a candidate. Candidates arrive in the order in which the
 * colliders were enabled, and that order settles ties between equal distances. The working lists
 * are kept per thread and reused, so a contact function must not ask another query while one is
 * being answered.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace korvath {
namespace {

/// Stands in for an endless cast, which would turn the arithmetic into infinities.
constexpr float longestCast = 1e5f;

// Layers are sifted by the world, triggers only here, so the world itself need not know about
// filters. Dropping them afterwards keeps the order of the rest.
void Candidates(const Bounds& bounds, Vec3 offset, QueryFilter filter,
                std::vector<Collider*>& found) {
    PhysicsWorld::Current().Candidates(bounds, offset, filter.layers, found);
    if (filter.triggers == Triggers::Ignore) {
        std::erase_if(found, [](const Collider* collider) { return collider->IsTrigger(); });
    }
}

/// The candidates of a question that only reads them, in one list that every such question
/// shares: none of them asks another while it reads.
const std::vector<Collider*>& SharedCandidates(const Bounds& bounds, Vec3 offset,
                                               QueryFilter filter) {
    // The reference handed out is good only until the next call on the same thread, which empties
    // and refills the list. A caller that gives its candidates away, as CastAllCandidates does,
    // must fill a list of its own.
    thread_local std::vector<Collider*> found;
    Candidates(bounds, offset, filter, found);
    return found;
}

/// The whole of a cast's way; none for a zero direction or a negative length.
std::optional<Vec3> Way(Vec3 direction, float maxDistance) {
    // Written as a negated test so that a NaN in the direction or the length fails it too and ends
    // as no way at all. A length of exactly 0 passes.
    if (!(glm::length(direction) > 1e-5f && maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    // For direction (0, 0, 2) and length 5 this gives (0, 0, 5): only the heading of the direction
    // counts. An infinite length becomes 1e5.
    return glm::normalize(direction) * std::min(maxDistance, longestCast);
}

/// Tries `cast` on whatever lies along the way, and puts the hits in `hits` in the order met.
template <class CastAtShape>
void HitsAlong(const Bounds& start, Vec3 direction, float maxDistance, QueryFilter filter,
               CastAtShape cast, std::vector<RaycastHit>& hits) {
    // Emptied before the way is checked, since the list may still hold the hits of an earlier
    // query when the cast turns out to have no way.
    hits.clear();
    const std::optional<Vec3> way = Way(direction, maxDistance);
    if (!way) {
        return;
    }
    // The contact functions need a unit heading and the same capped length that the way was built
    // from; otherwise hits could lie beyond the stretch that was searched for candidates.
    const Vec3 heading = glm::normalize(direction);
    const float length = std::min(maxDistance, longestCast);
    for (Collider* collider : SharedCandidates(start, *way, filter)) {
        if (const std::optional<ShapeContact> contact = cast(heading, length, collider->Shape())) {
            hits.push_back({contact->point, contact->normal, contact->distance, collider});
        }
    }
}

/// The same, listed nearest first.
template <class CastAtShape>
std::vector<RaycastHit> SortedHitsAlong(const Bounds& start, Vec3 direction, float maxDistance,
                                        QueryFilter filter, CastAtShape cast) {
    std::vector<RaycastHit> hits;
    HitsAlong(start, direction, maxDistance, filter, cast, hits);
    // The sort must be stable: hits at the same distance then stay in the order in which their
    // colliders were enabled.
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

/// The hit that comes first once the hits are listed nearest first.
template <class CastAtShape>
std::optional<RaycastHit> NearestAlong(const Bounds& start, Vec3 direction, float maxDistance,
                                       QueryFilter filter, CastAtShape cast) {
    // Only the memory is kept from call to call. The result is copied out, so it stays good after
    // the next query overwrites the list.
    thread_local std::vector<RaycastHit> hits;
    HitsAlong(start, direction, maxDistance, filter, cast, hits);
    if (hits.empty()) {
        return std::nullopt;
    }
    // The first of the nearest, as the stable sort puts it; a NaN leaves that to the sort.
    const RaycastHit* nearest = &hits.front();
    for (const RaycastHit& hit : hits) {
        if (std::isnan(hit.distance)) {
            std::vector<RaycastHit> sorted = hits;
            std::ranges::stable_sort(sorted, {}, &RaycastHit::distance);
            return sorted.front();
        }
        // Strictly less, so the earliest of equals wins: distances 2, 1, 1 give the second hit,
        // the same one that a stable sort would put first.
        if (hit.distance < nearest->distance) {
            nearest = &hit;
        }
    }
    return *nearest;
}

/// A shape overlapping the obstacle at the start counts as hitting it at once.
std::optional<ShapeContact> CastAllContact(const ConvexShape& shape, Vec3 heading, float length,
                                           const ConvexShape& obstacle) {
    // The first test is passed more often by the zip-point search's wide capsule.
    if (SurelyOverlap(shape, obstacle)) {
        // The distance and the point are left at zero, which is how a caller recognises an overlap
        // at the start.
        return ShapeContact{.normal = -heading};
    }
    // Both quick tests exist to avoid Separation, and each is certain when it says yes. When both
    // say no, the exact gap below decides.
    if (StaysClear(shape, heading, length, obstacle)) {
        return std::nullopt;
    }
    const ShapeContact gap = Separation(shape, obstacle);
    // A gap of exactly 0 is touching, not overlapping, and goes to the sweep, which reports it
    // only if the shape moves further in. The measured gap is passed on so that the sweep need not
    // measure it again.
    return gap.distance < 0.0f ? ShapeContact{.normal = -heading}
                               : Sweep(shape, heading, length, obstacle, gap);
}

/// What a ray meets.
std::optional<ShapeContact> RayContact(Vec3 origin, Vec3 heading, float length,
                                       const ConvexShape& obstacle) {
    return CastRay(origin, heading, length, obstacle);
}

/// What a shape that starts clear of an obstacle meets.
std::optional<ShapeContact> CastContact(const ConvexShape& shape, Vec3 heading, float length,
                                        const ConvexShape& obstacle) {
    // Either yes means no hit, the first because nothing is met and the second because an overlap
    // at the start does not count here. This is where it parts from CastAllContact, which reports
    // that overlap.
    if (StaysClear(shape, heading, length, obstacle) || SurelyOverlap(shape, obstacle)) {
        return std::nullopt;
    }
    const ShapeContact gap = Separation(shape, obstacle);
    return gap.distance < 0.0f ? std::nullopt : Sweep(shape, heading, length, obstacle, gap);
}

} // namespace

QueryFilter::QueryFilter() {
    // Worked out when the first default filter is made, then copied into each later one, as every
    // query called without a filter makes one.
    static const LayerMask seenByDefault = ~LayerMask::Of({"Ignore Raycast"});
    layers = seenByDefault;
}

namespace Physics {

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, QueryFilter filter) {
    // A ray has no width, so its starting bounds are a single point, and the way alone stretches
    // them over what it passes.
    return NearestAlong(Bounds(ray.origin, ray.origin), ray.direction, maxDistance, filter,
                        [&](Vec3 heading, float length, const ConvexShape& obstacle) {
                            return RayContact(ray.origin, heading, length, obstacle);
                        });
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, QueryFilter filter) {
    return SortedHitsAlong(Bounds(ray.origin, ray.origin), ray.direction, maxDistance, filter,
                           [&](Vec3 heading, float length, const ConvexShape& obstacle) {
                               return RayContact(ray.origin, heading, length, obstacle);
                           });
}

std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, QueryFilter filter) {
    // The difference is passed unnormalised and its length separately: from (0, 0, 0) to (0, 3, 4)
    // casts 5 units. Two equal ends give a zero direction and so no hit.
    return Raycast({from, to - from}, glm::distance(from, to), filter);
}

std::optional<RaycastHit> Cast(const ConvexShape& shape, Vec3 direction, float maxDistance,
                               QueryFilter filter) {
    return NearestAlong(shape.WorldBounds(), direction, maxDistance, filter,
                        [&](Vec3 heading, float length, const ConvexShape& obstacle) {
                            return CastContact(shape, heading, length, obstacle);
                        });
}

std::vector<RaycastHit> CastAll(const ConvexShape& shape, Vec3 direction, float maxDistance,
                                QueryFilter filter) {
    return SortedHitsAlong(shape.WorldBounds(), direction, maxDistance, filter,
                           [&](Vec3 heading, float length, const ConvexShape& obstacle) {
                               return CastAllContact(shape, heading, length, obstacle);
                           });
}

std::vector<Collider*> CastAllCandidates(const ConvexShape& shape, Vec3 direction,
                                         float maxDistance, QueryFilter filter) {
    std::vector<Collider*> found;
    // Left in the order tried, not by distance. A caller that wants the order of CastAll must sort
    // its hits stably by distance afterwards.
    if (const std::optional<Vec3> way = Way(direction, maxDistance)) {
        Candidates(shape.WorldBounds(), *way, filter, found);
    }
    return found;
}

std::optional<RaycastHit> CastAllAt(const ConvexShape& shape, Vec3 direction, float maxDistance,
                                    Collider& collider) {
    // Heading and length are derived just as in HitsAlong, so that the answer for a candidate
    // matches the one in CastAll. Neither a filter nor the bounds are checked here; that was the
    // part of CastAllCandidates.
    const std::optional<Vec3> way = Way(direction, maxDistance);
    if (!way) {
        return std::nullopt;
    }
    const Vec3 heading = glm::normalize(direction);
    const float length = std::min(maxDistance, longestCast);
    const std::optional<ShapeContact> contact =
        CastAllContact(shape, heading, length, collider.Shape());
    return contact ? std::optional<RaycastHit>(
                         {contact->point, contact->normal, contact->distance, &collider})
                   : std::nullopt;
}

std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance,
                                     QueryFilter filter) {
    return Cast(ConvexShape::Sphere(ray.origin, radius), ray.direction, maxDistance, filter);
}

std::vector<Handle<Collider>> Overlap(const ConvexShape& shape, QueryFilter filter) {
    std::vector<Handle<Collider>> overlapping;
    for (Collider* collider : SharedCandidates(shape.WorldBounds(), Vec3(0.0f), filter)) {
        // Mere touching, a distance of exactly 0, counts as overlapping here, whereas the casts
        // count only a negative distance.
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
