/*
 * Plays a swing clip that ends in a kick and hands the hero over to a landing reaction.
 * SkillSequence sets up the airborne state and times the end, while the clip's events, through
 * AnimatorEventsListener, switch protection, hit checks and the strand on and off. The sequence
 * does not wait for these events, so the end of a use must undo whatever they left on.
 * OnSkillComplete and OnInterrupt share AttackEnded for that and differ in how the strand goes.
 */
#include "combat/damage/collider_attacks.h"
#include "combat/reactions/air_reactions.h"
#include "engine/reflection/describe.h"
#include "skills/web/abstract_web_skill.h"
#include "units/body/unit_body.h"
#include "units/contracts/animator_events.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

struct WebSwingSkillModel final : ActiveSkillModel {
    AnimatorTriggerInfo swingTrigger;
    AnimatorTriggerInfo landAnimation;
    DamageObject damageObject;
    float skillDurationScale = 0.8f;      ///< The share of the swing after which the hero lands.
    Vec2 webConstraintOffset{3.0f, 8.0f}; ///< How far ahead and above the strand takes hold.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// A kick at the end of a short swing. The clip does the moving, and its events do the rest; the
/// strand is only for show.
class WebSwingSkill final : public AbstractActiveSkill<WebSwingSkillModel> {
public:
    WebSwingSkill(IUnit& unit, const WebSwingSkillModel& data, IWebSpawner& webSpawner,
                  IConfigProviderService& configProviderService)
        : AbstractActiveSkill(unit, data, configProviderService),
          _longAttack(unit.Transform().GetInChildren<ILongAttack>(Inactive::Include)),
          _webSpawner(webSpawner) {}

private:
    void OnUse() override {
        TryInitTarget({});
        RegisterAnimatorEvents();
        StartSkillSequence();
    }

    Routine SkillSequence() override {
        UnitUtils::UseSkillLayer(_body);
        _body.SetGravity(false);
        _unit.Attributes().Apply(attr::InAir);
        _unit.Attributes().Apply(attr::FlyingUp);
        TryTurnToTarget();
        // A swing clip of 1.5 s with the default scale of 0.8 is cut off after 1.2 s, when the
        // landing takes over.
        co_await Seconds(_unit.Animator().SetTrigger(_data.swingTrigger) *
                         _data.skillDurationScale);
        _unit.CombatManager().StartReactions(
            {std::make_shared<TweenedLandReactionData>(_data.landAnimation)});
        SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (eventName == AnimatorEventsConfig::START_JUMP) {
            // Protection lasts from START_JUMP to WEB_SPAWN. If the use stops in between,
            // AttackEnded takes it away.
            SetInvulnerable(true);
        } else if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT_START) {
            _longAttack->StartCheckHit(AsComboFinisher(ConstructDamage(_data.damageObject)));
        } else if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT_END) {
            _longAttack->StopCheckHit();
        } else if (eventName == AnimatorEventsConfig::WEB_SPAWN) {
            SetInvulnerable(false);
            ShootWeb();
        } else if (eventName == AnimatorEventsConfig::WEB_DESPAWN) {
            LetGoOfWeb();
        }
    }

    void OnSkillComplete() override {
        // Has to come first: it despawns the strand and empties _web, so that AttackEnded finds
        // none to destroy outright. An interruption skips this step and destroys the strand at
        // once.
        LetGoOfWeb();
        AttackEnded();
    }

    void OnInterrupt() override { AttackEnded(); }

    void AttackEnded() {
        if (const Handle<IWebRenderer> web = std::exchange(_web, {})) {
            web->Destroy();
        }
        DestroyWebTarget();
        _unit.Attributes().Remove(attr::InAir);
        _unit.Attributes().Remove(attr::FlyingUp);
        SetInvulnerable(false);
        ReleaseHeldUnit(_unit);
        if (_longAttack) {
            _longAttack->StopCheckHit();
        }
    }

    void TryTurnToTarget() {
        if (const Handle<IUnit> target = FirstFoundTarget()) {
            _unit.Movement().LookAtTarget(target->Position(), true);
            TryInitTarget(target);
        }
    }

    void ShootWeb() {
        // A second WEB_SPAWN in one use must not leave the first strand and anchor behind with no
        // handle to them.
        LetGoOfWeb();
        DestroyWebTarget();
        _webTarget = SceneObject::Create("Swing kick anchor");
        // The anchor is placed once and does not follow the hero. For a body at height 0, the
        // default offset puts it 3 ahead and 8 up.
        _webTarget->SetPosition(_body.Position() +
                                Horizontal(_body.Forward()) * _data.webConstraintOffset.x +
                                axis::Up * _data.webConstraintOffset.y);
        _web = ShootStrand(_webSpawner, _unit, HumanoidBone::RightHand, _webTarget);
    }

    void LetGoOfWeb() {
        // The handle is emptied as it is read, so a repeated call does nothing, as when
        // OnSkillComplete follows WEB_DESPAWN.
        if (const Handle<IWebRenderer> web = std::exchange(_web, {})) {
            web->Despawn(true, false);
        }
    }

    void DestroyWebTarget() {
        if (const Handle<SceneObject> anchor = std::exchange(_webTarget, {})) {
            anchor->Destroy();
        }
    }

    /// Holds one count at most, and leaves anyone else's protection alone.
    void SetInvulnerable(bool invulnerable) {
        // The exchange stores the new state and returns the old one. Calls with true, true and
        // false thus add one count and remove one, and a lone false from AttackEnded removes none.
        if (std::exchange(_isInvulnerable, invulnerable) == invulnerable) {
            return;
        }
        if (invulnerable) {
            UnitUtils::MadeInvulnerable(_unit);
        } else {
            UnitUtils::MadeNonInvulnerable(_unit);
        }
    }

    Handle<IWebRenderer> _web;
    Handle<SceneObject> _webTarget;
    Handle<ILongAttack> _longAttack;
    IWebSpawner& _webSpawner;
    bool _isInvulnerable = false;
};

// Stands below the class because CreateActiveSkill needs WebSwingSkill to be complete, while the
// class itself is built on the model.
Owned<IActiveSkill> WebSwingSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<WebSwingSkill>(*this, unit, container);
}

} // namespace

KORVATH_DESCRIBE(WebSwingSkillModel) {
    type.Field("swingTrigger", &Self::swingTrigger)
        .Field("landAnimation", &Self::landAnimation)
        .Field("damageObject", &Self::damageObject)
        .Field("skillDurationScale", &Self::skillDurationScale)
        .Field("webConstraintOffset", &Self::webConstraintOffset);
}

} // namespace korvath
