/*
 * Implements two finishers that shoot a web strand at one target, leap to it and hit it. The
 * shared base turns animator events into strands: one event shoots a strand, another removes it,
 * and its arrival calls OnWebImpact. Each skill's SkillSequence sets the order of animations and
 * the leap, while the events arrive alongside it. The base ties the removal of the strand to the
 * release of the holds.
 */
#include "combat/reactions/air_reactions.h"
#include "engine/reflection/describe.h"
#include "presentation/web_strands/web_spawner.h"
#include "skills/strike/fight_skill.h"

namespace korvath {

struct WebFinisherModel : ActiveSkillModel {
    float webSpawnDuration = 0.0f; ///< Not read.
    DamageObject webImpactDamage;
};

struct WebFlipStrikeSkillModel final : WebFinisherModel {
    AnimatorTriggerInfo ShootAnimation;
    AnimatorTriggerInfo PoolAnimation; ///< The pull towards the target.
    JumpAnimationSettings JumpAnimation;
    AnimatorTriggerInfo EndAnimation;
    DamageObject strikeDamage; ///< The first hit.
    DamageObject launchDamage; ///< Every later one.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

struct KneeFinishSkillModel final : WebFinisherModel {
    DamageObject mainDamage;
    AnimatorTriggerInfo prepareAnimation;
    Vec3 jumpOffset; ///< x: further in front of the target. y: above its head.
    JumpAnimationSettings jumpAnimation;
    AnimatorTriggerInfo attackAnimation;
    AnimatorTriggerInfo landAnimation;
    AnimatorTriggerInfo landCompleteAnimation;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// Pins the target with a strand, and leaps onto it.
template <class Model>
class WebFinisher : public FightSkill<Model> {
public:
    WebFinisher(IUnit& unit, const Model& data, IWebSpawner& webSpawner,
                IConfigProviderService& configProviderService)
        : FightSkill<Model>(unit, data, configProviderService), _webSpawner(webSpawner) {}

protected:
    // Members of FightSkill are reached through this-> because the base class depends on Model,
    // and the compiler would not look them up there otherwise.
    void Prepare() override {
        // Numbering restarts with each use. Without this, the flip strike, which deals web damage
        // for strand 0 only, would deal none from the second use on.
        _webHitNumber = 0;
        this->_holds.UseLayer(UnitUtils::SkillLayer());
        this->_holds.SuspendGravity();
        // Covers a use that ends before its despawn event has come.
        this->_holds.OnRelease([this] { DespawnWeb(); });
    }

    // An override has to call this one, as WebFlipStrikeSkill does, or its strands are neither
    // shot nor removed by events.
    void AnimatorEventsListener(std::string_view eventName) override {
        if (eventName == AnimatorEventsConfig::WEB_SPAWN) {
            ShootWeb();
        } else if (eventName == AnimatorEventsConfig::WEB_DESPAWN) {
            DespawnWeb();
        }
    }

    /// The use's strand of that number, from 0, has reached the target.
    virtual void OnWebImpact(int webNumber) = 0;

    void HitWithWeb() {
        this->_unitTarget->Movement().StopMove();
        this->HitTarget(this->_data.webImpactDamage);
    }

    // The settings are taken by value because their position is overwritten, which leaves the
    // model's data unchanged. The point is fixed when the leap starts and does not follow a target
    // that moves.
    Routine LeapTo(JumpAnimationSettings leap, Vec3 position) {
        leap.position = position;
        return this->_stateMachine.template Enter<JumpAnimation>(std::move(leap)).Play();
    }

private:
    void ShootWeb() {
        // At most one strand is held at a time. Replacing one also drops its subscription, so a
        // strand that had not yet arrived no longer hits.
        DespawnWeb();
        const Handle<SceneObject> chest = ChestOf(*this->_unitTarget);
        _web = _webSpawner.Spawn();
        // Subscribed before Shoot, so that an arrival cannot be missed. The lambda captures the
        // number at this moment, 0 for the first strand and 1 for the second, and the target is
        // tested again because it may be gone when the strand arrives.
        _impact = _web->OnSpawnComplete().Subscribe([this, number = _webHitNumber++] {
            if (this->_unitTarget) {
                OnWebImpact(number);
            }
        });
        _web->Shoot(this->_unit.Animator().GetBone(HumanoidBone::RightHand), chest);
    }

    void DespawnWeb() {
        // The subscription goes first, so that removing the strand cannot count as an impact.
        _impact.Reset();
        // The exchange empties _web before the strand is used, so a repeated call from an event,
        // the next shot or the release finds nothing to do.
        if (const Handle<IWebRenderer> web = std::exchange(_web, {})) {
            web->Despawn(true, false);
        }
    }

    IWebSpawner& _webSpawner;
    Handle<IWebRenderer> _web;
    Subscription _impact;
    int _webHitNumber = 0;
};

/// Flips onto the target, strikes, and launches it.
class WebFlipStrikeSkill final : public WebFinisher<WebFlipStrikeSkillModel> {
public:
    using WebFinisher::WebFinisher;

private:
    /// The flip always comes down on the fight floor, even beside a target that is in the air.
    static Vec3 OnFloor(Vec3 point) {
        point.y = 0.0f;
        return point;
    }

