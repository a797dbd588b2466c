#include "engine/physics/rigidbody_simulation.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

#include <btBulletDynamicsCommon.h>

namespace korvath {
namespace {

constexpr float shapeMargin = 0.005f;
constexpr float touchDistance = 0.02f;
constexpr float safeStride = 0.1f;
/// Radians a second. A light body given a strong twist would otherwise spin into a blur.
constexpr float maxSpin = 12.0f;

std::unique_ptr<btCollisionShape> MakeSolverShape(const ConvexShape& shape) {
    if (shape.radius > 0.0f) {
        return std::make_unique<btCapsuleShape>(shape.radius, 2.0f * shape.halfExtents.y);
    }
    std::unique_ptr<btCollisionShape> made;
    if (shape.points.empty()) {
        made = std::make_unique<btBoxShape>(ToBullet(shape.halfExtents));
    } else {
        made = std::make_unique<btConvexHullShape>(
            &shape.points[0].x, static_cast<int>(shape.points.size()), sizeof(Vec3));
    }
    made->setMargin(shapeMargin);
    return made;
}

btVector3 FreeAxes(bool freezeX, bool freezeY, bool freezeZ) {
    return {freezeX ? 0.0f : 1.0f, freezeY ? 0.0f : 1.0f, freezeZ ? 0.0f : 1.0f};
}

std::vector<Collider*> SolidCollidersOf(SceneObject& object) {
    std::vector<Collider*> solids;
    for (const Handle<Collider>& collider : object.GetAllInChildren<Collider>()) {
        if (collider->Serial() != 0 && collider->IsSolid()) {
            solids.push_back(&*collider);
        }
    }
    return solids;
}

} // namespace

struct RigidbodySimulation::Solver final : btOverlapFilterCallback {
    explicit Solver(const PhysicsWorld& physics) : physics(physics) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
    }

    /// A body's user index is its layer, or -1 when it has no shape.
    bool needBroadphaseCollision(btBroadphaseProxy* one, btBroadphaseProxy* other) const override {
        const auto& first = *static_cast<const btCollisionObject*>(one->m_clientObject);
        const auto& second = *static_cast<const btCollisionObject*>(other->m_clientObject);
        return first.getUserIndex() >= 0 && second.getUserIndex() >= 0 &&
               !(first.isStaticObject() && second.isStaticObject()) &&
               physics.InteractingLayers(Layer::FromIndex(first.getUserIndex()))
                   .Contains(Layer::FromIndex(second.getUserIndex()));
    }

    const PhysicsWorld& physics;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver constraints;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &constraints, &configuration};
};

/// Stands for an object in the solver: a free body, or with a mass of 0 an obstacle.
class RigidbodySimulation::Proxy {
public:
    Proxy(btDynamicsWorld& solver, SceneObject& object, std::span<Collider* const> colliders,
          float mass)
        : _solver(solver), _object(&object), _layer(object.GetLayer()), _mass(mass) {
        const Quat toLocal = glm::conjugate(object.Rotation());
        for (const Collider* collider : colliders) {
            _centerOfMass += toLocal * (collider->Shape().center - object.Position()) /
                             static_cast<float>(colliders.size());
        }
        for (Collider* collider : colliders) {
            const ConvexShape& shape = collider->Shape();
            _parts.push_back({collider, collider->Serial(), Size(shape), MakeSolverShape(shape)});
            const Vec3 place = toLocal * (shape.center - object.Position()) - _centerOfMass;
            _shape.addChildShape(ToBullet(place, toLocal * shape.rotation),
                                 _parts.back().shape.get());
        }

        btVector3 inertia(mass, mass, mass);
        if (!colliders.empty()) {
            _shape.calculateLocalInertia(mass, inertia);
        }
        btCollisionShape* shape =
            colliders.empty() ? static_cast<btCollisionShape*>(&_nothing) : &_shape;
        _body = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
        _body->setUserPointer(this);
        _body->setFriction(0.8f);
        _body->setRollingFriction(0.005f);
        _body->setRestitution(1.0f);
        _body->setSleepingThresholds(0.1f, 0.3f);
        _body->setFlags(BT_DISABLE_WORLD_GRAVITY);
        Place();
        _body->setUserIndex(colliders.empty() ? -1 : _layer.Index());
        _solver.addRigidBody(_body.get());
    }

    ~Proxy() { _solver.removeRigidBody(_body.get()); }

    btRigidBody& Body() { return *_body; }

