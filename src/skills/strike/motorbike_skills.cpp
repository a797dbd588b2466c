/*
 * Two riding attacks are built here, each from a data model that creates its skill and a coroutine
 * that plays it out. A sequence turns the unit, sends out a bike through BikeContainer, moves it
 * along a lerp, and completes the skill once the ride is over. The target may vanish while a
 * sequence is suspended, so from then on its position is read only through a tested handle, and
 * the bike's handle is tested on every tick of a ride. Prepare registers the cleanup as a release
 * hold; destroying the bike twice does nothing, so a sequence may also destroy it earlier.
 */
#include "combat/damage/collider_attacks.h"
#include "engine/content/object_template.h"
#include "engine/reflection/describe.h"
#include "presentation/audio/global_audio_player.h"
#include "presentation/cameras/camera_manager.h"
#include "skills/strike/fight_skill.h"
#include "units/contracts/feedback_settings.h"
#include "utility/pools/effect_pool.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

struct MotorbikeSkillModel final : ActiveSkillModel {
    AssetRef<ObjectTemplate> bikePrefab;
    float spawnBikeDelay = 0.0f; ///< Real seconds between the pose and the bike.
    // Where the bike appears: to the unit's right, and behind it.
    float bikeToUnitSideOffset = 0.0f;
    float bikeToUnitBackwardOffset = 0.0f;
    float explosionOffset = 0.0f; ///< How far past the target the bike stops and bursts.
    std::string animatorEventOnExplosion;
    DamageObject kickDamage; ///< For whoever the bike runs into; its box is the bike's.
    DamageObject targetDamage;
    DamageObject splashDamage;
    float splashRadius = 0.0f;
    AssetRef<EffectPreset> splashEffect;
    SoundKey explosionSound;
    Curve rotationAcceleration;
    Vec3 targetBikeRotation; ///< Degrees, added over the ride.
    Curve movementAcceleration;
    // The ride lasts its length over `preferredDistance`, times `preferredDuration`.
    float preferredDuration = 1.0f;
    float preferredDistance = 1.0f;
    // Applies to the ride's lerp alone; the wait before the bike appears runs in real seconds
    // either way.
    bool useRealtime = false;
    AnimatorTriggerInfo unitPoseAnimation;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

struct MotorbikeCloseSkillModel final : ActiveSkillModel {
    AssetRef<ObjectTemplate> bikePrefab;
    DamageObject kickDamage;
    DamageObject targetDamage;
    // Read over its full 0 to 1 input during the first half of the ride, as the next curve is
    // during the second half.
    Curve moveToTargetAcceleration;
    Curve moveFromTargetAcceleration;
    float duration = 1.0f; ///< Real seconds of the whole ride.
    float distance = 0.0f; ///< The ride's length, square across the target.
    AnimatorTriggerInfo unitPoseAnimation;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// The one bike that a skill has out, with a box that hits whoever it runs into.
class BikeContainer {
public:
    ~BikeContainer() { Destroy(); }

    Handle<SceneObject> Bike() const { return _bike; }

    void Spawn(const ObjectTemplate& prefab, IUnit& rider, const DamageObject& kick, Vec3 at,
               Vec3 lookAt) {
        // The container keeps a single handle, so a bike that is still out has to go first or
        // nothing here could remove it later.
        Destroy();
        const Vec3 ahead = Normalized(lookAt - at);
        _bike = prefab.Instantiate({.position = at});
        // When both points coincide there is no direction to face, and the bike keeps the rotation
        // it was instantiated with.
        if (!IsZero(ahead)) {
            _bike->SetForward(ahead);
        }
        _bike->Add<BikeCollider>()->StartCheckHit(rider, kick);
    }

