/*
 * Turns contacts with a trigger box into hits dealt in an owner's name. StartCheckHit stores the
 * attack and fits the box before enabling it; a contact then runs through OnTriggerEnter to
 * Attack, which sends the stored attack through the owner's combat manager and afterwards tells
 * the listeners. StopCheckHit disables the box and drops the attack, and without a stored attack
 * Attack does nothing.
 */
#include "combat/damage/collider_attacks.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/reflection/describe.h"
#include "units/contracts/combat_manager.h"
#include "units/stats/unit_stats.h"

namespace korvath {

void ColliderAttack::SetColliderBoxEnabled(bool isEnabled) {
    Box().SetEnabled(isEnabled);
}

void ColliderAttack::StartCheckHit(const DamageObject& obj) {
    _lastDamage = obj;
    Fit(Box(), obj.collider);
    SetColliderBoxEnabled(true);
}

void ColliderAttack::StopCheckHit() {
    SetColliderBoxEnabled(false);
    _lastDamage.reset();
}

void ColliderAttack::Attack(IUnit& unit) {
    if (const Handle<IUnit> owner = Owner(); owner && _lastDamage) {
        const UnitList hit{unit};
        owner->CombatManager().SendDamage(*_lastDamage, hit);
        _damageSending.Invoke(hit);
    }
}

void ColliderAttack::Fit(BoxCollider& box, const DamageCollider& size) const {
    box.SetSize(size.GetSize(1.0f));
    box.SetCenter(size.GetPosition({}, 1.0f, axis::Right));
}

void ColliderAttack::OnCreate() {
    Box().SetIsTrigger(true);
    // An attack may have been started before this call, so the box follows the stored attack
    // instead of being switched off.
    SetColliderBoxEnabled(_lastDamage.has_value());
}

void ColliderAttack::OnTriggerEnter(Collider& other) {
    // Solid collisions are forwarded here too, so the box's state is checked: a bump while no
    // attack is on must not hit.
    if (const Handle<IUnit> unit = other.Object().Get<IUnit>();
        unit && unit != Owner() && Box().IsEnabled()) {
        Attack(*unit);
    }
}

BoxCollider& ColliderAttack::Box() {
    return *Object().GetOrAdd<BoxCollider>();
}

void ObjectLongAttack::Attack(IUnit& unit) {
    const LastHitData& lastHit = unit.Stats().LastHit;
    // With 1.2 seconds, a unit hit 0.5 seconds ago is spared and one hit 1.3 seconds ago is hit
    // again.
    if (!lastHit.happened || Time::Now() - lastHit.time > maxTimeSinceLastHit) {
        ColliderAttack::Attack(unit);
    }
}

void BikeCollider::StartCheckHit(Handle<IUnit> unit, const DamageObject& obj) {
    _unit = unit;
    StartCheckHit(obj);
}

void BikeCollider::Fit(BoxCollider& box, const DamageCollider& size) const {
    const float scale = Object().LocalScale().x;
    // Dividing cancels the object's own scale: at scale 2, a size of 3 is set as 1.5.
    box.SetSize(size.GetSize(1.0f) / scale);
    box.SetCenter(size.GetPosition({}, 1.0f, axis::Forward) / scale);
}

KORVATH_DESCRIBE(LongAttackController) {}

KORVATH_DESCRIBE(ObjectLongAttack) {
    type.Field("maxTimeSinceLastHit", &Self::maxTimeSinceLastHit)
        .Method("InitUnit", &Self::InitUnit)
        .Method("StartCheckHit", &Self::StartCheckHit);
}

KORVATH_DESCRIBE(BikeCollider) {}

} // namespace korvath