    /// Whether it was made from these colliders at their present size.
    bool Matches(std::span<Collider* const> colliders, float mass) const {
        const auto isSame = [](const Part& part, const Collider* collider) {
            return part.serial == collider->Serial() &&
                   glm::distance(part.size, Size(collider->Shape())) < 1e-3f;
        };
        return mass == _mass && _object && _object->GetLayer() == _layer &&
               std::ranges::equal(_parts, colliders, isSame);
    }

    /// The collider that `point` is on.
    Handle<Collider> PartAt(Vec3 point) const {
        return std::ranges::min_element(_parts, {},
                                        [&](const Part& part) {
                                            return glm::distance(part.collider->ClosestPoint(point),
                                                                 point);
                                        })
            ->collider;
    }

    /// Follows the object if something else has moved it, and says whether it had to.
    bool FollowObject() {
        if (_object->Position() == _position && _object->Rotation() == _rotation) {
            return false;
        }
        Place();
        return true;
    }

    void MoveObject() {
        const btTransform& pose = _body->getCenterOfMassTransform();
        const Quat rotation = FromBullet(pose.getRotation());
        _object->SetRotation(rotation);
        _object->SetPosition(FromBullet(pose.getOrigin()) - rotation * _centerOfMass);
        _position = _object->Position();
        _rotation = _object->Rotation();
    }

private:
    struct Part {
        Handle<Collider> collider;
        std::uint64_t serial;
        Vec3 size;
        std::unique_ptr<btCollisionShape> shape;
    };

    static Vec3 Size(const ConvexShape& shape) { return shape.halfExtents + shape.radius; }

    void Place() {
        _position = _object->Position();
        _rotation = _object->Rotation();
        _body->setCenterOfMassTransform(ToBullet(_position + _rotation * _centerOfMass, _rotation));
    }

    btDynamicsWorld& _solver;
    Handle<SceneObject> _object;
    Layer _layer;
    float _mass;
    Vec3 _centerOfMass{0.0f};
    Vec3 _position{0.0f};
    Quat _rotation{};
    std::vector<Part> _parts;
    btCompoundShape _shape{false};
    btSphereShape _nothing{shapeMargin};
    std::unique_ptr<btRigidBody> _body;
};

struct RigidbodySimulation::Member {
    Handle<Rigidbody> rigidbody;
    std::unique_ptr<Proxy> proxy;     ///< None while the body is kinematic.
    std::vector<Collider*> colliders; ///< Valid during one step.
};

RigidbodySimulation::RigidbodySimulation(PhysicsWorld& world)
    : _world(world), _solver(std::make_unique<Solver>(world)) {}

RigidbodySimulation::~RigidbodySimulation() = default;

void RigidbodySimulation::Add(Rigidbody& body) {
    const Handle<Rigidbody> handle(&body);
    if (std::ranges::find(_members, handle, &Member::rigidbody) == _members.end()) {
        _members.push_back({.rigidbody = handle});
    }
}

ContactLedger::Touches RigidbodySimulation::Step(float deltaTime) {
    std::erase_if(_members, [](const Member& member) {
        return !member.rigidbody || !member.rigidbody->IsActiveAndEnabled();
    });
    for (Member& member : _members) {
        Prepare(member);
    }
    GatherObstacles(deltaTime);
    for (Member& member : _members) {
        AdvanceToImpact(member, deltaTime);
    }
    if (_solver->world.getNumCollisionObjects() == 0) {
        return {};
    }

    _solver->world.stepSimulation(deltaTime, 0);
    for (Member& member : _members) {
        if (!member.proxy) {
            continue;
        }
        btRigidBody& body = member.proxy->Body();
        if (body.isActive()) {
            member.proxy->MoveObject();
        }
        if (body.getAngularVelocity().length() > maxSpin) {
            body.setAngularVelocity(body.getAngularVelocity().normalized() * maxSpin);
        }
        member.rigidbody->velocity = FromBullet(body.getLinearVelocity());
        member.rigidbody->angularVelocity = FromBullet(body.getAngularVelocity());
    }
    return ReadTouches();
}

