#include "engine/physics/convex_shape.h"

#include "engine/physics/bullet_math.h"

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btConvexHullComputer.h>

namespace korvath {
namespace {

/// Gaps and overlaps below this count as touching.
constexpr float touchTolerance = 5e-4f;
constexpr int maxSweepSteps = 24;
/// A gap that the distance solver can never mistake for a touch.
constexpr float sureClearance = 0.1f;

/// Shows Bullet's distance solver the core of a shape, placed relative to a nearby `origin` so that
/// precision does not depend on where in the world the shapes are.
class CoreAdaptor final : public btConvexInternalShape {
public:
    CoreAdaptor(const ConvexShape& shape, Vec3 origin)
        : _shape(shape), _offset(shape.center - origin) {
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
        // Only the penetration solver adds the margin, and it needs shapes with some volume.
        m_collisionMargin = std::max(shape.radius, touchTolerance);
    }

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override {
        return ToBullet(_offset + _shape.CoreSupport(FromBullet(direction)));
    }

    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions,
                                                           btVector3* vertices,
                                                           int count) const override {
        for (int i = 0; i < count; ++i) {
            vertices[i] = localGetSupportingVertexWithoutMargin(directions[i]);
        }
    }

    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "Core"; }

private:
    const ConvexShape& _shape;
    Vec3 _offset;
};

bool IsSquare(const Quat& rotation) {
    return rotation.w == 1.0f && rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f;
}

bool IsFinite(Vec3 vector) {
    return std::isfinite(vector.x + vector.y + vector.z);
}

Vec3 ToLocal(const ConvexShape& shape, Vec3 point) {
    return glm::conjugate(shape.rotation) * (point - shape.center);
}

bool IsPoint(const ConvexShape& shape) {
    return shape.halfExtents == Vec3(0.0f);
}

/// The exact answer for the usual case: the nearest part of a box is the inside of one face.
///
/// Most boxes stand square to the world, and turning by their rotation gives back what it turns,
/// but for the sign of a zero, which nothing here heeds. So for them the turns are left out when
/// what is turned is finite, and the answer is the same to the bit.
std::optional<ShapeContact> SeparationFromFace(const ConvexShape& shape, const ConvexShape& box) {
    const bool isSquare = IsSquare(box.rotation);
    const auto toLocal = [&](Vec3 point) {
        const Vec3 offset = point - box.center;
        return isSquare && IsFinite(offset) ? offset : glm::conjugate(box.rotation) * offset;
    };
    const Vec3 local = toLocal(shape.center);
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(local[axis]) <= box.halfExtents[axis]) {
            continue;
        }
        Vec3 faceNormal(0.0f);
        faceNormal[axis] = local[axis] > 0.0f ? 1.0f : -1.0f;
        const Vec3 normal = isSquare ? faceNormal : box.rotation * faceNormal;
        const Vec3 nearest = shape.center + shape.CoreSupport(-normal);
        Vec3 outside = glm::abs(toLocal(nearest)) - box.halfExtents;
        const float height = glm::dot(nearest - box.center, normal) - box.halfExtents[axis];
        outside[axis] = 0.0f;
        if (height > 0.0f && glm::all(glm::lessThanEqual(outside, Vec3(0.0f)))) {
            return ShapeContact{height - shape.radius - box.radius, normal,
                                nearest - normal * (height - box.radius)};
        }
    }
    return std::nullopt;
}

/// For a sphere whose centre, at `local`, is in the core of a box: the way out through the nearest
/// face. A probe at a character's feet is such a sphere.
ShapeContact SeparationFromInside(const ConvexShape& sphere, Vec3 local, const ConvexShape& box) {
    const Vec3 room = box.halfExtents - glm::abs(local);
    const int axis = room.y <= std::min(room.x, room.z) ? 1 : room.x <= room.z ? 0 : 2;
    Vec3 faceNormal(0.0f);
    faceNormal[axis] = local[axis] < 0.0f ? -1.0f : 1.0f;
    const Vec3 normal = IsSquare(box.rotation) ? faceNormal : box.rotation * faceNormal;
    const float depth = room[axis] + box.radius;
    return {-depth - sphere.radius, normal, sphere.center + normal * depth};
}

