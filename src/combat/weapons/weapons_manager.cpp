/*
 * Keeps a unit's weapons as a stack and moves skills, styles and attributes along as its top
 * changes. Equipping pushes a new instance made from a preset; dropping pops the top and hands its
 * effects back to the weapon beneath, or to bare hands. Trigger contacts maintain a separate list
 * of weapons within reach. Entries in these lists may be empty handles, so they are tested before
 * use.
 */
#include "combat/weapons/weapons_manager.h"

#include "combat/counter_reactions/counter_reactions.h"
#include "combat/weapons/weapon_controller.h"
#include "combat/weapons/weapon_preset.h"
#include "engine/content/object_template.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflection/describe.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/factory/unit_preset.h"
#include "units/stats/unit_stats.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

// Both applying and removing go through this mapping, so a weapon takes off the same attribute it
// put on.
UnitAttribute AttributeOf(const WeaponPreset& preset) {
    return preset.weaponType == WeaponType::Range ? attr::EquippedRangeWeapon
                                                  : attr::EquippedMeleeWeapon;
}

} // namespace

Handle<WeaponController> WeaponsManager::CurrentWeapon() const {
    return _equippedWeapons.empty() ? nullptr : _equippedWeapons.back();
}

Handle<WeaponController> WeaponsManager::LastDroppedWeapon() const {
    return _lastDroppedWeapons.empty() ? nullptr : _lastDroppedWeapons.back();
}

void WeaponsManager::CleanDroppedWeapon() {
    for (const Handle<WeaponController>& weapon : _lastDroppedWeapons) {
        if (weapon) {
            weapon->Object().Destroy();
        }
    }
}

// The previous weapon stays on the stack beneath the new one and loses only its skills. A preset
// that yields no weapon still adds its skills, with the hands as the animation type, but causes no
// replacement event.
void WeaponsManager::EquipWeapon(const AssetRef<WeaponPreset>& preset) {
    IUnit& unit = Unit();
    if (!preset || !unit.HasAnimator()) {
        return;
    }
    unit.Attributes().TryApply(attr::EquippedWeapon);
    // Taken before the push, after which CurrentWeapon would be the new weapon.
    const Handle<WeaponController> previous = CurrentWeapon();
    const Handle<WeaponController> weapon =
        preset->CreateInHand(unit.Animator(), Object().LocalScale().y);
    if (weapon) {
        weapon->Object().SetLayer(UnitUtils::WeaponLayer());
        // Set before the weapon joins the stack, because the other methods here read the preset of
        // a stacked weapon without testing it.
        weapon->SetPreset(preset);
        _equippedWeapons.push_back(weapon);
        InitNewWeaponAnimationSettings(*preset, true);
    } else {
        unit.Animator().SetWeaponType(WeaponEquipType::Hands, true);
    }
    if (previous) {
        // Old skills go before new ones come, so a skill that both presets list ends up present.
        RemoveWeaponSkills(*previous->Preset());
    }
    AddWeaponSkills(*preset);
    if (weapon) {
        ApplyWeaponAttributes(*preset);
        _replaceWeapon.Invoke(weapon, previous);
    }
}

// With a sword below a bow on the stack, asking for the bow adds its skills and attributes again,
// asking for the sword does nothing, and asking for an axe equips it.
void WeaponsManager::EquipPresetWeapon(const AssetRef<WeaponPreset>& preset) {
    const auto held = std::ranges::find_if(_equippedWeapons, [&](Handle<WeaponController> weapon) {
        return weapon && weapon->Preset() == preset;
    });
    if (held == _equippedWeapons.end()) {
        EquipWeapon(preset);
    } else if (*held == CurrentWeapon()) {
        AddWeaponSkills(*preset);
        ApplyWeaponAttributes(*preset);
    }
}

// The weapon picked up is not itself put in the hand: a new one is made from its preset and the
// old object is destroyed.
void WeaponsManager::EquipWeapon(Handle<WeaponController> weapon) {
    if (!weapon) {
        return;
    }
    std::erase(_lastDroppedWeapons, weapon);
    EquipWeapon(weapon->Preset());
    // Destroyed only after equipping, since the preset is passed by reference out of this very
    // weapon.
    weapon->Object().Destroy();
    ForgetWeaponAround(weapon);
}

// The force matters only when the weapon is kept. The result is empty if the weapon was destroyed
// or there was none.
Handle<WeaponController> WeaponsManager::DropCurrentWeapon(bool destroy, Vec3 force,
                                                           bool startTriggers) {
    const Handle<WeaponController> weapon = CurrentWeapon();
    if (IsEquipped()) {
        // An empty handle on top is popped as well, so a weapon that has vanished does not block
        // the ones beneath it.
        _equippedWeapons.pop_back();
    }
    if (!weapon) {
        return {};
    }
    const WeaponPreset& preset = *weapon->Preset();
    // Both attributes come off even if another weapon remains; ApplyWeaponAttributes puts back
    // what that one needs.
    Unit().Attributes().TryRemove(AttributeOf(preset));
    Unit().Attributes().TryRemove(attr::EquippedWeapon);
    // Hands first, because the settings of a remaining weapon may then replace them with its own
    // type.
    Unit().Animator().SetWeaponType(WeaponEquipType::Hands, startTriggers);
    if (preset.UseWeaponSettings) {
        InitCurrentWeaponSettings();
    }
    // Removed first, so that a skill which both weapons give stays.
    RemoveWeaponSkills(preset);
    if (const Handle<WeaponController> remaining = CurrentWeapon()) {
        AddWeaponSkills(*remaining->Preset());
        ApplyWeaponAttributes(*remaining->Preset());
    }
    // Listeners are told while the weapon still exists and is still in the hand.
    _dropped.Invoke(weapon);

    if (destroy) {
        weapon->Object().Destroy();
        return {};
    }
    weapon->Object().SetLayer(UnitUtils::DefaultLayer());
    // Must come before the impulse, as a kinematic body does not respond to one.
    weapon->SetIsEquipped(false);
    if (const Handle<Rigidbody> body = weapon->Rigidbody()) {
        body->AddImpulse(force);
    }
    _lastDroppedWeapons.push_back(weapon);
    return weapon;
}

