#pragma once

#include "engine/scene/layers.h"
#include "units/unit.h"

#include <array>

namespace korvath {

class Collider;

/// A direction on the ground, (x, z), as a vector in space, and back.
inline Vec3 FromGroundPlane(Vec2 direction) {
    return {direction.x, 0.0f, direction.y};
}
inline Vec2 ToGroundPlane(Vec3 direction) {
    return {direction.x, direction.z};
}

namespace MovementUtility {

/// Whether something walkable lies within the body's radius of its feet.
bool IsCollidedWithGround(const IUnitBody& unitBody, LayerMask walkableLayer, bool canMove);
/// The same, asked of `lastGround` first, which afterwards holds whatever was found. A unit mostly
/// stands on what it stood on a frame ago, and that one collider is quicker to ask than the world.
bool IsCollidedWithGround(const IUnitBody& unitBody, LayerMask walkableLayer, bool canMove,
                          Handle<Collider>& lastGround);
/// The feet, and a point a little ahead of them or, for a unit that cannot move, above them.
std::array<Vec3, 2> GetGroundCheckPoints(Vec3 unitPosition, Vec2 direction, float radius,
                                         bool canMove);
bool IsCollideGroundPredicate(const IUnitBody& unitBody, const Collider& collider);

/// Moves the body by as much as the clips have moved the model, and puts the model back on it.
void ApplyRootMotion(IUnitAnimator& unitAnimator, IUnitBody& unitBody);

void AddMovingAttribute(IUnitState& state);
void RemoveMovingAttribute(IUnitState& state);
void LookAtTarget(IUnitMovement& movement, const SceneObject& target, bool ignoreState);

} // namespace MovementUtility

/// Cubic Bezier curves.
namespace BezierCurvePathUtility {

Vec3 CalculatePathPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
/// Measured along `pointCount` straight pieces; 0 for fewer than two.
float GetPathLength(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, int pointCount);

} // namespace BezierCurvePathUtility
} // namespace korvath
