/*
 * Runs a gunman's attack as a chain of stages: aim, shoot, reload and counter-attack. Each stage
 * either names the next one in `_stage` or completes the skill, and the sequence loops for as long
 * as the skill is running. Aiming settles whether the burst is meant to hit, in `_isMustHit`, and
 * the clip's SHOOT events then fire the bullets with that answer. While aiming, the gun may be
 * detached from the hand, so its parent and local pose are saved at the start, and ResetAimState
 * puts it back on the ways out.
 */
#include "combat/messages/combat_messages.h"
#include "combat/projectiles/projectile.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "presentation/audio/global_audio_player.h"
#include "skills/strike/fight_skill.h"
#include "skills/weapons/shots.h"
#include "units/contracts/weapons_manager.h"
#include "utility/random/random_utility.h"

namespace korvath {

struct WeaponShootSkillModel final : ActiveSkillModel {
    bool IkEnabled =
        true; ///< The gun leaves the hand while it aims, and keeps its place in the world.
    AnimatorTriggerInfo AimAnimation;
    SoundKey AimSound;
    float AimDuration = 0.0f;
    HumanoidBone AimBone = HumanoidBone::Chest;
    int ShootPriority = 4;
    float ShootDelay = 0.5f; ///< Seconds from a target's evading to the shots that miss it.
    float SpreadRadius = 0.0f;
    float SpreadDistance = 0.0f;
    // Has to name a projectile that the gun can supply, or the first shot throws.
    std::string ProjectileName;
    float ProjectileSpeed = 0.0f;
    float ProjectileRotateSpeed = 0.0f;
    int ShootLoops = 1; ///< Bullets in a burst.
    // Waited after each shot, the last included: 3 shots with 0.2 add 0.6 seconds to the burst.
    float ShootLoopDelay = 0.0f;
    DamageObject BulletDamage; ///< Its trigger is the clip of one shot.
    int bulletsInClip = 0;     ///< A burst that empties the clip ends in a reload. At 0, none does.
    AnimatorTriggerInfo ReloadAnimation;
    float ReloadExitDelay = 0.0f;
    std::vector<DamageObject> CounterAttacks; ///< One is drawn at each use.
    float DistanceForCounterAttack = 1.3f;    ///< Between the bodies.
    float CounterAttackExitDelay = 0.0f;

    // Accepted in data, and not read.
    float IkWeight = 0.3f;
    bool RunToTarget = true;
    float ArmsTargetDistance = 0.5f;
    float ArmsTargetHeight = 1.1f;
    float ArmsTargetHorizontal = 0.0f;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

enum class WeaponShootStage { Aim, Shoot, Reload, CounterAttack };

/// Evading earlier in the aim than this share of it does not shake the gunman off.
constexpr float EarliestEvasion = 0.3f;
/// At a target too close to aim at, the gun points level, this far ahead.
constexpr float PointBlankAimDistance = 5.0f;

bool IsTargetEvade(const IUnit& unit) {
    return unit.Attributes().HasAny({attr::Evading, attr::Invulnerable, attr::Laying, attr::InAir});
}

bool HasObstaclesBetween(const IUnit& invoker, const IUnit& target) {
    // The line runs between the surfaces of the two bodies and not their centres. With centres 5
    // apart and radii of 0.5, it covers the stretch from 0.5 to 4.5.
    const Vec3 from = invoker.Body().ColliderCenter();
    const Vec3 to = target.Body().ColliderCenter();
    const Vec3 direction = Normalized(to - from);
    const auto hit = Physics::Linecast(
        from + direction * invoker.Body().Radius(), to - direction * target.Body().Radius(),
        LayerMask(UnitUtils::AreaLayer()) | UnitUtils::EnvironmentLayer());
    if (!hit) {
        return false;
    }
    // A wall has no unit, so the null handle differs from both and counts as an obstacle. A
    // collider that belongs to the gunman or his target does not.
    const Handle<IUnit> unit = hit->collider->Object().Get<IUnit>();
    return unit.Get() != &invoker && unit.Get() != &target;
}

/// Aims the held gun and fires a burst, which misses a target that evades or takes cover. One who
/// comes too close gets a blow instead.
class WeaponShootSkill final : public FightSkill<WeaponShootSkillModel> {
public:
    WeaponShootSkill(IUnit& unit, const WeaponShootSkillModel& data,
                     ICombatMessagesReceiver& combatMessagesReceiver,
                     IConfigProviderService& configProviderService)
        : FightSkill(unit, data, configProviderService),
          _combatMessagesReceiver(combatMessagesReceiver) {}

