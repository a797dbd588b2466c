/*
 * Flies pooled projectiles and delivers their damage. A flight is set up through the chained
 * setters and begun by StartMovement, which switches the collider on. It then ends through a
 * contact in OnTriggerEnter, or through ExplodeNearTargetComponent, which watches the distance and
 * calls Explode. Either way the damage is sent through the unit that inflicted it, and
 * ForceStopMovement returns the projectile to its pool. LandingIndicator follows the flight from
 * outside and returns itself when the projectile is no longer active.
 */
#include "combat/projectiles/projectile.h"

#include "combat/weapons/weapon_controller.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflection/describe.h"
#include "engine/render/renderer.h"
#include "presentation/audio/global_audio_player.h"
#include "presentation/effects/effects_pools_manger.h"
#include "units/contracts/combat_manager.h"
#include "units/unit_utils.h"

#include <algorithm>

namespace korvath {
namespace {

void SendFromInflictor(const DamageObject& damage, Handle<IUnit> target) {
    const Handle<IUnit> inflictor = damage.TemporaryData.Inflictor;
    // The shooter may be gone before the projectile lands, and then nothing is dealt. It is never
    // hit by its own damage.
    if (inflictor && inflictor != target) {
        inflictor->CombatManager().SendDamage(damage, {target});
    }
}

} // namespace

Handle<Projectile> Projectile::Spawn(const std::string& type, const DamageObject& dmg) {
    const Handle<Projectile> projectile =
        PoolsManager::Instance()->RetrieveElement<Projectile>(type);
    if (projectile) {
        projectile->SetDamage(dmg);
    }
    return projectile;
}

// Reset clears both values, so a splash has to be set again for each flight.
Projectile& Projectile::SetSplash(const DamageObject& splash, float splashRadius) {
    _splash = splash;
    _splashRadius = splashRadius;
    return *this;
}

Projectile& Projectile::SetDamage(const DamageObject& damage) {
    _damage = damage;
    // Sets both hit conditions to true, so a call to SetHitConditions with other values must come
    // after SetDamage.
    return SetExplosionEffect(damage.effects.effect.tag).SetHitConditions(true, true);
}

Projectile& Projectile::SetHitConditions(bool mustHit, bool hitEnemy) {
    MustHit = mustHit;
    MustHitEnemy = hitEnemy;
    return *this;
}

Projectile& Projectile::SetMovement(std::unique_ptr<IProjectileMovement> movement) {
    // Cleared before the movement is attached, so a target that SetProjectile selects is kept,
    // while one selected before this call is lost.
    SelectedTarget = {};
    _projectileMovement = std::move(movement);
    if (_projectileMovement) {
        _projectileMovement->SetProjectile(*this);
    }
    return *this;
}

Projectile& Projectile::SetExplosionEffect(const std::string& tag) {
    if (!tag.empty()) {
        _hitEffect = tag;
    }
    return *this;
}

void Projectile::StartMovement(Vec3 position, Quat rotation, bool stopOnHit) {
    _stopOnHit = stopOnHit;
    // The projectile is placed before its collider is enabled, so it makes no contacts where it
    // lay before. The movement starts last and finds the object already in position.
    Object().SetPositionAndRotation(position, rotation);
    if (const Handle<Collider> collider = Object().Get<Collider>()) {
        collider->SetIsTrigger(true);
        collider->SetEnabled(true);
    }
    if (_projectileMovement) {
        _projectileMovement->OnMoveStart();
    }
}

void Projectile::StartMovement(Vec3 position, Vec3 direction, bool stopOnHit) {
    StartMovement(position, LookRotation(direction), stopOnHit);
}

void Projectile::StartMovement() {
    StartMovement(Object().Position(), Object().Rotation(), true);
}

void Projectile::StopMovement() {
    if (_projectileMovement) {
        _projectileMovement->OnMoveStop();
    }
}

void Projectile::TryStopMovement() {
    if (_stopOnHit) {
        ForceStopMovement();
    }
}

// Reset stops the movement too, so OnMoveStop may be called more than once for a flight.
void Projectile::ForceStopMovement() {
    StopMovement();
    ReturnElement();
}

void Projectile::Explode(float splashRadius) {
    const Vec3 position = Object().Position();
    for (const Handle<Collider>& collider :
         Physics::OverlapSphere(position, splashRadius, LayerMask::All())) {
        // Without damage no unit is looked up, but the effect still plays and the projectile still
        // returns to its pool.
        if (const Handle<IUnit> unit = _damage ? GetHittableUnit(*collider) : nullptr) {
            SendFromInflictor(*_damage, unit);
        }
    }
    if (const auto effect =
            _effectsPoolsManger->RetrieveElement<EffectPoolableElement>(_hitEffect)) {
        effect->Object().SetPosition(position);
    }
    ForceStopMovement();
}

bool Projectile::HasAutoExplodeComponent() const {
    // One from an earlier flight stays, disabled, until the end of the frame.
    return std::ranges::any_of(Object().GetAll<ExplodeNearTargetComponent>(),
                               [](const auto& fuse) { return fuse->IsEnabled(); });
}

// Also true for a collider whose object has a WeaponController, so touching a weapon neither deals
// damage nor ends the flight.
bool Projectile::BlockedReceiveDamage(const Collider& collider) const {
    return !_damage || collider.Object().Get<WeaponController>();
}

Handle<IUnit> Projectile::GetHittableUnit(const Collider& collider) const {
    const Handle<IUnit> unit = collider.Object().Get<IUnit>();
    // With a selected target and stop-on-hit, other units are passed by and MayHit is not asked.
    // An enabled fuse lifts this limit, so that Explode can reach everyone in its radius.
    if (SelectedTarget && _stopOnHit && !HasAutoExplodeComponent()) {
        return unit == SelectedTarget ? unit : nullptr;
    }
    return _damage && MayHit(unit, *_damage) ? unit : nullptr;
}

void Projectile::Reset() {
    if (const Handle<Rigidbody> body = Object().Get<Rigidbody>()) {
        body->velocity = {};
    }
    // Undoes what StartMovement did to the collider, so a projectile at rest causes no contacts.
    if (const Handle<Collider> collider = Object().Get<Collider>()) {
        collider->SetEnabled(false);
        collider->SetIsTrigger(false);
    }
    StopMovement();
    _splash.reset();
    _splashRadius = 0.0f;
}

void Projectile::OnUpdate() {
    if (_projectileMovement) {
        _projectileMovement->Update();
    }
}

void Projectile::OnPhysicsStep() {
    if (_projectileMovement) {
        _projectileMovement->FixedUpdate();
    }
}

void Projectile::OnTriggerEnter(Collider& other) {
    // A projectile with a fuse ignores contacts. BlockedReceiveDamage is also true when there is
    // no damage, so a unit found here means that _damage can be dereferenced below.
    const Handle<IUnit> unit =
        HasAutoExplodeComponent() || BlockedReceiveDamage(other) ? nullptr : GetHittableUnit(other);
    if (!unit) {
        return;
    }
    SendFromInflictor(*_damage, unit);
    // Hitting the selected target ends the flight even without stop-on-hit; hitting anyone else
    // ends it only with it.
    if (unit == SelectedTarget) {
        Splash(unit);
        ForceStopMovement();
    } else {
        TryStopMovement();
    }
}

// MustHit turned off spares everyone, and MustHitEnemy turned off spares only the enemy team. The
// inflictor is taken from the damage passed in, so a splash is judged by its own.
bool Projectile::MayHit(Handle<IUnit> unit, const DamageObject& damage) const {
    return unit && MustHit && unit != damage.TemporaryData.Inflictor &&
           (MustHitEnemy || unit->Team() != UnitType::Enemy);
}

void Projectile::Splash(Handle<IUnit> directlyHit) {
    // Works on a copy, which stays valid if dealing the damage leads to Reset, where _splash is
    // cleared. The unit hit directly is left out, as it has already taken the main damage.
    if (const std::optional<DamageObject> splash = _splash) {
        for (const Handle<IUnit>& unit :
             UnitUtils::GetTargetsInSphere(Object().Position(), _splashRadius, {directlyHit})) {
            if (MayHit(unit, *splash)) {
                Log::Info("Splash");
                SendFromInflictor(*splash, unit);
            }
        }
    }
}

void ExplodeNearTargetComponent::Explode() {
    if (projectile) {
        projectile->Explode(splashRadiusExplode);
    }
    // Plays even if the projectile is gone.
    GlobalAudioPlayer::PlaySFX(explodeSound);
}

void ExplodeNearTargetComponent::OnEnable() {
    _enableTime = Time::Now();
}

void ExplodeNearTargetComponent::OnDisable() {
    // Removal is delayed, and HasAutoExplodeComponent counts only enabled fuses, so this keeps an
    // old one from affecting the next flight.
    SetEnabled(false);
    DestroyComponent();
}

void ExplodeNearTargetComponent::OnUpdate() {
    if (!target || !projectile || !target->HasTarget() ||
        Time::Now() - _enableTime < activateDelay) {
        return;
    }
    const Vec3 position = Object().Position();
    const float distance = Distance(position, target->Position());
    // Standing still, as in a pause, is not the same as having passed the target.
    const bool hasMoved = std::exchange(_lastPosition, position) != position;
    // On the first pass the last distance is the largest float, so nothing counts as passed.
    // Distances of 5, 3 and 4 give a pass at 4, since 3 <= 4. While the projectile stands still,
    // the last distance is left as it was.
    const bool hasPassed = hasMoved && std::exchange(_lastDistance, distance) <= distance;
    if (distance <= distanceToExplode || (hasPassed && !disableDistanceControlledExplosion)) {
        Explode();
    }
}

void LandingIndicator::Init(Handle<Projectile> projectile,
                            std::shared_ptr<IProjectileTarget> target) {
    _projectile = projectile;
    _projectileTarget = std::move(target);
    // Reads the target at once, so it must not be null.
    Object().SetPosition(_projectileTarget->Position());
}

void LandingIndicator::OnUpdate() {
    if (!_projectileTarget) {
        return;
    }
    Object().SetPosition(_projectileTarget->Position());
    shadow->SetEnabled(_projectileTarget->HasTarget());
    // A projectile back in its pool may still have a valid handle, so its activity is tested too.
    // Dropping the target makes later updates return early until Init is called again.
    if (!_projectile || !_projectile->Object().IsActiveInHierarchy()) {
        _projectileTarget.reset();
        ReturnElement();
    }
}

KORVATH_DESCRIBE(Projectile) {
    // Construct supplies the effects pools, which Explode uses without a null test.
    type.Inject(&Self::Construct);
}

KORVATH_DESCRIBE(LandingIndicator) {
    type.Field("shadow", &Self::shadow);
}

KORVATH_DESCRIBE(UnitProjectileManager) {}

} // namespace korvath
