#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

#include <optional>
#include <vector>

namespace korvath {

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Handle<Collider> collider;
};

enum class Triggers { Include, Ignore };

/// Which colliders a query sees. A bare layer mask converts to it.
struct QueryFilter {
    /// Every layer except "Ignore Raycast".
    QueryFilter();
    QueryFilter(LayerMask layers, Triggers triggers = Triggers::Include)
        : layers(layers), triggers(triggers) {}

    LayerMask layers;
    Triggers triggers = Triggers::Include;
};

/// Questions about the colliders in the world, character capsules and triggers included.
///
/// Every query sees the moves made earlier in the same frame. Casts list their hits nearest first;
/// overlaps, and hits at the same distance, come in the order in which the colliders were enabled.
/// Directions need not be unit vectors, and a zero direction hits nothing.
namespace Physics {

/// A ray does not hit a collider that it starts inside.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, QueryFilter filter = {});
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, QueryFilter filter = {});
std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, QueryFilter filter = {});

/// The nearest hit among the colliders that the shape does not overlap at the start.
std::optional<RaycastHit> Cast(const ConvexShape& shape, Vec3 direction, float maxDistance,
                               QueryFilter filter = {});
/// Also lists the colliders overlapped at the start: with distance 0, a zero point, and a normal
/// that opposes `direction`.
std::vector<RaycastHit> CastAll(const ConvexShape& shape, Vec3 direction, float maxDistance,
                                QueryFilter filter = {});
/// CastAll in two steps, for a caller that can pass over some colliders without casting at them:
/// the colliders that it tries, in the order in which it tries them, and its answer for one.
std::vector<Collider*> CastAllCandidates(const ConvexShape& shape, Vec3 direction,
                                         float maxDistance, QueryFilter filter = {});
std::optional<RaycastHit> CastAllAt(const ConvexShape& shape, Vec3 direction, float maxDistance,
                                    Collider& collider);
std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance,
                                     QueryFilter filter = {});

std::vector<Handle<Collider>> Overlap(const ConvexShape& shape, QueryFilter filter = {});
std::vector<Handle<Collider>> OverlapSphere(Vec3 center, float radius, QueryFilter filter = {});
std::vector<Handle<Collider>> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                                         QueryFilter filter = {});

} // namespace Physics
} // namespace korvath