    bool IsAvailable(std::string_view family) override {
        return HeldGun() && FightSkill::IsAvailable(family);
    }

private:
    Handle<GunWeapon> HeldGun() const { return _unit.Weapons().CurrentWeapon().As<GunWeapon>(); }

    void Prepare() override {
        _weapon = HeldGun();
        // Saved before anything detaches the gun, as ResetAimState can restore only what is
        // recorded here.
        _weaponParent = _weapon->Object().Parent();
        _weaponLocalPosition = _weapon->Object().LocalPosition();
        _weaponLocalRotation = _weapon->Object().LocalRotation();
        _holds.OnRelease([this] { ResetAimState(); });
        _holds.Take(attr::ForceMoving);

        _stage = IsTargetClose() ? WeaponShootStage::CounterAttack : WeaponShootStage::Aim;
        if (!_data.CounterAttacks.empty()) {
            _selectedCounterAttack = RandomUtility::GetRandom(_data.CounterAttacks);
        }
    }

    Routine SkillSequence() override {
        // A stage that neither completes the skill nor changes `_stage` would be run again.
        while (Status() == SkillStatus::Running) {
            co_await StageRoutine();
        }
    }

    Routine StageRoutine() {
        switch (_stage) {
        case WeaponShootStage::Aim:
            return AimStageRoutine();
        case WeaponShootStage::Shoot:
            return ShootStageRoutine();
        case WeaponShootStage::Reload:
            return ReloadStageRoutine();
        case WeaponShootStage::CounterAttack:
            break;
        }
        return CounterAttackStageRoutine();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (eventName == AnimatorEventsConfig::SHOOT) {
            // The number of SHOOT events in the clip decides how many bullets one pass of the
            // burst fires.
            Shoot();
        } else if (IsHitEvent(eventName) && _selectedCounterAttack) {
            HitArea(WithAttribute(*_selectedCounterAttack, damage_attr::ComboFinished));
        }
    }

    Routine AimStageRoutine() {
        // Each aim starts out as a hit, and only AimProcess or the burst can turn it into a miss.
        // Without this, a miss would carry over when a player aims again after a counter-attack.
        _isMustHit = true;
        // Set before the aiming, because AimProcess may replace it with CounterAttack.
        _stage = WeaponShootStage::Shoot;
        GlobalAudioPlayer::PlaySFX(_data.AimSound);
        _unit.Animator().SetTrigger(_data.AimAnimation);
        if (_data.IkEnabled) {
            // Without a parent the gun no longer follows the arm's animation. ResetAimState undoes
            // this.
            _weapon->Object().SetParent({});
        }
        co_await AimProcess();
        _weapon->StopAim();
    }

    Routine AimProcess() {
        // A duration of 0 skips the loop, so the share computed below never divides by 0, and the
        // burst follows at once.
        for (float elapsed = 0.0f; elapsed < _data.AimDuration;) {
            const Vec3 point = AimPoint();
            _unit.Movement().LookAtTarget(point, true);
            _weapon->Aim(point);
            elapsed += Time::Delta();
            co_await NextFrame();

            // Closeness is tested first, so a target within reach gets the blow even if it is also
            // evading or behind cover.
            if (IsTargetClose()) {
                _stage = WeaponShootStage::CounterAttack;
                co_return;
            }
            // Cover ends the aim immediately and the burst still follows, as a miss.
            if (HasObstaclesBetween(_unit, *_unitTarget)) {
                Log::Info("Found obstacle");
                _isMustHit = false;
                co_return;
            }
            // With an aim of 2 seconds, evading counts from 0.6 seconds on. A target that evaded
            // earlier and has finished by then is still hit.
            if (elapsed / _data.AimDuration >= EarliestEvasion && IsTargetEvade(*_unitTarget)) {
                _isMustHit = false;
                co_await Seconds(_data.ShootDelay);
                co_return;
            }
        }
    }

