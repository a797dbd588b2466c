/*
 * Builds each collider's world-space shape from its settings and its object's transform, and keeps
 * the physics world told of changes. Setters store a value and call ShapeChanged, which drops the
 * cached shape and notifies the world the collider is in, if it is in one. The shape is remade by
 * the subclass's MakeShape only when Shape is next asked for.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/reflection/describe.h"
#include "engine/scene/scene_object.h"

namespace korvath {

Collider::~Collider() {
    // Named in full because the derived part is already gone here, so no override below this class
    // can run.
    Collider::OnDisable();
}

void Collider::SetIsTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
    _center = center;
    ShapeChanged();
}

void Collider::RemakeShape() const {
    _shape = MakeShape();
    // A disabled collider is not told when its object moves.
    _isShapeCurrent = _serial != 0;
}

void Collider::ShapeChanged() {
    // Cleared before the world is told, so that a shape asked for during NoteChange is already the
    // new one.
    _isShapeCurrent = false;
    if (_world) {
        _world->NoteChange(*this);
    }
}

void Collider::OnEnable() {
    // A shape kept from an earlier enabling may be stale, so it is dropped before Add can read it.
    _isShapeCurrent = false;
    PhysicsWorld::Current().Add(*this);
}

void Collider::OnDisable() {
    if (_world) {
        _world->Remove(*this);
    }
}

void BoxCollider::SetSize(Vec3 size) {
    _size = size;
    ShapeChanged();
}

ConvexShape BoxCollider::MakeShape() const {
    const SceneObject& object = Object();
    return ConvexShape::Box(object.TransformPoint(_center), _size * object.WorldScale() * 0.5f,
                            object.Rotation());
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ConvexShape SphereCollider::MakeShape() const {
    const Vec3 scale = glm::abs(Object().WorldScale());
    // A radius of 0.5 under scales of 1, 2 and -3 gives 1.5.
    return ConvexShape::Sphere(Object().TransformPoint(_center),
                               _radius * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

ConvexShape CapsuleCollider::MakeShape() const {
    const Vec3 scale = glm::abs(Object().WorldScale());
    const float radius = _radius * std::max(scale.x, scale.z);
    // The half extent is half the line between the cap centres: height 2 and radius 0.5 at scale 1
    // give 0.5. A height below twice the radius gives 0, leaving a sphere that is taller than the
    // height asked for.
    return {.center = Object().TransformPoint(_center),
            .rotation = Object().Rotation(),
            .halfExtents = {0.0f, std::max(_height * scale.y * 0.5f - radius, 0.0f), 0.0f},
            .radius = radius};
}

void ConvexCollider::SetPoints(std::vector<Vec3> points) {
    _points = std::move(points);
    ShapeChanged();
}

ConvexShape ConvexCollider::MakeShape() const {
    ConvexShape shape{.center = Object().TransformPoint(_center), .rotation = Object().Rotation()};
    const Vec3 scale = Object().WorldScale();
    _scaledPoints.clear();
    for (const Vec3& point : _points) {
        _scaledPoints.push_back(point * scale);
        // Measured from the centre to the farther side: points from -1 to 3 along an axis give at
        // least 3. The rotation is left to the shape.
        shape.halfExtents = glm::max(shape.halfExtents, glm::abs(point * scale));
    }
    shape.points = _scaledPoints;
    return shape;
}

KORVATH_DESCRIBE(Collider) {
    // Properties are written through the setters, so they also drop the cached shape.
    type.Property("isTrigger", &Self::IsTrigger, &Self::SetIsTrigger)
        .Property("center", &Self::Center, &Self::SetCenter);
}

KORVATH_DESCRIBE(BoxCollider) {
    type.Property("size", &Self::Size, &Self::SetSize);
}

KORVATH_DESCRIBE(SphereCollider) {
    type.Property("radius", &Self::Radius, &Self::SetRadius);
}

KORVATH_DESCRIBE(CapsuleCollider) {
    type.Property("radius", &Self::Radius, &Self::SetRadius)
        .Property("height", &Self::Height, &Self::SetHeight);
}

KORVATH_DESCRIBE(ConvexCollider) {
    type.Property("points", &Self::Points, &Self::SetPoints);
}

} // namespace korvath
