/*
 * Switches a weapon between held and free, and turns a shot into a projectile with its flash and
 * sound. A gun's Shoot bends the barrel direction with GetSpread and passes it to ShootFrom, which
 * spawns the projectile and then calls ShootEffects. The preset must be set and the feedback
 * injected before the first shot, because the effects read both.
 */
#include "combat/weapons/weapon_controller.h"

#include "combat/projectiles/projectile.h"
#include "combat/weapons/weapon_laser.h"
#include "combat/weapons/weapon_preset.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflection/describe.h"
#include "units/contracts/unit_presentation.h"

namespace korvath {

void WeaponController::SetPreset(AssetRef<WeaponPreset> preset) {
    _preset = std::move(preset);
    if (_laser) {
        _laser->maxDistance = _preset->laserMaxDistance;
    }
}

// Freeing detaches the weapon before its body gets gravity back and its colliders come on. While
// held it is kinematic with both colliders off. Equipping sets no parent;
// WeaponPreset::CreateInHand has done that before it calls this.
void WeaponController::SetIsEquipped(bool equipped) {
    _isEquipped = equipped;
    if (!equipped) {
        Object().SetParent({});
        SetEnableLaser(false);
    }
    if (const auto body = Rigidbody()) {
        body->isKinematic = equipped;
        body->useGravity = !equipped;
    }
    for (const Handle<Collider>& collider : {BodyCollider(), DetectTrigger()}) {
        if (collider) {
            collider->SetEnabled(!equipped);
        }
    }
}

bool WeaponController::EnableLaser() const {
    return _laser && _laser->IsLit();
}

void WeaponController::SetEnableLaser(bool enable) {
    if (_laser) {
        _laser->SetLit(enable);
    }
}

Handle<Rigidbody> WeaponController::Rigidbody() const {
    // The type is qualified because the method's own name hides it inside the class.
    return Object().Get<korvath::Rigidbody>();
}

Handle<Collider> WeaponController::BodyCollider() const {
    return _bodyCollider ? _bodyCollider : Handle<Collider>(Object().Get<BoxCollider>());
}

Handle<Collider> WeaponController::DetectTrigger() const {
    return _detectTrigger ? _detectTrigger : Handle<Collider>(Object().Get<SphereCollider>());
}

// When no projectile is spawned, the movement is not handed on and dies with the parameter, and
// neither flash nor sound is made.
Handle<Projectile> WeaponController::ShootFrom(const std::string& type, const DamageObject& dmg,
                                               std::unique_ptr<IProjectileMovement> movement,
                                               Vec3 from, Quat rotation) {
    const Handle<Projectile> projectile = Projectile::Spawn(type, dmg);
    if (projectile) {
        projectile->SetMovement(std::move(movement)).StartMovement(from, rotation, true);
        ShootEffects();
    }
    return projectile;
}

void WeaponController::ShootEffects() {
    const SceneObject& muzzle = _muzzleFlashPosition ? *_muzzleFlashPosition : Object();
    // A missing flash skips only the flash; the sound still plays.
    if (const auto flash = PoolsManager::Instance()->RetrieveElement<ProgressivePoolObject>(
            _preset->MuzzleFlashName)) {
        flash->Object().SetPositionAndRotation(muzzle.Position(), muzzle.Rotation());
    }
    _feedback->PlaySound(_preset->ShootSound.Key, muzzle.Position());
}

void WeaponController::OnCollisionEnter(const Collision& collision) {
    _collisionInvoked.Invoke(collision.collider.Object());
}

// Can be called again and again while aiming, since the laser ignores a request for the state it
// is already in.
void GunWeapon::Aim(Vec3 target) {
    SetEnableLaser(true);
    if (EnableLookAt) {
        Object().LookAt(target);
    }
}

Handle<Projectile> GunWeapon::Shoot(const std::string& type, const DamageObject& dmg,
                                    std::unique_ptr<IProjectileMovement> movement,
                                    float spreadRadius, float distance) {
    const Vec3 direction =
        GunUtility::GetSpread(ProjectilePosition->Forward(), spreadRadius, distance);
    return ShootFrom(type, dmg, std::move(movement), ProjectilePosition->Position(),
                     LookRotation(direction));
}

Handle<Projectile> MeleeWeapon::Shoot(const std::string&, const DamageObject&,
                                      std::unique_ptr<IProjectileMovement>, float, float) {
    return {};
}

// The offset is drawn from a square across the line of aim, then turned into the aim's own frame.
// For a unit direction, a radius of 1 at distance 10 puts each axis off by at most 1 in 10, about
// 5.7 degrees. A distance of zero or less counts as 1, so the aim does not shrink to a zero
// vector.
Vec3 GunUtility::GetSpread(Vec3 spawnDirection, float spreadRadius, float distance) {
    const float sideways = Random::Shared().Range(-spreadRadius, spreadRadius);
    const float upward = Random::Shared().Range(-spreadRadius, spreadRadius);
    const Vec3 aim = spawnDirection * (distance > 0.0f ? distance : 1.0f);
    return Normalized(aim + LookRotation(aim) * Vec3(sideways, upward, 0.0f));
}

KORVATH_DESCRIBE(WeaponController) {
    type.Field("rightArm", &Self::_rightArm)
        .Field("leftArm", &Self::_leftArm)
        .Field("bodyCollider", &Self::_bodyCollider)
        .Field("detectTrigger", &Self::_detectTrigger)
        .Field("laser", &Self::_laser)
        .Field("muzzleFlashPosition", &Self::_muzzleFlashPosition)
        .Field("preset", &Self::_preset)
        .Inject(&Self::Construct);
}

KORVATH_DESCRIBE(GunWeapon) {
    type.Field("ProjectilePosition", &Self::ProjectilePosition)
        .Field("EnableLookAt", &Self::EnableLookAt);
}

KORVATH_DESCRIBE(MeleeWeapon) {}

} // namespace korvath
