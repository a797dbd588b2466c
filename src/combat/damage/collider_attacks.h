#pragma once

#include "engine/physics/contact_listeners.h"
#include "units/contracts/damage_object.h"
#include "units/unit.h"

#include <optional>

namespace korvath {

// Attacks that last a while and hit whatever enters a box: a charge, a thrown shield, a bike.

class BoxCollider;

class ILongAttack : public virtual Tracked {
public:
    /// The units just hit.
    virtual const Event<const UnitList&>& DamageSending() const = 0;
    virtual void SetColliderBoxEnabled(bool isEnabled) = 0;
    /// Sizes the box from the attack's and switches it on, replacing any attack under way.
    virtual void StartCheckHit(const DamageObject& obj) = 0;
    virtual void StopCheckHit() = 0;
    /// Hits a unit that the caller has found.
    virtual void Attack(IUnit& unit) = 0;
};

/// A trigger box on its own object that deals an attack in its owner's name.
class ColliderAttack : public Component,
                       public ILongAttack,
                       public ITriggerListener,
                       public ICollisionListener {
public:
    const Event<const UnitList&>& DamageSending() const final { return _damageSending; }
    void SetColliderBoxEnabled(bool isEnabled) final;
    void StartCheckHit(const DamageObject& obj) final;
    void StopCheckHit() final;
    void Attack(IUnit& unit) override;

protected:
    virtual Handle<IUnit> Owner() const = 0;
    /// By default the forward offset runs along the object's x axis, so turn the object to suit.
    virtual void Fit(BoxCollider& box, const DamageCollider& size) const;

private:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override {
        OnTriggerEnter(collision.collider);
    }
    BoxCollider& Box();

    std::optional<DamageObject> _lastDamage;
    Event<const UnitList&> _damageSending;
};

/// On a child of a unit. Every new contact is a new hit.
class AbstractLongAttack : public ColliderAttack {
    Handle<IUnit> Owner() const override { return Object().GetInParent<IUnit>(); }
};

class LongAttackController final : public AbstractLongAttack {};

/// On a free object. It spares a unit that anything has hit lately.
class ObjectLongAttack final : public ColliderAttack {
public:
    void InitUnit(Handle<IUnit> unit) { _unit = unit; }
    void Attack(IUnit& unit) override;

    float maxTimeSinceLastHit = 1.2f; ///< Seconds.

private:
    Handle<IUnit> Owner() const override { return _unit; }
    /// Only what passes through its box counts; a body it bumps into is not hit.
    void OnCollisionEnter(const Collision&) override {}

    Handle<IUnit> _unit;
};

/// On a vehicle. The box keeps its size in the world however the vehicle is scaled.
class BikeCollider final : public ColliderAttack {
public:
    using ColliderAttack::StartCheckHit;
    void StartCheckHit(Handle<IUnit> unit, const DamageObject& obj);

private:
    Handle<IUnit> Owner() const override { return _unit; }
    void Fit(BoxCollider& box, const DamageCollider& size) const override;

    Handle<IUnit> _unit;
};

} // namespace korvath