    Routine ShootStageRoutine() {
        _unit.Movement().StopMove();
        for (int shot = 0; shot < _data.ShootLoops; ++shot) {
            // Once lost, the hit stays lost for the rest of the burst. If the target is evading
            // when the second of three shots starts, the second and the third both miss.
            _isMustHit = _isMustHit && !IsTargetEvade(*_unitTarget);
            // The bullet leaves at the clip's SHOOT event, so `_isMustHit` has to be settled
            // before the clip starts.
            co_await StartTrigger(_data.BulletDamage.attackTrigger);
            co_await Seconds(_data.ShootLoopDelay);
        }
        // The gun goes back to the hand before the next stage, whose clip moves the arm.
        ResetAimState();
        // A blow goes before a reload. The bullet count is kept, so the reload comes after a later
        // burst.
        if (IsTargetClose()) {
            _stage = WeaponShootStage::CounterAttack;
        } else if (_data.bulletsInClip > 0 && _bulletsReceived >= _data.bulletsInClip) {
            _stage = WeaponShootStage::Reload;
        } else {
            SkillComplete();
        }
    }

    Routine ReloadStageRoutine() {
        _holds.TakeIfAbsent(attr::ReloadWeapon);
        if (_data.ReloadAnimation.parameterName.empty()) {
            co_await NextFrame();
        } else {
            co_await StartTrigger(_data.ReloadAnimation);
        }
        // Reset only after the clip, so a reload that is cut short before this point is due again
        // after the next burst.
        _bulletsReceived = 0;
        co_await Seconds(_data.ReloadExitDelay);
        SkillComplete();
    }

    /// Reached only with a counter-attack drawn.
    Routine CounterAttackStageRoutine() {
        // Aiming can lead straight here with the gun still detached, and the blow needs it back in
        // the hand.
        ResetAimState();
        FaceTarget();
        co_await StartTrigger(_selectedCounterAttack->attackTrigger);
        _holds.TakeIfAbsent(attr::Waiting);
        co_await Seconds(_data.CounterAttackExitDelay);
        // Given back before the stage can change, so that a player who aims again is no longer
        // held in waiting.
        _holds.GiveBack(attr::Waiting);
        // Only a player goes on to aim at a target that survived; for other units the blow ends
        // the skill.
        if (_unit.Team() == UnitType::Player && _unitTarget && !_unitTarget->IsDyingOrDead()) {
            _stage = WeaponShootStage::Aim;
        } else {
            SkillComplete();
        }
    }

    void Shoot() {
        DamageObject damage = ConstructDamage(_data.BulletDamage);
        damage.TemporaryData.Priority = _data.ShootPriority;
        // On a miss the flight gets no object to turn towards, so the bullet goes straight on from
        // the gun.
        const Handle<Projectile> bullet =
            _weapon->Shoot(_data.ProjectileName, damage,
                           HomingFlight(_data.ProjectileSpeed, _data.ProjectileRotateSpeed,
                                        _isMustHit ? AimBone() : nullptr),
                           _data.SpreadRadius, _data.SpreadDistance);
        // Checked before the bullet is used and counted, so a failed shot does not bring the
        // reload nearer.
        if (!bullet) {
            throw std::out_of_range("No pool holds the projectile " + _data.ProjectileName);
        }
        bullet->SetHitConditions(_isMustHit, _unit.Team() != UnitType::Enemy);
        if (!_isMustHit) {
            _combatMessagesReceiver.BuildMessage(_unit, _unit, CombatMessageType::Miss, 0);
        }
        ++_bulletsReceived;
    }

    // Close means that a blow is possible as well: one has to be drawn and to have a clip. Without
    // counter-attacks this stays false at every distance, and the gunman goes on aiming at
    // point-blank range. A gap of exactly 1.3 still counts with the default distance.
    bool IsTargetClose() const {
        return _unitTarget && GapToTarget() <= _data.DistanceForCounterAttack &&
               _selectedCounterAttack &&
               !_selectedCounterAttack->attackTrigger.parameterName.empty();
    }

