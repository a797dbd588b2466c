/*
 * Holds two skills whose clips drive their effects and damage through named events. The storm
 * filters the found targets by a stat-based reach, keeps that list for the use, and strikes those
 * that still exist at each hit event. The hammer goes for the single target of the base class: one
 * event starts a beam and strikes, another removes the beam, and a coroutine turns the beam after
 * the target in between. Both sequences merely play one clip, and both register a release callback
 * that raises a closing event on the unit's clips however the use ends.
 */
#include "engine/reflection/describe.h"
#include "engine/render/effects/particle_system.h"
#include "skills/strike/fight_skill.h"
#include "utility/pools/effect_pool.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

struct LightningStormSkillModel final : ActiveSkillModel {
    DamageObject damage;
    float range = 0.0f; ///< Metres between centres; what the "StormRange" stat starts from.
    // Clip events: the storm begins, ends, and shows how far it reaches.
    std::string beginMainEffectTrigger;
    std::string completeMainEffectTrigger;
    std::string showRadiusEffectTrigger;
    AssetRef<EffectPreset> stormEffect;
    AssetRef<EffectPreset> lightHitEffect;
    AssetRef<EffectPreset> radiusEffect;
    std::string radiusParticleSystemPath = "Radius"; ///< The ring, inside `radiusEffect`.
    AnimatorTriggerInfo animation;
    std::string hideHammerTrigger; ///< Raised on the unit's clips at the end.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

struct LightningHammerSkillModel final : ActiveSkillModel {
    std::string disableHammerEvent; ///< Raised on the unit's clips at the end.
    std::string hammerRootPath;     ///< Without it on the rig, the blow lands with no beam.
    float effectLengthScale = 1.5f; ///< Particle size for each metre to the target.
    std::vector<std::string> effectsForScale;
    AssetRef<EffectPreset> lightEffect;
    DamageObject damage;
    AssetRef<EffectPreset> extraImpactEffect;
    std::string playEffectTrigger;
    std::string stopEffectTrigger;
    AnimatorTriggerInfo animation;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

constexpr std::string_view StormRangeStat = "StormRange";

/// Particles start at that size. A part without particles is stretched to it along its z.
void SetParticleSize(SceneObject& effect, std::string_view path, float size) {
    const Handle<SceneObject> part = effect.Find(path);
    if (!part) {
        return;
    }
    if (const Handle<ParticleSystem> particles = part->Get<ParticleSystem>()) {
        particles->size = Vec2(size);
    } else {
        // Only z changes: a scale of (1, 1, 1) with size 6 becomes (1, 1, 6), so the part grows
        // longer but not thicker.
        const Vec3 scale = part->LocalScale();
        part->SetLocalScale({scale.x, scale.y, size});
    }
}

/// Strikes every target within the storm's reach at each hit event of one clip.
class LightningStormSkill final : public FightSkill<LightningStormSkillModel> {
public:
    LightningStormSkill(IUnit& unit, const LightningStormSkillModel& data,
                        IConfigProviderService& configProviderService)
        : FightSkill(unit, data, configProviderService) {
        // The base range enters the stat as a Plus operation, so the reach test and the ring both
        // read the same, possibly modified, number from the stat storage and not the raw field.
        StatsStorage().AddFirstModificator(std::make_shared<UpdateStatsDecorator>(std::vector{
            StatOperationModel{std::string(StormRangeStat), StatOperation::Plus, data.range}}));
    }

    // The general test is not enough, since targets can be found and still be out of reach. When
    // it passes, this call also refills the target list.
    bool IsAvailable(std::string_view family) override {
        return FightSkill::IsAvailable(family) && IsTargetsAvailable();
    }

private:
    float StormRange() { return StatsStorage().GetStat(StormRangeStat); }

    /// Keeps only the targets in reach.
    bool IsTargetsAvailable() {
        _targets = FoundTargets();
        // The null test comes first, so that no distance is measured to a unit that is gone. With
        // a reach of 6, a target at 6.0 stays and one at 6.1 is dropped.
        std::erase_if(_targets, [this](Handle<IUnit> each) {
            return !each || UnitUtils::DistanceBetweenCenters(Owner(), each) > StormRange();
        });
        return !_targets.empty();
    }

    void Prepare() override {
        // Called for the list it fills, not for its answer: units may have moved since the
        // availability test. An empty list does not stop the use; the clip plays and strikes
        // nobody.
        IsTargetsAvailable();
        _holds.OnRelease([this] { _unit.Animator().AnimatorEvent(_data.hideHammerTrigger); });
    }

    Routine SkillSequence() override {
        co_await Play(_data.animation);
        SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (eventName == _data.beginMainEffectTrigger) {
            _unit.Animator().CreateAndPlayEffect(_data.stormEffect.Get());
        } else if (eventName == _data.completeMainEffectTrigger) {
            // The storm's effect ends by its own lifetime.
        } else if (eventName == _data.showRadiusEffectTrigger) {
            ShowRange();
        } else if (IsHitEvent(eventName)) {
            Strike();
        }
    }

    void ShowRange() {
        const Handle<EffectPoolableElement> ring =
            _unit.Animator().CreateAndPlayEffect(_data.radiusEffect.Get());
        if (!ring) {
            return;
        }
        if (const Handle<SceneObject> part = ring->Object().Find(_data.radiusParticleSystemPath)) {
            // Twice the reach is the width of the ring, and dividing by the part's scale cancels
            // its own stretch: a reach of 6 on a scale of 2 gives a size of 6 / 2 * 2 = 6.
            SetParticleSize(ring->Object(), _data.radiusParticleSystemPath,
                            StormRange() / part->LocalScale().x * 2.0f);
        }
    }