bool IsUprightCapsule(const ConvexShape& shape) {
    return shape.halfExtents.x == 0.0f && shape.halfExtents.z == 0.0f &&
           std::abs(shape.rotation.x) + std::abs(shape.rotation.z) < 1e-6f;
}

/// The exact answer for two characters, which a crowd asks for many times a frame.
ShapeContact SeparationOfUprightCapsules(const ConvexShape& shape, const ConvexShape& obstacle) {
    const auto onCore = [](const ConvexShape& capsule, float height) {
        const float rise =
            std::clamp(height - capsule.center.y, -capsule.halfExtents.y, capsule.halfExtents.y);
        return capsule.center + Vec3(0.0f, rise, 0.0f);
    };
    const Vec3 theirs = onCore(obstacle, shape.center.y);
    const Vec3 away = onCore(shape, theirs.y) - theirs;
    const float gap = glm::length(away);
    // Of two that stand in the very same place, either may step aside in any direction.
    const Vec3 normal = gap > 1e-5f ? away / gap : Vec3(1.0f, 0.0f, 0.0f);
    return {gap - shape.radius - obstacle.radius, normal, theirs + normal * obstacle.radius};
}

/// The piece of `box` that can be nearest to `shape`. The solver is imprecise on very large boxes.
ConvexShape NearPart(const ConvexShape& box, const ConvexShape& shape) {
    const Vec3 local = ToLocal(box, shape.center);
    const Vec3 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    const Vec3 room = box.halfExtents - glm::abs(nearest);
    const float depth = std::min({room.x, room.y, room.z});
    // Far enough that a cut face is never the shortest way out.
    const float reach = depth + 2.0f * glm::length(shape.halfExtents) + 0.5f;
    const Vec3 low = glm::max(nearest - reach, -box.halfExtents);
    const Vec3 high = glm::min(nearest + reach, box.halfExtents);
    ConvexShape part = box;
    part.center = box.center + box.rotation * ((low + high) * 0.5f);
    part.halfExtents = (high - low) * 0.5f;
    return part;
}

/// Nothing when the cores intersect.
std::optional<ShapeContact> SolveGap(const ConvexShape& shape, const ConvexShape& obstacle) {
    const CoreAdaptor first(shape, shape.center);
    const CoreAdaptor second(obstacle, shape.center);
    const btTransform& identity = btTransform::getIdentity();
    const btVector3 guess = ToBullet(shape.center - obstacle.center);
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(&first, identity, &second, identity, guess, result) ||
        result.distance <= 1e-4f) {
        return std::nullopt;
    }
    const Vec3 normal = FromBullet(result.normal);
    return ShapeContact{result.distance - shape.radius - obstacle.radius, normal,
                        shape.center + FromBullet(result.witnesses[1]) + normal * obstacle.radius};
}

ShapeContact SolveSeparation(const ConvexShape& shape, const ConvexShape& obstacle) {
    if (const auto gap = SolveGap(shape, obstacle)) {
        return *gap;
    }
    const CoreAdaptor first(shape, shape.center);
    const CoreAdaptor second(obstacle, shape.center);
    const btTransform& identity = btTransform::getIdentity();
    const btVector3 guess = ToBullet(shape.center - obstacle.center);
    btGjkEpaSolver2::sResults result;
    if (btGjkEpaSolver2::Penetration(&first, identity, &second, identity, guess, result)) {
        return {result.distance, FromBullet(result.normal),
                shape.center + FromBullet(result.witnesses[1])};
    }
    // The cores just touch, which leaves no direction to prefer.
    return {-shape.radius - obstacle.radius, Vec3(0.0f, 1.0f, 0.0f), shape.center};
}

