#pragma once

#include "combat/projectiles/projectile_movements.h"
#include "combat/weapons/weapon_controller.h"
#include "combat/weapons/weapon_preset.h"
#include "units/unit.h"

namespace korvath {

/// A flight that turns towards `aim`, or goes straight on without one. With `onlyTarget`, the shot
/// can hit nobody else.
std::unique_ptr<IProjectileMovement>
HomingFlight(float speed, float turnSpeed, Handle<SceneObject> aim, Handle<IUnit> onlyTarget = {});

/// A weapon that a skill puts in its unit's hand for one use. It never takes away a weapon that the
/// unit brought itself.
class BorrowedWeapon {
public:
    explicit BorrowedWeapon(IUnit& unit) : _unit(unit) {}

    /// Does nothing without a preset, or when the unit holds that weapon already.
    void Equip(const AssetRef<WeaponPreset>& preset);
    void Remove(bool startTriggers);

private:
    IUnit& _unit;
    Handle<WeaponController> _weapon;
};

} // namespace korvath