    // Emptying the handle makes a repeated call do nothing. The skills rely on this, because the
    // sequence, the release hold and the destructor may each call it for the same bike.
    void Destroy() {
        if (_bike) {
            _bike->Destroy();
        }
        _bike = {};
    }

private:
    Handle<SceneObject> _bike;
};

/// A bike comes from behind the unit, drives past its target and bursts there.
class MotorbikeSkill final : public FightSkill<MotorbikeSkillModel> {
public:
    MotorbikeSkill(IUnit& unit, const MotorbikeSkillModel& data,
                   IConfigProviderService& configProviderService, ICameraManager& cameraManager)
        : FightSkill(unit, data, configProviderService), _cameraManager(cameraManager) {}

private:
    void Prepare() override {
        SpendAttackPower();
        // The sequence switches camera input off and does not switch it back on, so this hold is
        // what restores it. It also removes a bike whose ride never got as far as Explode.
        _holds.OnRelease([this] {
            _bike.Destroy();
            SetCameraInput(true);
        });
    }

    Routine SkillSequence() override {
        SetCameraInput(false);
        // Kept as a plain position, because the target may be gone after the wait and this then
        // takes the place of its live position.
        const Vec3 targetStart = _unitTarget->Body().Position();
        _unit.Movement().LookAtTarget(targetStart, true);
        _unit.Animator().SetTrigger(_data.unitPoseAnimation);
        // Worked out before the wait, from where the unit stands as it strikes the pose. For a
        // unit at the origin facing +z, with 4 backward and 2 to the side, the bike appears at (2,
        // 0, -4).
        const Vec3 spawn = _unit.Position() - _body.Forward() * _data.bikeToUnitBackwardOffset +
                           Cross(axis::Up, _body.Forward()) * _data.bikeToUnitSideOffset;
        co_await RealSeconds(_data.spawnBikeDelay);

        // Measured to where the target stood at the start, so neither its later movement nor
        // `explosionOffset` alters the time. From 12 away, with a preferred distance of 6 and a
        // preferred duration of 1, the ride takes 12 / 6 * 1 = 2 seconds.
        const float ride =
            Distance(spawn, targetStart) / _data.preferredDistance * _data.preferredDuration;
        _bike.Spawn(*_data.bikePrefab, _unit, ConstructDamage(_data.kickDamage), spawn,
                    targetStart);
        const Vec3 target = _unitTarget ? _unitTarget->Position() : targetStart;
        // The height comes from the unit, so a target in the air does not lift the end of the
        // ride. With the unit at height 0 facing +z, a target at (0, 3, 10) and an offset of 2
        // give (0, 0, 12).
        const Vec3 explosion =
            Vec3(target.x, _unit.Position().y, target.z) + _body.Forward() * _data.explosionOffset;
        co_await Ride(spawn, explosion, ride);
        // The blast takes its place from the live bike, so it has to come before anything that
        // releases the holds.
        Explode();
        SkillComplete();
    }

    // Travel and turn follow separate curves over the same progress, so the bike can spin early
    // and move late, or the reverse.
    Routine Ride(Vec3 from, Vec3 to, float duration) {
        const Handle<SceneObject> bike = _bike.Bike();
        const Quat startRotation = bike->Rotation();
        // Composed with the rotation set at the spawn, so the same degrees serve whatever
        // direction the bike rides in.
        const Quat endRotation = startRotation * Euler(_data.targetBikeRotation);
        co_await CoroutineExtention::StartLerp(
            duration,
            [this, bike, from, to, startRotation, endRotation](float progress) {
                // The bike may be destroyed while the lerp still runs, and the remaining ticks
                // must then leave it alone.
                if (!bike) {
                    return;
                }
                // The clamp stops an overshooting curve from carrying the bike past either end: a
                // value of 1.2 counts as 1.
                bike->SetPosition(Lerp(
                    from, to, Clamp(_data.movementAcceleration.Evaluate(progress), 0.0f, 1.0f)));
                bike->SetRotation(
                    Slerp(startRotation, endRotation,
                          Clamp(_data.rotationAcceleration.Evaluate(progress), 0.0f, 1.0f)));
            },
            {}, _data.useRealtime);
    }