    Routine SkillSequence() override {
        // Makes the first hit of each use a strike again.
        _hitNumber = 0;
        FaceTarget();
        co_await Play(_data.ShootAnimation);
        // Held from the pull onwards. The sequence does not give it back itself, so it lasts until
        // the holds are released.
        _holds.Take(attr::InAir);
        co_await Play(_data.PoolAnimation);
        co_await LeapTo(_data.JumpAnimation,
                        OnFloor(_unitTarget->Position() + ContactOffset(_unit, *_unitTarget)));
        co_await Play(_data.EndAnimation);
        SkillComplete();
    }

    void OnWebImpact(int webNumber) override {
        // Further strands in the same use are shown but deal no damage.
        if (webNumber == 0) {
            HitWithWeb();
        }
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        WebFinisher::AnimatorEventsListener(eventName);
        if (IsHitEvent(eventName)) {
            // The increment comes after the comparison: the first hit sees 0 and takes
            // strikeDamage, the second sees 1 and takes launchDamage, as do those after it.
            const DamageObject& blow = _hitNumber++ == 0 ? _data.strikeDamage : _data.launchDamage;
            HitTarget(WithAttribute(blow, damage_attr::DisableFacing));
        }
    }

    int _hitNumber = 0;
};

/// Leaps to the target's head and drives a knee into it.
class KneeFinishSkill final : public WebFinisher<KneeFinishSkillModel> {
public:
    using WebFinisher::WebFinisher;

private:
    Routine SkillSequence() override {
        FaceTarget();
        co_await Play(_data.prepareAnimation);
        _holds.Take(attr::InAir);
        co_await LeapTo(_data.jumpAnimation, PointAboveHead());
        // The blow is handed to the animation state together with its target. This skill does not
        // listen for hit events itself, unlike the flip strike.
        const DamageAnimationSettings knee{
            _unitTarget,
            WithAttribute(ConstructDamage(_data.mainDamage), damage_attr::DisableFacing),
            _data.attackAnimation};
        co_await _stateMachine.Enter<DamageAnimation>(knee).Play();
        // Given back before the landing, so the unit no longer counts as in the air when the
        // reaction is asked for.
        _holds.GiveBack(attr::InAir);

        IUnitReactionManager& reactions = _unit.CombatManager().ReactionManager();
        // The unit lands through one of its own reactions. It is requested first, because the
        // state entered next is given that reaction to play.
        reactions.TryStart({std::make_shared<TweenedLandReactionData>(_data.landAnimation)});
        co_await _stateMachine.Enter<ReactionState>(&reactions.GetReaction<TweenedLandReaction>())
            .Play();
        co_await Play(_data.landCompleteAnimation);
        SkillComplete();
    }

    // Suppose the unit faces along z, the target stands at z 5 with its head at y 1.8,
    // ContactOffset gives z -1, and jumpOffset is x 0.5, y 0.3. Then z is 5 - 1 - 0.5 = 3.5 and y
    // is 1.8 + 0.3 = 2.1.
    Vec3 PointAboveHead() const {
        Vec3 point = _unitTarget->Position() + ContactOffset(_unit, *_unitTarget) -
                     _body.Forward() * _data.jumpOffset.x;
        // Replaces the height from the sum above, so the leap follows the head bone and not the
        // target's origin.
        point.y =
            _unitTarget->Animator().GetBone(HumanoidBone::Head)->Position().y + _data.jumpOffset.y;
        return point;
    }

    // The number is ignored, so each strand that arrives deals the web damage, unlike in the flip
    // strike.
    void OnWebImpact(int) override {
        _unitTarget->CombatManager().CanInterrupt(Priority());
        HitWithWeb();
    }
};

} // namespace

Owned<IActiveSkill> WebFlipStrikeSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<WebFlipStrikeSkill>(*this, unit, container);
}

Owned<IActiveSkill> KneeFinishSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<KneeFinishSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(WebFinisherModel) {
    type.Field("webSpawnDuration", &Self::webSpawnDuration)
        .Field("webImpactDamage", &Self::webImpactDamage);
}

KORVATH_DESCRIBE(WebFlipStrikeSkillModel) {
    type.Field("ShootAnimation", &Self::ShootAnimation)
        .Field("PoolAnimation", &Self::PoolAnimation)
        .Field("JumpAnimation", &Self::JumpAnimation)
        .Field("EndAnimation", &Self::EndAnimation)
        .Field("strikeDamage", &Self::strikeDamage)
        .Field("launchDamage", &Self::launchDamage);
}

KORVATH_DESCRIBE(KneeFinishSkillModel) {
    type.Field("mainDamage", &Self::mainDamage)
        .Field("prepareAnimation", &Self::prepareAnimation)
        .Field("jumpOffset", &Self::jumpOffset)
        .Field("jumpAnimation", &Self::jumpAnimation)
        .Field("attackAnimation", &Self::attackAnimation)
        .Field("landAnimation", &Self::landAnimation)
        .Field("landCompleteAnimation", &Self::landCompleteAnimation);
}

} // namespace korvath