std::optional<ShapeContact> CastRayAtBox(Vec3 origin, Vec3 direction, float maxDistance,
                                         const ConvexShape& box) {
    const Vec3 start = ToLocal(box, origin);
    const Vec3 heading = glm::conjugate(box.rotation) * direction;
    float entry = -1.0f;
    float exit = maxDistance;
    Vec3 normal(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(heading[axis]) < 1e-9f) {
            if (std::abs(start[axis]) > box.halfExtents[axis]) {
                return std::nullopt;
            }
            continue;
        }
        const float side = heading[axis] > 0.0f ? -1.0f : 1.0f;
        const float nearFace = (side * box.halfExtents[axis] - start[axis]) / heading[axis];
        const float farFace = (-side * box.halfExtents[axis] - start[axis]) / heading[axis];
        if (nearFace > entry) {
            entry = nearFace;
            normal = Vec3(0.0f);
            normal[axis] = side;
        }
        exit = std::min(exit, farFace);
    }
    if (entry < 0.0f || entry > exit) {
        return std::nullopt;
    }
    return ShapeContact{entry, box.rotation * normal, origin + direction * entry};
}

} // namespace

ConvexShape ConvexShape::Sphere(Vec3 center, float radius) {
    return {.center = center, .radius = radius};
}

ConvexShape ConvexShape::Capsule(Vec3 first, Vec3 second, float radius) {
    ConvexShape capsule = Sphere((first + second) * 0.5f, radius);
    const float length = glm::distance(first, second);
    if (length > 1e-5f) {
        capsule.rotation = Quat(Vec3(0.0f, 1.0f, 0.0f), (second - first) / length);
        capsule.halfExtents.y = length * 0.5f;
    }
    return capsule;
}

ConvexShape ConvexShape::Box(Vec3 center, Vec3 halfExtents, Quat rotation) {
    return {.center = center, .rotation = rotation, .halfExtents = glm::abs(halfExtents)};
}

Vec3 ConvexShape::CoreSupport(Vec3 direction) const {
    // Most of a city stands square to the world, and its shapes need no turning either way.
    if (rotation.w == 1.0f && rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f) {
        if (points.empty()) {
            return glm::sign(direction) * halfExtents;
        }
        return std::ranges::max(points, {}, [&](Vec3 point) { return glm::dot(point, direction); });
    }
    const Vec3 local = glm::conjugate(rotation) * direction;
    if (points.empty()) {
        return rotation * (glm::sign(local) * halfExtents);
    }
    return rotation *
           std::ranges::max(points, {}, [&](Vec3 point) { return glm::dot(point, local); });
}

Bounds ConvexShape::WorldBounds() const {
    Vec3 low = center - radius;
    Vec3 high = center + radius;
    // A box or capsule that stands square to the world reaches its half size along each axis.
    if (points.empty() && rotation.w == 1.0f && rotation.x == 0.0f && rotation.y == 0.0f &&
        rotation.z == 0.0f) {
        return Bounds(low - halfExtents, high + halfExtents);
    }
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 direction(0.0f);
        direction[axis] = 1.0f;
        const float reach = CoreSupport(direction)[axis];
        high[axis] += reach;
        low[axis] += points.empty() ? -reach : CoreSupport(-direction)[axis];
    }
    return Bounds(low, high);
}

Bounds ConvexShape::SweptBounds(Vec3 offset) const {
    const Bounds start = WorldBounds();
    return Bounds(start.min + glm::min(offset, 0.0f), start.max + glm::max(offset, 0.0f));
}