    // Everything depends on the bike still being there: without it there is no splash, no blow to
    // the target and no animator event.
    void Explode() {
        const Handle<SceneObject> bike = _bike.Bike();
        if (!bike) {
            return;
        }
        // One copy of the place serves the search, the effect and the sound, so they agree even if
        // a blow moves the bike.
        const Vec3 at = bike->Position();
        // The unit and its target are left out, so the target takes `targetDamage` below without
        // the splash on top.
        const UnitList splashed =
            UnitUtils::GetTargetsInSphere(at, _data.splashRadius, {Owner(), _unitTarget});
        if (!splashed.empty()) {
            _unit.CombatManager().SendDamage(ConstructDamage(_data.splashDamage), splashed);
        }
        if (const auto effect = _unit.Animator().CreateAndPlayEffect(_data.splashEffect.Get())) {
            effect->Object().SetPosition(at);
        }
        HitTarget(_data.targetDamage);
        GlobalAudioPlayer::PlaySFXAtPosition(_data.explosionSound, at);
        _bike.Destroy();
        _unit.Animator().AnimatorEvent(_data.animatorEventOnExplosion);
        // The blows above may have consequences for the unit itself, so death is checked only now.
        if (!_unit.Has(attr::Dead)) {
            _unit.Animator().ToggleTrigger("interrupt");
        }
    }

    void SetCameraInput(bool enabled) {
        if (const Handle<IThirdPersonCamera> camera = _cameraManager.PlayerCamera()) {
            camera->SetEnabledInput(enabled);
        }
    }

    ICameraManager& _cameraManager;
    BikeContainer _bike;
};

/// A bike rides square across the target's position, striking it halfway.
class MotorbikeCloseSkill final : public FightSkill<MotorbikeCloseSkillModel> {
public:
    using FightSkill::FightSkill;

private:
    void Prepare() override {
        SpendAttackPower();
        _holds.OnRelease([this] { _bike.Destroy(); });
    }

    Routine SkillSequence() override {
        const Vec3 targetAt = _unitTarget->Position();
        // The turn has to come first, because the point ahead and the line across are both built
        // from the forward direction.
        _unit.Movement().LookAtTarget(targetAt, true);
        _unit.Animator().SetTrigger(_data.unitPoseAnimation);
        const float centres = DistanceToTarget();
        // Half of the ride lies on each side. For a unit at the origin facing +z, a target 3 ahead
        // and a `distance` of 8, this is (4, 0, 0), and the bike goes from (4, 0, 3) to (-4, 0,
        // 3).
        const Vec3 across = Cross(axis::Up, _body.Forward()) * (_data.distance / 2.0f);
        const Vec3 middle = _unit.Position() + _body.Forward() * centres;
        const Vec3 start = middle + across;
        const Vec3 finish = middle - across;
        _bike.Spawn(*_data.bikePrefab, _unit, ConstructDamage(_data.kickDamage), start, targetAt);
        co_await Ride(start, finish);
        _bike.Destroy();
        SkillComplete();
    }

