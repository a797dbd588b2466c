/*
 * One skill closes in on a target and plays a combo whose blows are timed by the animation. Two
 * paths run side by side: the sequence faces, dashes and plays a clip for each attack, while
 * animator events reach the listener, which deals the damage. They share `_currentAttackIndex`,
 * which Prepare has to reset before the sequence starts. The combo may be missing; the skill then
 * reports itself unavailable, and a sequence started anyway interrupts itself.
 */
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "skills/strike/attack_skill.h"
#include "skills/strike/fight_skill.h"
#include "units/contracts/unit_reaction.h"

#include <fmt/format.h>

namespace korvath {

struct PowerStrikeSkillModel final : AttackSkillModel {
    float bonusAttackRadius = 0.0f; ///< Between the bodies.
    AssetRef<DashConfig> dashConfig;
    float minDashDistance = 0.0f; ///< Between the centres. Any closer, there is no dash.
    DamageObject bonusAttack;
    std::string bonusEffectUnderFeet;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

bool IsSettled(const IUnit& unit) {
    return unit.CombatManager().ReactionManager().ActiveReactions().empty();
}

/// A heavy blow at one target: a dash to it when it is far, then the combo. The first hit lands
/// on the target alone; every later one strikes the hit box and the target with it.
class PowerStrikeSkill final : public FightSkill<PowerStrikeSkillModel> {
public:
    using FightSkill::FightSkill;

    Vec2 UsageRange() const override {
        return _data.combo ? _data.combo->optimalUsageDistance : _data.usageRange;
    }

    bool IsAvailable(std::string_view family) override {
        // The target lookup comes last, so it is skipped when the family or the combo already
        // rules the skill out.
        return FightSkill::IsAvailable(family) && _data.combo && KeptOrNewTarget();
    }

private:
    Handle<IUnit> ChooseTarget() override { return KeptOrNewTarget(); }

    void Prepare() override {
        _currentAttackIndex = 0;
        if (const Handle<ILongAttack> longAttack = LongAttack()) {
            // Captures the handle and not the skill, and tests it again, since the long attack may
            // be gone when the holds are released.
            _holds.OnRelease([longAttack] {
                if (longAttack) {
                    longAttack->StopCheckHit();
                }
            });
        }
    }

    bool IsComboPrepared() const {
        return _data.combo && _currentAttackIndex < BlowCount(*_data.combo);
    }

    Routine SkillSequence() override {
        if (!IsComboPrepared()) {
            Log::Info(fmt::format("error while use attack index:{} attacks count:{}",
                                  _currentAttackIndex, _data.combo ? BlowCount(*_data.combo) : 0));
            Interrupt();
            co_return;
        }
        FaceTarget();
        // The limit itself counts as far: with 3, a target at 3 is dashed to and one at 2.9 is
        // not.
        if (DistanceToTarget() >= _data.minDashDistance) {
            co_await DashToTarget(_data.dashConfig);
        }
        FaceTarget();
        _unit.Animator().SetApplyRootMotion(true);
        // This loop deals no damage. It keeps iterators across each wait, so the attack list must
        // not change while the skill runs.
        for (const DamageObject& attack : _data.combo->attacks) {
            co_await Play(attack.attackTrigger);
        }
        SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (IsHitEvent(eventName) && IsComboPrepared()) {
            Strike(_data.combo->attacks[_currentAttackIndex]);
        } else if (eventName == AnimatorEventsConfig::CHECK_FOR_SPECIAL_HIT) {
            TryBonusSlam(
                _unit,
                WithAttribute(ConstructDamage(_data.bonusAttack), damage_attr::DisableFacing),
                _data.bonusAttackRadius, _data.bonusEffectUnderFeet, IsSettled);
        }
    }

    void Strike(const DamageObject& attack) {
        if (_currentAttackIndex == 0) {
            // Moved on before the blow, so a hit event raised while it lands already counts as a
            // later one. The index stops at 1: later hits use the second attack, and a combo of
            // one blow ignores them.
            _currentAttackIndex = 1;
            HitTarget(attack);
            return;
        }
        const DamageObject blow = ConstructDamage(attack);
        const UnitList hit = _unit.CombatManager().TrySendDamage(blow);
        // The same blow goes to the target directly only if the box missed it, so it is not struck
        // twice.
        if (_unitTarget && std::ranges::find(hit, _unitTarget) == hit.end()) {
            _unit.CombatManager().SendDamage(blow, {_unitTarget});
        }
    }

    int _currentAttackIndex = 0;
};

} // namespace

Owned<IActiveSkill> PowerStrikeSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<PowerStrikeSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(PowerStrikeSkillModel) {
    type.Field("bonusAttackRadius", &Self::bonusAttackRadius)
        .Field("dashConfig", &Self::dashConfig)
        .Field("minDashDistance", &Self::minDashDistance)
        .Field("bonusAttack", &Self::bonusAttack)
        .Field("bonusEffectUnderFeet", &Self::bonusEffectUnderFeet);
}

} // namespace korvath
