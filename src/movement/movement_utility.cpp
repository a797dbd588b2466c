/*
 * Stateless helpers for moving units: a ground test, root motion, small wrappers over unit state
 * and facing, and cubic curves. The ground test overlaps two spheres with nearby colliders, and a
 * caller may keep the last collider found to shorten the next test. The curve length is summed
 * from points given by the curve function.
 */
#include "movement/movement_utility.h"

#include "engine/physics/physics_world.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace MovementUtility {

// Starts from an empty handle, so this form runs the full search each time.
bool IsCollidedWithGround(const IUnitBody& unitBody, LayerMask walkableLayer, bool canMove) {
    Handle<Collider> ground;
    return IsCollidedWithGround(unitBody, walkableLayer, canMove, ground);
}

// lastGround is both a hint and a result. It is written only when the search finds a collider; on
// false it keeps its old value, so false does not mean it is empty.
bool IsCollidedWithGround(const IUnitBody& unitBody, LayerMask walkableLayer, bool canMove,
                          Handle<Collider>& lastGround) {
    const float radius = unitBody.Radius() * 0.96f;
    const Vec2 heading = Normalized(ToGroundPlane(unitBody.Velocity()));
    const std::array<Vec3, 2> centers =
        GetGroundCheckPoints(unitBody.Position(), heading, radius, canMove);
    // Any collider that the search below would meet answers for it. One that is in the world, on
    // a walkable layer and clearly inside the first sphere is certainly among those it would meet.
    const Collider* last = lastGround.Get();
    // The margin makes the shortcut stricter than the search, which also accepts mere contact. An
    // overlap of half a millimetre, or one with the second sphere only, goes on to the search.
    if (last && last->Serial() != 0 && walkableLayer.Contains(last->Object().GetLayer()) &&
        IsCollideGroundPredicate(unitBody, *last) &&
        Separation(ConvexShape::Sphere(centers[0], radius), last->Shape()).distance < -1e-3f) {
        return true;
    }
    // Asked for every unit in every frame. The cheap test goes first, so that the unit's own
    // capsule, which always overlaps, is never measured.
    PhysicsWorld& world = PhysicsWorld::Current();
    for (const Vec3& center : centers) {
        const ConvexShape sphere = ConvexShape::Sphere(center, radius);
        for (Collider* found : world.Candidates(sphere.WorldBounds(), Vec3(0.0f), walkableLayer)) {
            if (IsCollideGroundPredicate(unitBody, *found) &&
                Separation(sphere, found->Shape()).distance <= 0.0f) {
                lastGround = found;
                return true;
            }
        }
    }
    return false;
}

std::array<Vec3, 2> GetGroundCheckPoints(Vec3 unitPosition, Vec2 direction, float radius,
                                         bool canMove) {
    // Without canMove the second centre is raised instead of moved ahead: a radius of 0.44 puts it
    // 0.2 higher.
    const Vec3 offset = canMove ? FromGroundPlane(direction) * radius * (radius / 2.0f)
                                : axis::Up * (radius / 2.2f);
    return {unitPosition, unitPosition + offset};
}

bool IsCollideGroundPredicate(const IUnitBody& unitBody, const Collider& collider) {
    return &collider.Object() != &unitBody.Transform() && !collider.IsTrigger() &&
           collider.Object().IsActiveInHierarchy();
}

void ApplyRootMotion(IUnitAnimator& unitAnimator, IUnitBody& unitBody) {
    SceneObject& skin = unitAnimator.SkinTransform();
    const Vec3 offset = skin.LocalPosition();
    if (!unitAnimator.ApplyRootMotion() || IsZero(offset)) {
        return;
    }
    // The offset is handed over to the body, so it is cleared here; left in place, the next call
    // would apply it again.
    skin.SetLocalPosition({});
    const Vec3 turned = LookRotation(unitBody.Forward()) * offset;
    // Height is taken from the unturned offset, so a tilted forward vector cannot change the rise
    // or drop of the clip.
    unitBody.Move({turned.x, offset.y, turned.z});
}

void AddMovingAttribute(IUnitState& state) {
    state.Attributes().TryApply(attr::Moving);
}

void RemoveMovingAttribute(IUnitState& state) {
    state.Attributes().TryRemove(attr::Moving);
}

void LookAtTarget(IUnitMovement& movement, const SceneObject& target, bool ignoreState) {
    movement.LookAtTarget(target.Position(), ignoreState);
}

} // namespace MovementUtility

namespace BezierCurvePathUtility {

// The weights add up to one, so t = 0 gives p0 and t = 1 gives p3. At 0.5 they are 1/8, 3/8, 3/8
// and 1/8.
Vec3 CalculatePathPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

// Adds up pointCount straight chords, so the result falls a little short on a bend and more points
// bring it closer. Four points sample t at 0.25, 0.5, 0.75 and 1.
float GetPathLength(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, int pointCount) {
    if (pointCount < 2) {
        return 0.0f;
    }
    float length = 0.0f;
    Vec3 previous = p0;
    for (int i = 1; i <= pointCount; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pointCount);
        const Vec3 point = CalculatePathPoint(p0, p1, p2, p3, t);
        // exchange returns the old point and stores the new one for the next chord.
        length += Distance(std::exchange(previous, point), point);
    }
    return length;
}

} // namespace BezierCurvePathUtility
} // namespace korvath
