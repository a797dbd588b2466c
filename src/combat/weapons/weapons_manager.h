/*
 * Declares the component that holds a unit's weapon stack and tracks both the weapons it has
 * dropped and those lying within reach. Equipping and dropping change the stack and report through
 * two events, while the engine's callbacks restore the styles, clean up and keep the nearby list
 * current.
 */
#pragma once

#include "engine/physics/contact_listeners.h"
#include "units/contracts/weapons_manager.h"
#include "units/unit.h"

namespace korvath {

/// Only the weapon on top of the stack gives the unit its skills, styles and attributes.
class WeaponsManager final : public UnitComponent, public IWeaponsManager, public ITriggerListener {
public:
    const Event<Handle<WeaponController>, Handle<WeaponController>>&
    ReplaceWeapon() const override {
        return _replaceWeapon;
    }
    const Event<Handle<WeaponController>>& Dropped() const override { return _dropped; }
    Handle<WeaponController> CurrentWeapon() const override;
    Handle<WeaponController> LastDroppedWeapon() const override;
    const std::vector<Handle<WeaponController>>& WeaponsAround() const override {
        return _weaponsAround;
    }
    // Counts entries rather than living weapons, so it can be true while CurrentWeapon is empty.
    bool IsEquipped() const override { return !_equippedWeapons.empty(); }
    void CleanDroppedWeapon() override;
    void EquipWeapon(const AssetRef<WeaponPreset>& preset) override;
    void EquipPresetWeapon(const AssetRef<WeaponPreset>& preset) override;
    void EquipWeapon(Handle<WeaponController> weapon) override;
    Handle<WeaponController> DropCurrentWeapon(bool destroy, Vec3 force,
                                               bool startTriggers) override;
    Handle<SceneObject> InstanceEmptyPrefabInHand(Handle<SceneObject> parent,
                                                  const TemplateRef& prop) override;
    void DestroyObject(Handle<SceneObject> object) override;
    void SetWeaponsVisibility(bool state) override;

private:
    // Applies the styles of the top weapon, or the unit's own if it holds none.
    void OnEnable() override { InitCurrentWeaponSettings(); }
    // Weapons still listed as dropped go with the unit, so they do not stay behind in the scene.
    void OnDestroy() override { CleanDroppedWeapon(); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void InitCurrentWeaponSettings();
    void InitNewWeaponAnimationSettings(const WeaponPreset& preset, bool startTriggers);
    void AddWeaponSkills(const WeaponPreset& preset);
    void RemoveWeaponSkills(const WeaponPreset& preset);
    void ApplyWeaponAttributes(const WeaponPreset& preset);
    void ForgetWeaponAround(Handle<WeaponController> weapon);

    // Carries the new weapon, then the previous one, which is empty if the hands were free.
    Event<Handle<WeaponController>, Handle<WeaponController>> _replaceWeapon;
    Event<Handle<WeaponController>> _dropped;
    // The newest is at the back.
    std::vector<Handle<WeaponController>> _lastDroppedWeapons;
    // The back is the top of the stack, the weapon in use.
    std::vector<Handle<WeaponController>> _equippedWeapons;
    // Holds no duplicates, because a weapon is forgotten before it is added.
    std::vector<Handle<WeaponController>> _weaponsAround;
};

} // namespace korvath
