#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

/// A component hears of its object's contacts by deriving from these. It is told while its object
/// is active, even when the component itself is disabled.
namespace korvath {

class Collider;

/// Told in the physics step, on the objects of both colliders, when one of the two is a trigger and
/// their layers interact. A volume that is enabled around something counts as entered, and one
/// that is disabled as left. No exit is reported for a collider that has been destroyed.
class ITriggerListener : public virtual Tracked {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

struct Collision {
    Collider& collider; ///< The other party.
    Vec3 point{0.0f};
    Vec3 normal{0.0f}; ///< Points out of the other party.
};

/// Told in the physics step, on both sides, when a free rigid body touches or leaves a solid.
class ICollisionListener : public virtual Tracked {
public:
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

/// Told at the end of a character controller's `Move`, once for each collider that it ran into.
class IControllerHitListener : public virtual Tracked {
public:
    virtual void OnControllerColliderHit(const Collision& hit) = 0;
};

} // namespace korvath
