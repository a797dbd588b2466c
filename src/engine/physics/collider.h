#pragma once

#include "engine/physics/convex_shape.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace korvath {

class PhysicsWorld;
struct ColliderTreeLeaf;

/// Gives its object a shape that queries find and that bodies and characters run into.
///
/// It follows the object's position, rotation, scale and layer, and exists for physics only while
/// it is enabled on an active object. Every change is seen by the very next query.
class Collider : public Component {
public:
    ~Collider() override;

    /// A trigger stops nothing; it reports what enters and leaves it (see ITriggerListener).
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    /// The middle of the shape in the object's own space.
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);

    /// Whether characters and rigid bodies are stopped by it.
    virtual bool IsSolid() const { return !_isTrigger; }

    /// The shape as it now stands in the world. Valid until the collider next changes.
    const ConvexShape& Shape() const {
        if (!_isShapeCurrent) {
            RemakeShape();
        }
        return _shape;
    }
    Bounds WorldBounds() const { return Shape().WorldBounds(); }
    /// The nearest point of the shape, which is `point` itself when that lies inside.
    Vec3 ClosestPoint(Vec3 point) const { return ClosestPointOn(Shape(), point); }

    /// Counts up as colliders are enabled, and is 0 while disabled. It settles every tie in
    /// physics.
    std::uint64_t Serial() const { return _serial; }

protected:
    virtual ConvexShape MakeShape() const = 0;
    void RemakeShape() const;
    void ShapeChanged();

    void OnCreate() override { WatchTransform(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override { ShapeChanged(); }
    void OnLayerChanged() override { ShapeChanged(); }

    bool _isTrigger = false;
    Vec3 _center{0.0f};

private:
    friend class PhysicsWorld;

    Handle<PhysicsWorld> _world;
    ColliderTreeLeaf* _treeEntry = nullptr;
    std::uint64_t _serial = 0;
    bool _awaitsFiling = false;
    bool _awaitsTriggerCheck = false;
    mutable bool _isShapeCurrent = false;
    mutable ConvexShape _shape;
};

class BoxCollider final : public Collider {
public:
    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size);

private:
    ConvexShape MakeShape() const override;

    Vec3 _size{1.0f};
};

/// Stays round: the largest of the object's three scales applies.
class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    ConvexShape MakeShape() const override;

    float _radius = 0.5f;
};

/// A capsule along the object's up axis.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    /// From tip to tip.
    float Height() const { return _height; }
    void SetHeight(float height);

protected:
    ConvexShape MakeShape() const override;

    float _radius = 0.5f;
    float _height = 2.0f;
};

/// The smallest convex shape around some points: a ramp, a pitched roof, a tank.
class ConvexCollider final : public Collider {
public:
    const std::vector<Vec3>& Points() const { return _points; }
    void SetPoints(std::vector<Vec3> points);

private:
    ConvexShape MakeShape() const override;

    std::vector<Vec3> _points;
    mutable std::vector<Vec3> _scaledPoints;
};

} // namespace korvath
