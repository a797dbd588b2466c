#pragma once

#include "combat/projectiles/projectile_movements.h"
#include "engine/core/owned.h"
#include "engine/physics/contact_listeners.h"
#include "units/contracts/damage_object.h"
#include "utility/pools/pools_manager.h"

#include <optional>

namespace korvath {

class EffectsPoolsManger;
class Renderer;

/// A pooled bullet, rocket or web shot, which may outlive both its shooter and its target:
///
///     Projectile::Spawn("bullet", damage)->SetMovement(std::move(flight)).StartMovement(muzzle,
///     aim, true);
///
/// Its `hideTime` is its lifetime.
class Projectile : public ProgressivePoolObject, public ITriggerListener {
public:
    /// Takes one from the pool with that key and gives it the damage. Empty when there is no such
    /// pool.
    static Handle<Projectile> Spawn(const std::string& type, const DamageObject& dmg);

    void Construct(EffectsPoolsManger& effectsPoolsManger) {
        _effectsPoolsManger = &effectsPoolsManger;
    }

    /// Dealt to those round the selected target when that is hit.
    Projectile& SetSplash(const DamageObject& splash, float splashRadius);
    /// Also lets it hit everyone again.
    Projectile& SetDamage(const DamageObject& damage);
    Projectile& SetHitConditions(bool mustHit, bool hitEnemy);
    Projectile& SetMovement(std::unique_ptr<IProjectileMovement> movement);
    Projectile& SetExplosionEffect(const std::string& tag);
    /// Without `stopOnHit` it flies on through everyone but the selected target.
    void StartMovement(Vec3 position, Quat rotation, bool stopOnHit);
    void StartMovement(Vec3 position, Vec3 direction, bool stopOnHit);
    void StartMovement();

    void StopMovement();
    void TryStopMovement();
    /// Also returns it to its pool.
    void ForceStopMovement();
    /// Hits every hittable unit in the radius, shows the effect and returns to the pool.
    void Explode(float splashRadius);

    bool HasAutoExplodeComponent() const;
    bool BlockedReceiveDamage(const Collider& collider) const;
    Handle<IUnit> GetHittableUnit(const Collider& collider) const;

    /// With stop-on-hit, the only unit that it can hit.
    Handle<IUnit> SelectedTarget;
    bool MustHit = true;
    bool MustHitEnemy = true;

protected:
    void Reset() override;

private:
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    bool MayHit(Handle<IUnit> unit, const DamageObject& damage) const;
    void Splash(Handle<IUnit> directlyHit);

    std::optional<DamageObject> _damage;
    std::string _hitEffect = "hitEffect";
    Owned<IProjectileMovement> _projectileMovement;
    EffectsPoolsManger* _effectsPoolsManger = nullptr;
    bool _stopOnHit = false;
    std::optional<DamageObject> _splash;
    float _splashRadius = 0.0f;
};

/// Makes a projectile ignore contacts and explode at, or nearest to, its target. It is added for
/// one flight, and removes itself afterwards.
class ExplodeNearTargetComponent final : public Component {
public:
    void Explode();

    float distanceToExplode = 0.0f;
    float splashRadiusExplode = 0.0f;
    std::shared_ptr<IProjectileTarget> target;
    Handle<Projectile> projectile;
    SoundKey explodeSound;
    float activateDelay = 0.0f; ///< Seconds.
    /// Otherwise it also explodes as soon as it stops getting closer.
    bool disableDistanceControlledExplosion = false;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    float _lastDistance = std::numeric_limits<float>::max();
    std::optional<Vec3> _lastPosition;
    double _enableTime = 0.0;
};

/// Marks where a projectile will land, for as long as that is in flight.
class LandingIndicator final : public ProgressivePoolObject {
public:
    void Init(Handle<Projectile> projectile, std::shared_ptr<IProjectileTarget> target);

    Handle<Renderer> shadow;

private:
    void OnUpdate() override;

    Handle<Projectile> _projectile;
    std::shared_ptr<IProjectileTarget> _projectileTarget;
};

/// Lets a unit's clips and skills take projectiles from the pools.
class UnitProjectileManager final : public UnitComponent {
public:
    Handle<Projectile> Spawn(const std::string& type, const DamageObject& dmg) {
        return Projectile::Spawn(type, dmg);
    }
};

} // namespace korvath