ShapeContact Separation(const ConvexShape& shape, const ConvexShape& obstacle) {
    if (!obstacle.points.empty()) {
        return SolveSeparation(shape, obstacle);
    }
    if (IsPoint(shape)) {
        // As for a face, turns by the rotation of a square box are left out where that changes
        // nothing: here the signs of zeros would count, so only for a point off every face plane.
        const bool isSquare = IsSquare(obstacle.rotation);
        const Vec3 offset = shape.center - obstacle.center;
        const Vec3 local =
            isSquare && IsFinite(offset) && offset.x != 0.0f && offset.y != 0.0f && offset.z != 0.0f
                ? offset
                : glm::conjugate(obstacle.rotation) * offset;
        const Vec3 away = local - glm::clamp(local, -obstacle.halfExtents, obstacle.halfExtents);
        if (const float gap = glm::length(away); gap > 1e-5f) {
            // A difference of equals is a positive zero, which the turn keeps as it is.
            const Vec3 normal = isSquare ? away / gap : obstacle.rotation * (away / gap);
            return {gap - shape.radius - obstacle.radius, normal,
                    shape.center - normal * (gap - obstacle.radius)};
        }
        return SeparationFromInside(shape, local, obstacle);
    }
    if (IsUprightCapsule(shape) && IsUprightCapsule(obstacle)) {
        return SeparationOfUprightCapsules(shape, obstacle);
    }
    if (const auto contact = SeparationFromFace(shape, obstacle)) {
        return *contact;
    }
    return SolveSeparation(shape, NearPart(obstacle, shape));
}

// Between convex shapes the gap is a convex function of the distance travelled. Advancing to where
// its tangent reaches zero therefore never overshoots, and a gap that is not closing never will.
std::optional<ShapeContact> Sweep(const ConvexShape& shape, Vec3 direction, float maxDistance,
                                  const ConvexShape& obstacle) {
    return Sweep(shape, direction, maxDistance, obstacle, Separation(shape, obstacle));
}

std::optional<ShapeContact> Sweep(const ConvexShape& shape, Vec3 direction, float maxDistance,
                                  const ConvexShape& obstacle, const ShapeContact& startGap) {
    ConvexShape moved = shape;
    float travelled = 0.0f;
    for (int step = 0;; ++step) {
        const ShapeContact gap = step == 0 ? startGap : Separation(moved, obstacle);
        const float closingRate = -glm::dot(gap.normal, direction);
        const float reach = closingRate * (maxDistance - travelled);
        if (closingRate < 1e-4f || reach < gap.distance) {
            return std::nullopt;
        }
        const float advance = std::max(gap.distance, 0.0f) / closingRate;
        travelled += advance;
        if (advance < touchTolerance || gap.distance < 1e-4f || step == maxSweepSteps) {
            return ShapeContact{travelled, gap.normal, gap.point};
        }
        moved.center = shape.center + direction * travelled;
    }
}

bool StaysClear(const ConvexShape& shape, Vec3 direction, float maxDistance,
                const ConvexShape& obstacle) {
    const Vec3 travel = direction * maxDistance;
    const Vec3 between = obstacle.center - shape.center;
    const float room = shape.radius + obstacle.radius + sureClearance;

    // First the balls around the two cores, one of them rolled along the way.
    const float along = std::clamp(glm::dot(between, direction), 0.0f, maxDistance);
    const float reach = room + glm::length(shape.halfExtents) + glm::length(obstacle.halfExtents);
    if (glm::length(between - direction * along) > reach) {
        return true;
    }

    // Then a plane between the two cores, the moving one stretched along its way, that leaves room
    // for both radii and the margin. Each core is taken as its box, which encloses any points.
    const glm::mat3 own = glm::mat3_cast(shape.rotation);
    const glm::mat3 theirs = glm::mat3_cast(obstacle.rotation);
    const auto separates = [&](Vec3 axis) {
        float spread = 0.0f;
        for (int i = 0; i < 3; ++i) {
            spread += shape.halfExtents[i] * std::abs(glm::dot(own[i], axis)) +
                      obstacle.halfExtents[i] * std::abs(glm::dot(theirs[i], axis));
        }
        const float offset = glm::dot(between, axis);
        const float moved = glm::dot(travel, axis);
        const float gap = std::max(offset - std::max(moved, 0.0f), std::min(moved, 0.0f) - offset);
        // The axis need not be of unit length; one too short to measure separates nothing.
        return gap - spread > room * glm::length(axis) && glm::dot(axis, axis) > 1e-10f;
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(glm::cross(travel, theirs[i])) || separates(theirs[i])) {
            return true;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (shape.halfExtents[i] == 0.0f) {
            continue;
        }
        if (separates(glm::cross(travel, own[i])) || separates(own[i])) {
            return true;
        }
        for (int j = 0; j < 3; ++j) {
            if (separates(glm::cross(own[i], theirs[j]))) {
                return true;
            }
        }
    }
    return false;
}

