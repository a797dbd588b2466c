#include "engine/physics/rigidbody.h"

#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_simulation.h"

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

} // namespace korvath
