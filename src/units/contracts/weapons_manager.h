#pragma once

#include "engine/content/asset_ref.h"
#include "engine/core/event.h"
#include "engine/scene/scene_object.h"

#include <vector>

namespace korvath {

class WeaponController;
struct WeaponPreset;

/// The weapons that a unit holds, as a stack, and those that lie within its reach.
class IWeaponsManager : public virtual Tracked {
public:
    /// The new weapon, and the one that was current before.
    virtual const Event<Handle<WeaponController>, Handle<WeaponController>>&
    ReplaceWeapon() const = 0;
    virtual const Event<Handle<WeaponController>>& Dropped() const = 0;
    virtual Handle<WeaponController> CurrentWeapon() const = 0;
    virtual Handle<WeaponController> LastDroppedWeapon() const = 0;
    virtual const std::vector<Handle<WeaponController>>& WeaponsAround() const = 0;
    virtual bool IsEquipped() const = 0;
    /// Destroys the weapons that this unit has dropped.
    virtual void CleanDroppedWeapon() = 0;
    /// Makes a new weapon in the hand.
    virtual void EquipWeapon(const AssetRef<WeaponPreset>& preset) = 0;
    /// The same for a weapon of the unit's own kit. When it is already held, only gives its skills
    /// to the unit's current skill managers.
    virtual void EquipPresetWeapon(const AssetRef<WeaponPreset>& preset) = 0;
    /// Picks up a free weapon.
    virtual void EquipWeapon(Handle<WeaponController> weapon) = 0;
    /// Empty when nothing was held or the weapon was destroyed.
    virtual Handle<WeaponController> DropCurrentWeapon(bool destroy, Vec3 force,
                                                       bool startTriggers) = 0;
    /// Shows a prop in the hand, with its template's local transform.
    virtual Handle<SceneObject> InstanceEmptyPrefabInHand(Handle<SceneObject> parent,
                                                          const TemplateRef& prop) = 0;
    virtual void DestroyObject(Handle<SceneObject> object) = 0;
    virtual void SetWeaponsVisibility(bool state) = 0;
};

} // namespace korvath