bool SurelyOverlap(const ConvexShape& shape, const ConvexShape& obstacle) {
    // The middle of a box's core is part of it, which is not sure of the points' hull.
    if (!obstacle.points.empty() || !shape.points.empty()) {
        return false;
    }
    // The gap between the cores is at most that from the obstacle's middle to the nearest point of
    // the shape's core.
    const Vec3 local = ToLocal(shape, obstacle.center);
    const Vec3 nearest = glm::clamp(local, -shape.halfExtents, shape.halfExtents);
    return glm::length(local - nearest) < shape.radius + obstacle.radius - sureClearance;
}

std::optional<ShapeContact> CastRay(Vec3 origin, Vec3 direction, float maxDistance,
                                    const ConvexShape& obstacle) {
    if (obstacle.points.empty() && obstacle.radius == 0.0f) {
        return CastRayAtBox(origin, direction, maxDistance, obstacle);
    }
    // A ray of no width would end on the surface itself, where no normal can be measured.
    const ConvexShape tip = ConvexShape::Sphere(origin, 4.0f * touchTolerance);
    const ShapeContact gap = Separation(tip, obstacle);
    if (gap.distance < -tip.radius) {
        return std::nullopt;
    }
    return Sweep(tip, direction, maxDistance, obstacle, gap);
}

Vec3 ClosestPointOn(const ConvexShape& shape, Vec3 point) {
    const ShapeContact gap = Separation(ConvexShape::Sphere(point, 0.0f), shape);
    return gap.distance > 0.0f ? gap.point : point;
}

bool Contains(const ConvexShape& shape, Vec3 point) {
    if (shape.points.empty()) {
        const Vec3 outside = glm::max(glm::abs(ToLocal(shape, point)) - shape.halfExtents, 0.0f);
        return glm::length(outside) <= shape.radius;
    }
    const ConvexShape probe = ConvexShape::Sphere(point, 0.0f);
    const auto gap = SolveGap(probe, shape);
    return !gap || gap->distance <= 0.0f;
}

std::vector<Vec3> SurfaceTriangles(const ConvexShape& shape) {
    std::vector<Vec3> corners;
    for (const Vec3& point : shape.points) {
        corners.push_back(shape.rotation * point);
    }
    for (int i = 0; shape.points.empty() && i < 27; ++i) {
        const Vec3 local(i % 3 - 1, i / 3 % 3 - 1, i / 9 - 1);
        const bool isCorner = local.x * local.y * local.z != 0.0f;
        if (isCorner || (shape.radius > 0.0f && local != Vec3(0.0f))) {
            const Vec3 rounding = glm::normalize(local) * shape.radius;
            corners.push_back(shape.rotation * (local * shape.halfExtents + rounding));
        }
    }

    btConvexHullComputer hull;
    hull.compute(&corners[0].x, sizeof(Vec3), static_cast<int>(corners.size()), 0.0f, 0.0f);
    const auto corner = [&](int vertex) {
        return shape.center + corners[static_cast<size_t>(hull.original_vertex_index[vertex])];
    };
    std::vector<Vec3> triangles;
    for (int face = 0; face < hull.faces.size(); ++face) {
        const auto* first = &hull.edges[hull.faces[face]];
        const int apex = first->getSourceVertex();
        for (const auto* edge = first->getNextEdgeOfFace(); edge->getTargetVertex() != apex;
             edge = edge->getNextEdgeOfFace()) {
            triangles.insert(triangles.end(), {corner(apex), corner(edge->getSourceVertex()),
                                               corner(edge->getTargetVertex())});
        }
    }
    return triangles;
}

} // namespace korvath