Handle<SceneObject> WeaponsManager::InstanceEmptyPrefabInHand(Handle<SceneObject> parent,
                                                              const TemplateRef& prop) {
    return prop ? prop->Instantiate({.parent = parent}) : nullptr;
}

void WeaponsManager::DestroyObject(Handle<SceneObject> object) {
    if (object) {
        object->Destroy();
    }
}

void WeaponsManager::SetWeaponsVisibility(bool state) {
    for (const Handle<WeaponController>& weapon : _equippedWeapons) {
        if (weapon) {
            weapon->Object().SetActive(state);
        }
    }
}

void WeaponsManager::OnTriggerEnter(Collider& other) {
    if (const Handle<WeaponController> weapon = other.Object().Get<WeaponController>()) {
        // Forgetting it first keeps each weapon listed once, however many contacts it makes, and
        // moves the latest arrival to the end.
        ForgetWeaponAround(weapon);
        _weaponsAround.push_back(weapon);
    }
}

void WeaponsManager::OnTriggerExit(Collider& other) {
    // For something that is no weapon the handle is empty, and the call merely clears out empty
    // entries.
    ForgetWeaponAround(other.Object().Get<WeaponController>());
}

// Without a weapon the unit's own styles return. A unit without a preset keeps the styles it has.
void WeaponsManager::InitCurrentWeaponSettings() {
    if (const Handle<WeaponController> weapon = CurrentWeapon()) {
        InitNewWeaponAnimationSettings(*weapon->Preset(), false);
    } else if (const UnitPreset* preset = Unit().Stats().Preset()) {
        Unit().Animator().SetStyles(preset->idleStyle, preset->idleSpecial, preset->moveStyle,
                                    true);
    }
}

void WeaponsManager::InitNewWeaponAnimationSettings(const WeaponPreset& preset,
                                                    bool startTriggers) {
    const Handle<IActiveSkill> skill = Unit().CombatManager().ActiveSkills().ActiveSkill();
    // A running skill of another family keeps the styles it started with.
    if (!preset.UseWeaponSettings || (skill && skill->Family() != "Interaction")) {
        return;
    }
    const WeaponUnitSettings& settings = preset.settingsForUnit;
    Unit().Animator().SetStyles(settings.IdleDefault, settings.IdleSpecial, settings.MoveStyle,
                                startTriggers);
    Unit().Animator().SetWeaponType(preset.equipType, startTriggers);
}

void WeaponsManager::AddWeaponSkills(const WeaponPreset& preset) {
    if (!preset.UseWeaponSettings) {
        return;
    }
    ICombatManager& combat = Unit().CombatManager();
    for (const ActiveSkillContainer& skill : preset.settingsForUnit.ActiveSkillContainers) {
        combat.SkillTaskManager().AddSkill(skill.skillModel.Get());
    }
    for (const AssetRef<PassiveSkillModel>& passive : preset.settingsForUnit.PassiveSkills) {
        combat.PassiveSkills().Add(passive.Get());
    }
    combat.CounterReactions().AddAll(preset.settingsForUnit.counterReactions);
}

// Must mirror AddWeaponSkills list for list; anything added there but not removed here would
// outlast the weapon.
void WeaponsManager::RemoveWeaponSkills(const WeaponPreset& preset) {
    if (!preset.UseWeaponSettings) {
        return;
    }
    ICombatManager& combat = Unit().CombatManager();
    for (const ActiveSkillContainer& skill : preset.settingsForUnit.ActiveSkillContainers) {
        combat.SkillTaskManager().RemoveSkill(skill.skillModel.Get());
    }
    for (const AssetRef<PassiveSkillModel>& passive : preset.settingsForUnit.PassiveSkills) {
        combat.PassiveSkills().Remove(passive.Get());
    }
    combat.CounterReactions().RemoveAll(preset.settingsForUnit.counterReactions);
}

void WeaponsManager::ApplyWeaponAttributes(const WeaponPreset& preset) {
    Unit().Attributes().TryApply(AttributeOf(preset));
    Unit().Attributes().TryApply(attr::EquippedWeapon);
}

void WeaponsManager::ForgetWeaponAround(Handle<WeaponController> weapon) {
    std::erase_if(_weaponsAround, [weapon](Handle<WeaponController> listed) {
        return !listed || listed == weapon;
    });
}

KORVATH_DESCRIBE(WeaponsManager) {}

} // namespace korvath