    // The lambda refers to the parameters and locals by reference. Taken by value, the points live
    // in this coroutine's frame, which lasts as long as the lerp is awaited.
    Routine Ride(Vec3 start, Vec3 finish) {
        const Handle<SceneObject> bike = _bike.Bike();
        bool hasStruck = false;
        Vec3 struckAt;
        co_await CoroutineExtention::StartLerp(
            _data.duration,
            [&, bike](float progress) {
                if (!bike) {
                    return;
                }
                // The first half follows the live target, or heads for the finish if the target is
                // gone. Progress 0.25 reads the curve at 0.5.
                if (progress <= 0.5f && !hasStruck) {
                    const Vec3 target = _unitTarget ? _unitTarget->Position() : finish;
                    bike->SetPosition(
                        Lerp(start, target,
                             Clamp(_data.moveToTargetAcceleration.Evaluate(progress * 2.0f), 0.0f,
                                   1.0f)));
                    bike->LookAt(target);
                } else if (!hasStruck) {
                    // The first tick past halfway only strikes, however far progress has jumped,
                    // so a slow frame from 0.4 to 0.8 cannot skip the blow. The flag keeps it to
                    // one.
                    hasStruck = true;
                    // The second leg starts from this point. With the target gone it is the bike's
                    // own place, so the bike does not jump.
                    struckAt = _unitTarget ? _unitTarget->Position() : bike->Position();
                    HitTarget(_data.targetDamage);
                } else {
                    // Progress 0.75 reads the curve at (0.75 - 0.5) * 2 = 0.5, halfway along the
                    // second leg.
                    bike->SetPosition(Lerp(
                        struckAt, finish,
                        Clamp(_data.moveFromTargetAcceleration.Evaluate((progress - 0.5f) * 2.0f),
                              0.0f, 1.0f)));
                    bike->LookAt(finish);
                }
            },
            {}, true);
    }

    BikeContainer _bike;
};

} // namespace

// The skill's constructor also needs a config provider and a camera manager, which can come only
// from `container`.
Owned<IActiveSkill> MotorbikeSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<MotorbikeSkill>(*this, unit, container);
}

Owned<IActiveSkill> MotorbikeCloseSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<MotorbikeCloseSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(MotorbikeSkillModel) {
    type.Field("bikePrefab", &Self::bikePrefab)
        .Field("spawnBikeDelay", &Self::spawnBikeDelay)
        .Field("bikeToUnitSideOffset", &Self::bikeToUnitSideOffset)
        .Field("bikeToUnitBackwardOffset", &Self::bikeToUnitBackwardOffset)
        .Field("explosionOffset", &Self::explosionOffset)
        .Field("animatorEventOnExplosion", &Self::animatorEventOnExplosion)
        .Field("kickDamage", &Self::kickDamage)
        .Field("targetDamage", &Self::targetDamage)
        .Field("splashDamage", &Self::splashDamage)
        .Field("splashRadius", &Self::splashRadius)
        .Field("splashEffect", &Self::splashEffect)
        .Field("explosionSound", &Self::explosionSound)
        .Field("rotationAcceleration", &Self::rotationAcceleration)
        .Field("targetBikeRotation", &Self::targetBikeRotation)
        .Field("movementAcceleration", &Self::movementAcceleration)
        .Field("preferredDuration", &Self::preferredDuration)
        .Field("preferredDistance", &Self::preferredDistance)
        .Field("useRealtime", &Self::useRealtime)
        .Field("unitPoseAnimation", &Self::unitPoseAnimation)
        .Validate([](Self& self) {
            // It divides the ride's length.
            if (!(self.preferredDistance > 0.0f)) {
                // The negated comparison refuses a NaN as well as zero and negative values.
                throw std::invalid_argument("\"preferredDistance\" must be above 0");
            }
            // The sequence dereferences the prefab without a test, so a missing one has to be
            // refused here.
            if (!self.bikePrefab) {
                throw std::invalid_argument("the skill has no \"bikePrefab\"");
            }
        });
}

KORVATH_DESCRIBE(MotorbikeCloseSkillModel) {
    type.Field("bikePrefab", &Self::bikePrefab)
        .Field("kickDamage", &Self::kickDamage)
        .Field("targetDamage", &Self::targetDamage)
        .Field("moveToTargetAcceleration", &Self::moveToTargetAcceleration)
        .Field("moveFromTargetAcceleration", &Self::moveFromTargetAcceleration)
        .Field("duration", &Self::duration)
        .Field("distance", &Self::distance)
        .Field("unitPoseAnimation", &Self::unitPoseAnimation)
        .Validate([](Self& self) {
            if (!self.bikePrefab) {
                throw std::invalid_argument("the skill has no \"bikePrefab\"");
            }
        });
}

} // namespace korvath
