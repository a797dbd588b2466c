#pragma once

#include "engine/core/event.h"
#include "engine/physics/contact_listeners.h"
#include "engine/reflection/reflected.h"
#include "units/unit.h"

namespace korvath {

class CharacterController;

struct CharacterControllerConfig {
    Vec3 center{0.0f, 0.9f, 0.0f};
    float radius = 0.4f;
    float height = 1.8f;
};

/// A unit's physical presence. Movement states, skills and reactions move a unit only through this.
/// The velocity and the gravity switch are the body's own, not the physics world's.
class IUnitBody : public virtual Tracked {
public:
    virtual const Event<IUnit&>& OnUnitDestroyed() const = 0;
    // Each of these carries the other object.
    virtual const Event<SceneObject&>& TriggerInvoked() const = 0;
    virtual const Event<SceneObject&>& CollisionEnterInvoked() const = 0;
    virtual const Event<SceneObject&>& CollisionExitInvoked() const = 0;

    virtual SceneObject& Transform() const = 0;
    virtual Vec3 Forward() const = 0;
    virtual void SetForward(Vec3 forward) = 0;
    virtual Vec3 ColliderCenter() const = 0;
    virtual Vec3 Position() const = 0;
    virtual korvath::CharacterController& CharacterController() const = 0;
    /// While set, others pass through this body.
    virtual bool IsTrigger() const = 0;
    virtual void SetIsTrigger(bool isTrigger) = 0;
    virtual float Radius() const = 0;
    virtual float Height() const = 0;
    virtual Vec3 Velocity() const = 0;
    virtual void SetVelocity(Vec3 velocity) = 0;
    /// 0 while gravity is off.
    virtual float CalculatedMaxFallSpeed() const = 0;
    virtual bool Gravity() const = 0;
    virtual void SetGravity(bool gravity) = 0;
    virtual void SetColliderSize(const CharacterControllerConfig& cfg) = 0;

    /// These two multiply `deltaTime` by the time scale once more.
    virtual void ApplyVelocity(float deltaTime) = 0;
    virtual void ApplyGravity(float deltaTime) = 0;
    /// Goes the whole way, as far as it is free.
    virtual void ForceMoveTo(Vec3 position) = 0;
    /// Covers only the frame time's fraction of the way.
    virtual void MoveTo(Vec3 newPosition) = 0;
    virtual void Move(Vec3 offset) = 0;
    /// Moves nothing: the body already follows the model through the late root-motion transfer.
    void MoveBodyToAnimator() {}
    /// Puts the model back on the body.
    virtual void MoveAnimatorToBody() = 0;
    /// Destroys the whole unit.
    virtual void Destroy() = 0;
};

class UnitBody final : public UnitComponent,
                       public IUnitBody,
                       public ITriggerListener,
                       public ICollisionListener,
                       public IControllerHitListener {
public:
    const Event<IUnit&>& OnUnitDestroyed() const override { return _onUnitDestroyed; }
    const Event<SceneObject&>& TriggerInvoked() const override { return _triggerInvoked; }
    const Event<SceneObject&>& CollisionEnterInvoked() const override {
        return _collisionEnterInvoked;
    }
    const Event<SceneObject&>& CollisionExitInvoked() const override {
        return _collisionExitInvoked;
    }

    SceneObject& Transform() const override { return Object(); }
    Vec3 Forward() const override { return Object().Forward(); }
    void SetForward(Vec3 forward) override { Object().SetForward(forward); }
    Vec3 ColliderCenter() const override;
    Vec3 Position() const override { return Object().Position(); }
    korvath::CharacterController& CharacterController() const override;
    bool IsTrigger() const override;
    void SetIsTrigger(bool isTrigger) override;
    float Radius() const override;
    float Height() const override;
    Vec3 Velocity() const override { return _velocity; }
    void SetVelocity(Vec3 velocity) override { _velocity = velocity; }
    float CalculatedMaxFallSpeed() const override;
    bool Gravity() const override { return _gravity; }
    void SetGravity(bool gravity) override { _gravity = gravity; }
    void SetColliderSize(const CharacterControllerConfig& cfg) override;

    void ApplyVelocity(float deltaTime) override;
    void ApplyGravity(float deltaTime) override;
    void ForceMoveTo(Vec3 position) override;
    void MoveTo(Vec3 newPosition) override;
    void Move(Vec3 offset) override;
    void MoveAnimatorToBody() override;
    void Destroy() override { Object().Destroy(); }

private:
    KORVATH_REFLECTED;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnControllerColliderHit(const Collision& hit) override;

    void RecalculateState();
    Routine SetGrounded();

    CharacterControllerConfig _baseCollider;
    CharacterControllerConfig _climbCollider;
    bool _enableOverlapRecovery = true;
    mutable Handle<korvath::CharacterController> _characterController;
    Event<IUnit&> _onUnitDestroyed;
    Event<SceneObject&> _triggerInvoked;
    Event<SceneObject&> _collisionEnterInvoked;
    Event<SceneObject&> _collisionExitInvoked;
    Vec3 _velocity;
    bool _gravity = true;
};

} // namespace korvath