void RigidbodySimulation::Prepare(Member& member) {
    Rigidbody& rigidbody = *member.rigidbody;
    const Vec3 torque = std::exchange(rigidbody._torque, Vec3(0.0f));
    if (rigidbody.isKinematic) {
        rigidbody.velocity = rigidbody.angularVelocity = Vec3(0.0f);
        member.proxy.reset();
        member.colliders.clear();
        return;
    }

    SceneObject& object = rigidbody.Object();
    const float mass = std::max(rigidbody.mass, 1e-3f);
    member.colliders = SolidCollidersOf(object);
    if (!member.proxy || !member.proxy->Matches(member.colliders, mass)) {
        member.proxy = std::make_unique<Proxy>(_solver->world, object, member.colliders, mass);
    }

    btRigidBody& body = member.proxy->Body();
    const Vec3 gravity = rigidbody.useGravity ? _world.Gravity() : Vec3(0.0f);
    if (member.proxy->FollowObject() || torque != Vec3(0.0f) ||
        gravity != FromBullet(body.getGravity()) ||
        rigidbody.velocity != FromBullet(body.getLinearVelocity()) ||
        rigidbody.angularVelocity != FromBullet(body.getAngularVelocity())) {
        body.activate(true);
    }
    const RigidbodyConstraints& frozen = rigidbody.constraints;
    body.setLinearFactor(
        FreeAxes(frozen.freezePositionX, frozen.freezePositionY, frozen.freezePositionZ));
    body.setAngularFactor(
        FreeAxes(frozen.freezeRotationX, frozen.freezeRotationY, frozen.freezeRotationZ));
    body.setLinearVelocity(ToBullet(rigidbody.velocity) * body.getLinearFactor());
    body.setAngularVelocity(ToBullet(rigidbody.angularVelocity) * body.getAngularFactor());
    body.setGravity(ToBullet(gravity));
    body.setDamping(rigidbody.drag, rigidbody.angularDrag);
    body.setRestitution(rigidbody.bounciness);
    body.applyTorque(ToBullet(torque));
}

void RigidbodySimulation::GatherObstacles(float deltaTime) {
    std::set<std::uint64_t> free;
    for (const Member& member : _members) {
        for (const Collider* collider : member.colliders) {
            free.insert(collider->Serial());
        }
    }

    decltype(_obstacles) gathered;
    for (const Member& member : _members) {
        const LayerMask layers = _world.InteractingLayers(member.rigidbody->Object().GetLayer());
        for (const Collider* part : member.colliders) {
            ConvexShape reach = part->Shape();
            reach.radius += 0.25f + glm::length(member.rigidbody->velocity) * deltaTime;
            for (Collider* near : _world.Candidates(reach.WorldBounds(), Vec3(0.0f), layers)) {
                const std::uint64_t serial = near->Serial();
                if (!near->IsSolid() || free.contains(serial) || gathered.contains(serial)) {
                    continue;
                }
                std::unique_ptr<Proxy> proxy = std::move(_obstacles[serial]);
                _obstacles.erase(serial);
                if (!proxy || !proxy->Matches({&near, 1}, 0.0f)) {
                    proxy = std::make_unique<Proxy>(_solver->world, near->Object(),
                                                    std::span(&near, 1), 0.0f);
                }
                if (proxy->FollowObject()) {
                    member.proxy->Body().activate(true);
                }
                gathered.emplace(serial, std::move(proxy));
            }
        }
    }

    // What has gone may have been holding a sleeping body up.
    for (const Member& member : _members) {
        if (member.proxy && !_obstacles.empty()) {
            member.proxy->Body().activate(true);
        }
    }
    _obstacles = std::move(gathered);
}

// The solver looks for contacts only where a body stands, so a fast one could jump over a thin
// wall.
void RigidbodySimulation::AdvanceToImpact(Member& member, float deltaTime) {
    const Vec3 stride = member.rigidbody->velocity * deltaTime;
    if (!member.proxy || Length(stride) < safeStride) {
        return;
    }
    const SceneObject& object = member.rigidbody->Object();
    const QueryFilter filter(_world.InteractingLayers(object.GetLayer()), Triggers::Ignore);
    float clearWay = Length(stride);
    for (const Collider* part : member.colliders) {
        const auto hit = Physics::Cast(part->Shape(), stride, clearWay, filter);
        if (hit && hit->collider->IsSolid() && !hit->collider->Object().IsInside(object)) {
            clearWay = hit->distance;
        }
    }
    if (clearWay < Length(stride)) {
        member.proxy->Body().translate(ToBullet(Normalized(stride) * (clearWay + 1e-3f)));
    }
}

ContactLedger::Touches RigidbodySimulation::ReadTouches() const {
    ContactLedger::Touches touches;
    for (int i = 0; i < _solver->dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *_solver->dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& contact = manifold.getContactPoint(j);
            if (contact.getDistance() > touchDistance) {
                continue;
            }
            const Vec3 point = FromBullet(contact.getPositionWorldOnB());
            const Touch touch{
                static_cast<Proxy*>(manifold.getBody0()->getUserPointer())->PartAt(point),
                static_cast<Proxy*>(manifold.getBody1()->getUserPointer())->PartAt(point), point,
                FromBullet(contact.m_normalWorldOnB)};
            touches.emplace(ContactLedger::KeyOf(*touch.first, *touch.second), touch);
        }
    }
    return touches;
}

} // namespace korvath
