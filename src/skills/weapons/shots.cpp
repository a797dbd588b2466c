/*
 * Builds the flight of a skill's shots and lends a unit a weapon, taking it back only if that same
 * weapon is still in hand.
 */
#include "skills/weapons/shots.h"

#include "units/contracts/weapons_manager.h"

namespace korvath {

std::unique_ptr<IProjectileMovement>
HomingFlight(float speed, float turnSpeed, Handle<SceneObject> aim, Handle<IUnit> onlyTarget) {
    return std::make_unique<ForwardProjectileMovement>(
        ProjectileMovementConfig{
            .speed = speed, .turnToTargetSpeed = turnSpeed, .target = onlyTarget},
        std::make_shared<TransformProjectileTarget>(aim));
}

void BorrowedWeapon::Equip(const AssetRef<WeaponPreset>& preset) {
    IWeaponsManager& weapons = _unit.Weapons();
    const Handle<WeaponController> held = weapons.CurrentWeapon();
    if (!preset || (held && held->Preset() == preset)) {
        return;
    }
    weapons.EquipWeapon(preset);
    // If the hand still holds the old weapon, this call lent nothing and `_weapon` stays as it
    // was.
    if (weapons.CurrentWeapon() != held) {
        _weapon = weapons.CurrentWeapon();
    }
}

void BorrowedWeapon::Remove(bool startTriggers) {
    // Cleared before the check, so a second call finds nothing to drop.
    const Handle<WeaponController> weapon = std::exchange(_weapon, {});
    if (weapon && weapon == _unit.Weapons().CurrentWeapon()) {
        _unit.Weapons().DropCurrentWeapon(true, {}, startTriggers);
    }
}

} // namespace korvath
