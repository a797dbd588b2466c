#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace korvath {

/// The axes of the world along or about which a body may not move.
struct RigidbodyConstraints {
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
};

/// Lets its object fall, tumble and come to rest, with the shape of the solid colliders on it and
/// below it. Placing the object by hand at any time is allowed.
class Rigidbody final : public Component {
public:
    /// A blow that changes the velocity at once. A kinematic body ignores it, as it does forces.
    void AddImpulse(Vec3 impulse);
    /// These two act for the length of one physics step.
    void AddForce(Vec3 force);
    void AddTorque(Vec3 torque);

    /// A kinematic body stays where it is put, and loses its velocity in the next physics step.
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;        ///< Kilograms.
    float drag = 0.0f;        ///< The share of its speed lost in a second, 0 to 1.
    float angularDrag = 0.2f; ///< The same for its spin.
    float bounciness = 0.2f;
    RigidbodyConstraints constraints;
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f}; ///< Radians a second about the world's axes.

private:
    friend class RigidbodySimulation;

    void OnEnable() override;

    Vec3 _torque{0.0f};
};

} // namespace korvath