    void Strike() {
        // Works on a copy, so the list survives for the next hit event. Units that have gone since
        // are dropped from the copy; the reach is not measured again, so a target that walks away
        // after the start is still struck.
        UnitList alive = _targets;
        std::erase_if(alive, [](Handle<IUnit> each) { return !each; });
        for (const Handle<IUnit>& target : alive) {
            target->Animator().CreateAndPlayEffect(_data.lightHitEffect.Get());
        }
        if (!alive.empty()) {
            _unit.CombatManager().SendDamage(ConstructDamage(_data.damage), alive);
        }
    }

    // The storm works from its own list, so the base class must not interrupt the use when it
    // finds no single target.
    bool NeedsTarget() const override { return false; }

    UnitList _targets;
};

/// A beam from the raised hammer to the target's chest, which follows it and strikes it.
class LightningHammerSkill final : public FightSkill<LightningHammerSkillModel> {
public:
    using FightSkill::FightSkill;

private:
    void Prepare() override {
        _holds.OnRelease([this] {
            _unit.Animator().AnimatorEvent(_data.disableHammerEvent);
            DestroyEffect();
        });
    }

    Routine SkillSequence() override {
        FaceTarget();
        co_await Play(_data.animation);
        SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        // The beam and the blow are independent: PlayEffect can return early and the strike still
        // follows.
        if (eventName == _data.playEffectTrigger) {
            PlayEffect();
            Strike();
        } else if (eventName == _data.stopEffectTrigger) {
            DestroyEffect();
        }
    }

    void PlayEffect() {
        if (!_unitTarget || !_unit.Animator().GetBone(_data.hammerRootPath)) {
            return;
        }
        const Handle<EffectPoolableElement> beam =
            _unit.Animator().CreateAndPlayEffect(_data.lightEffect.Get());
        if (!beam) {
            return;
        }
        _lightRotation.Stop();
        _lightEffect = &beam->Object();
        for (const std::string& path : _data.effectsForScale) {
            // Measured once, when the beam appears: at 4 metres and a scale of 1.5 the size is 6.
            // After that only the direction is updated.
            SetParticleSize(*_lightEffect, path, DistanceToTarget() * _data.effectLengthScale);
        }
        _lightRotation.Start(FollowTarget(_lightEffect, ChestOf(*_unitTarget)));
    }

    // Static, with both handles passed by value, so the coroutine does not reach into the skill.
    // It ends by itself when the beam is gone or switched off, or the chest is gone.
    static Routine FollowTarget(Handle<SceneObject> beam, Handle<SceneObject> chest) {
        while (beam && beam->IsActiveSelf() && chest) {
            beam->LookAt(chest->Position());
            co_await NextFrame();
        }
    }

    void Strike() {
        if (!_unitTarget) {
            return;
        }
        HitTarget(_data.damage);
        if (_data.extraImpactEffect) {
            _unitTarget->Animator().CreateAndPlayEffect(_data.extraImpactEffect.Get());
        }
    }

    // Can run twice in a use, on the stop event and again on release. The handle is cleared, so
    // the second run finds nothing to switch off.
    void DestroyEffect() {
        _lightRotation.Stop();
        if (_lightEffect) {
            _lightEffect->SetActive(false);
        }
        _lightEffect = {};
    }

    CoroutineContainer _lightRotation;
    Handle<SceneObject> _lightEffect;
};

} // namespace

Owned<IActiveSkill> LightningStormSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<LightningStormSkill>(*this, unit, container);
}

Owned<IActiveSkill> LightningHammerSkillModel::CreateSkill(IUnit& unit,
                                                           Container& container) const {
    return CreateActiveSkill<LightningHammerSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(LightningStormSkillModel) {
    type.Field("damage", &Self::damage)
        .Field("range", &Self::range)
        .Field("beginMainEffectTrigger", &Self::beginMainEffectTrigger)
        .Field("completeMainEffectTrigger", &Self::completeMainEffectTrigger)
        .Field("showRadiusEffectTrigger", &Self::showRadiusEffectTrigger)
        .Field("stormEffect", &Self::stormEffect)
        .Field("lightHitEffect", &Self::lightHitEffect)
        .Field("radiusEffect", &Self::radiusEffect)
        .Field("radiusParticleSystemPath", &Self::radiusParticleSystemPath)
        .Field("animation", &Self::animation)
        .Field("hideHammerTrigger", &Self::hideHammerTrigger);
}

KORVATH_DESCRIBE(LightningHammerSkillModel) {
    type.Field("disableHammerEvent", &Self::disableHammerEvent)
        .Field("hammerRootPath", &Self::hammerRootPath)
        .Field("effectLengthScale", &Self::effectLengthScale)
        .Field("effectsForScale", &Self::effectsForScale)
        .Field("lightEffect", &Self::lightEffect)
        .Field("damage", &Self::damage)
        .Field("extraImpactEffect", &Self::extraImpactEffect)
        .Field("playEffectTrigger", &Self::playEffectTrigger)
        .Field("stopEffectTrigger", &Self::stopEffectTrigger)
        .Field("animation", &Self::animation);
}

} // namespace korvath
