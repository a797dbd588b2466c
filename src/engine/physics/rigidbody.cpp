#include "engine/physics/rigidbody.h"

#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_simulation.h"
#include "engine/reflection/describe.h"

namespace korvath {

void Rigidbody::AddImpulse(Vec3 impulse) {
    if (!isKinematic && mass > 0.0f) {
        velocity += impulse / mass;
    }
}

void Rigidbody::AddForce(Vec3 force) {
    AddImpulse(force * Time::PhysicsStep);
}

void Rigidbody::AddTorque(Vec3 torque) {
    if (!isKinematic) {
        _torque += torque;
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().Simulation().Add(*this);
}

KORVATH_DESCRIBE(RigidbodyConstraints) {
    type.Field("freezePositionX", &Self::freezePositionX)
        .Field("freezePositionY", &Self::freezePositionY)
        .Field("freezePositionZ", &Self::freezePositionZ)
        .Field("freezeRotationX", &Self::freezeRotationX)
        .Field("freezeRotationY", &Self::freezeRotationY)
        .Field("freezeRotationZ", &Self::freezeRotationZ);
}

KORVATH_DESCRIBE(Rigidbody) {
    type.Field("isKinematic", &Self::isKinematic)
        .Field("useGravity", &Self::useGravity)
        .Field("mass", &Self::mass)
        .Field("drag", &Self::drag)
        .Field("angularDrag", &Self::angularDrag)
        .Field("bounciness", &Self::bounciness)
        .Field("constraints", &Self::constraints)
        .Field("velocity", &Self::velocity)
        .Field("angularVelocity", &Self::angularVelocity);
}

} // namespace korvath
