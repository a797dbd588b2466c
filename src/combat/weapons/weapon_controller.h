#pragma once

#include "engine/content/asset_ref.h"
#include "engine/core/event.h"
#include "engine/physics/contact_listeners.h"
#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"

#include <memory>

namespace korvath {

class IProjectileMovement;
class IUnitFeedback;
class Projectile;
class Rigidbody;
class WeaponLaser;
struct DamageObject;
struct WeaponPreset;

/// A weapon in the scene: held, and then inert, or free, and then a body that can be picked up.
class WeaponController : public Component, public ICollisionListener {
public:
    void Construct(IUnitFeedback& feedback) { _feedback = &feedback; }

    const AssetRef<WeaponPreset>& Preset() const { return _preset; }
    void SetPreset(AssetRef<WeaponPreset> preset);
    bool IsEquipped() const { return _isEquipped; }
    /// Freeing it also takes it out of the hand.
    void SetIsEquipped(bool equipped);
    bool EnableLaser() const;
    void SetEnableLaser(bool enable);
    Handle<korvath::Rigidbody> Rigidbody() const;
    Handle<Collider> BodyCollider() const;
    Handle<Collider> DetectTrigger() const;
    Handle<SceneObject> MuzzleFlash() const { return _muzzleFlashPosition; }
    /// What the free weapon has struck.
    const Event<SceneObject&>& CollisionInvoked() const { return _collisionInvoked; }

    virtual void Aim(Vec3 /*target*/) {}
    virtual void StopAim() {}
    /// Fires along the barrel, off by up to `spreadRadius` at `distance`. `type` is the pool's key.
    /// Empty when nothing was fired.
    virtual Handle<Projectile> Shoot(const std::string& type, const DamageObject& dmg,
                                     std::unique_ptr<IProjectileMovement> movement,
                                     float spreadRadius, float distance) = 0;
    Handle<Projectile> ShootFrom(const std::string& type, const DamageObject& dmg,
                                 std::unique_ptr<IProjectileMovement> movement, Vec3 from,
                                 Quat rotation);
    /// The flash and the sound.
    void ShootEffects();

private:
    KORVATH_REFLECTED;

    void OnCollisionEnter(const Collision& collision) override;

    // Where the hands go, for artists.
    Handle<SceneObject> _rightArm;
    Handle<SceneObject> _leftArm;
    Handle<Collider> _bodyCollider;  ///< By default the object's box.
    Handle<Collider> _detectTrigger; ///< By default the object's sphere.
    Handle<WeaponLaser> _laser;
    Handle<SceneObject> _muzzleFlashPosition;
    AssetRef<WeaponPreset> _preset;
    Event<SceneObject&> _collisionInvoked;
    IUnitFeedback* _feedback = nullptr;
    bool _isEquipped = false;
};

class GunWeapon final : public WeaponController {
public:
    void Aim(Vec3 target) override;
    void StopAim() override { SetEnableLaser(false); }
    Handle<Projectile> Shoot(const std::string& type, const DamageObject& dmg,
                             std::unique_ptr<IProjectileMovement> movement, float spreadRadius,
                             float distance) override;

    Handle<SceneObject> ProjectilePosition; ///< Its forward axis is the barrel.
    bool EnableLookAt = true;
};

/// It only changes its holder's animations and skills.
class MeleeWeapon final : public WeaponController {
public:
    Handle<Projectile> Shoot(const std::string&, const DamageObject&,
                             std::unique_ptr<IProjectileMovement>, float, float) override;
};

namespace GunUtility {
/// A direction that misses by up to `spreadRadius`, sideways and up, at `distance`.
Vec3 GetSpread(Vec3 spawnDirection, float spreadRadius, float distance);
} // namespace GunUtility

} // namespace korvath