    Handle<SceneObject> AimBone() const { return _unitTarget->Animator().GetBone(_data.AimBone); }

    /// Never above the muzzle.
    Vec3 AimPoint() const {
        // With the muzzle at 1.4, a bone at 1.6 is aimed at as 1.4, while a bone at 1.0 keeps its
        // height.
        const float muzzleHeight = _weapon->MuzzleFlash()->Position().y;
        Vec3 point = AimBone()->Position();
        if (GapToTarget() > _data.DistanceForCounterAttack) {
            point.y = std::min(point.y, muzzleHeight);
        } else {
            // So near, the direction to the bone would swing with each small step, so only its
            // heading is kept and the point is moved out to a fixed distance.
            point = _body.Position() + Normalized(point - _body.Position()) * PointBlankAimDistance;
            point.y = muzzleHeight;
        }
        return point;
    }

    // May run several times in one use, after the burst, before a blow and on release, and a
    // repeat only restores the same pose.
    void ResetAimState() {
        // A gun that was knocked out of the hand meanwhile stays where it fell.
        if (!_weapon || !_weapon->IsEquipped()) {
            return;
        }
        _weapon->StopAim();
        SceneObject& gun = _weapon->Object();
        // With the hand gone there is nowhere to return the gun to, and it would be left hanging
        // in the world.
        if (!_weaponParent || _weaponParent->IsBeingDestroyed()) {
            gun.Destroy();
            return;
        }
        gun.SetParent(_weaponParent);
        // Local values are relative to the parent, so they are set after it.
        gun.SetLocalPosition(_weaponLocalPosition);
        gun.SetLocalRotation(_weaponLocalRotation);
    }

    ICombatMessagesReceiver& _combatMessagesReceiver;
    WeaponShootStage _stage = WeaponShootStage::Aim;
    Handle<GunWeapon> _weapon;
    Handle<SceneObject> _weaponParent;
    Vec3 _weaponLocalPosition;
    Quat _weaponLocalRotation;
    bool _isMustHit = false;
    std::optional<DamageObject> _selectedCounterAttack;
    // Counts the bullets fired since the last reload. Prepare leaves it alone, which is what lets
    // a clip last over several uses.
    int _bulletsReceived = 0;
};

} // namespace

Owned<IActiveSkill> WeaponShootSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<WeaponShootSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(WeaponShootSkillModel) {
    type.Field("IkEnabled", &Self::IkEnabled)
        .Field("IkWeight", &Self::IkWeight)
        .Field("RunToTarget", &Self::RunToTarget)
        .Field("AimAnimation", &Self::AimAnimation)
        .Field("AimSound", &Self::AimSound)
        .Field("AimDuration", &Self::AimDuration)
        .Field("AimBone", &Self::AimBone)
        .Field("ArmsTargetDistance", &Self::ArmsTargetDistance)
        .Field("ArmsTargetHeight", &Self::ArmsTargetHeight)
        .Field("ArmsTargetHorizontal", &Self::ArmsTargetHorizontal)
        .Field("ShootPriority", &Self::ShootPriority)
        .Field("ShootDelay", &Self::ShootDelay)
        .Field("SpreadRadius", &Self::SpreadRadius)
        .Field("SpreadDistance", &Self::SpreadDistance)
        .Field("ProjectileName", &Self::ProjectileName)
        .Field("ProjectileSpeed", &Self::ProjectileSpeed)
        .Field("ProjectileRotateSpeed", &Self::ProjectileRotateSpeed)
        .Field("ShootLoops", &Self::ShootLoops)
        .Field("ShootLoopDelay", &Self::ShootLoopDelay)
        .Field("BulletDamage", &Self::BulletDamage)
        .Field("bulletsInClip", &Self::bulletsInClip)
        .Field("ReloadAnimation", &Self::ReloadAnimation)
        .Field("ReloadExitDelay", &Self::ReloadExitDelay)
        .Field("CounterAttacks", &Self::CounterAttacks)
        .Field("DistanceForCounterAttack", &Self::DistanceForCounterAttack)
        .Field("CounterAttackExitDelay", &Self::CounterAttackExitDelay);
}

} // namespace korvath
