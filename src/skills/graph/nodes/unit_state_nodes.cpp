/*
 * Changes a unit's attributes, gravity, trigger state, attack power and weapon. Each node passes
 * its variables on to one part of the unit in OnEnter and keeps no record of the state before.
 * Nothing here is put back when the node or the skill ends, so a graph that needs the old state
 * has to run a node that sets it again.
 */
#include "engine/reflection/describe.h"
#include "skills/graph/task_node.h"
#include "units/body/unit_body.h"
#include "units/contracts/weapons_manager.h"
#include "units/unit_state/unit_state.h"

namespace korvath {

// Nodes that change what a unit is or holds. The interrupt branch must undo what they did.

/// With `trySet`, a count is added only to an absent attribute.
struct SetUnitAttributeTaskNode final : TwoSideSkillNode {
    SetUnitAttributeTaskNode() : TwoSideSkillNode("Set Attribute") {}

    void OnEnter() override {
        IUnitAttributesState& attributes = unit->Attributes();
        const UnitAttribute attribute = attributeSharedVariable.Get();
        // Without `trySet` every run counts, so an attribute applied twice takes two removals.
        // With it, an attribute that is already present gains no count, and a plain Remove
        // afterwards would take away a count that belongs to something else.
        if (addAttribute) {
            trySet ? attributes.TryApply(attribute) : attributes.Apply(attribute);
        } else {
            trySet ? attributes.TryRemove(attribute) : attributes.Remove(attribute);
        }
    }

    UnitSharedVariable unit;
    UnitAttributeSharedVariable attributeSharedVariable;
    // Left at its default, the node removes the attribute.
    bool addAttribute = false;
    bool trySet = false;
};

KORVATH_DESCRIBE(SetUnitAttributeTaskNode) {
    type.Field("unit", &Self::unit)
        .Field("attributeSharedVariable", &Self::attributeSharedVariable)
        .Field("addAttribute", &Self::addAttribute)
        .Field("trySet", &Self::trySet);
}

struct SetUnitGravityTaskNode final : TwoSideSkillNode {
    // Set outright, not counted like an attribute, so the last node to run decides for all.
    void OnEnter() override { unit->Body().SetGravity(isEnable.Get()); }

    UnitSharedVariable unit;
    BoolSharedVariable isEnable;
};

KORVATH_DESCRIBE(SetUnitGravityTaskNode) {
    type.Field("unit", &Self::unit).Field("isEnable", &Self::isEnable);
}

struct SetUnitIsTriggerTaskNode final : TwoSideSkillNode {
    void OnEnter() override { unit->Body().SetIsTrigger(isTrigger.Get()); }

    UnitSharedVariable unit;
    BoolSharedVariable isTrigger;
};

KORVATH_DESCRIBE(SetUnitIsTriggerTaskNode) {
    type.Field("unit", &Self::unit).Field("isTrigger", &Self::isTrigger);
}

struct SpendAttackPowerTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        // The graph holds a whole number, the state takes a float. The amount is not compared here
        // with what the unit has left.
        unit->State().SpendAttackPower(static_cast<float>(attackPower.Get()));
    }

    UnitSharedVariable unit;
    IntSharedVariable attackPower;
};

KORVATH_DESCRIBE(SpendAttackPowerTaskNode) {
    type.Field("unit", &Self::unit).Field("attackPower", &Self::attackPower);
}

struct DropWeaponTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        unit->Weapons().DropCurrentWeapon(destroy.Get(), dropDirection.Get(), true);
    }

    BoolSharedVariable destroy;
    Vector3SharedVariable dropDirection;
    UnitSharedVariable unit;
};

KORVATH_DESCRIBE(DropWeaponTaskNode) {
    type.Field("destroy", &Self::destroy)
        .Field("dropDirection", &Self::dropDirection)
        .Field("unit", &Self::unit);
}

struct EquipWeaponTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        unit->Weapons().EquipWeapon(weaponToEquip.Get());
        // Read back after the change, since before it this would still be the former weapon. The
        // input is a preset asset, while the output is a handle to the weapon the unit now holds.
        equipedWeapon.Set(unit->Weapons().CurrentWeapon());
    }

    UnitSharedVariable unit;
    WeaponPresetSharedVariable weaponToEquip;
    WeaponSharedVariable equipedWeapon;
};

KORVATH_DESCRIBE(EquipWeaponTaskNode) {
    type.Field("unit", &Self::unit)
        .Field("weaponToEquip", &Self::weaponToEquip)
        .Field("equipedWeapon", &Self::equipedWeapon);
}

} // namespace korvath
