/*
 * Gives a unit a move that sends an enemy upwards: SkillSequence() faces the target and, depending
 * on the distance, either dashes to it or plays the launch clip. The damage is dealt apart from
 * that, in AnimatorEventsListener(), when a clip sends its hit event; there the target is chosen
 * again among the units found. The same event may also set off a bonus slam around the unit.
 */
#include "engine/reflection/describe.h"
#include "skills/strike/fight_skill.h"

namespace korvath {

struct AirLauncherSkillModel final : ActiveSkillModel {
    AssetRef<DashConfig> dashConfig;
    float minDashDistance = 0.0f;        ///< Between the centres.
    AssetRef<ComboModel> airLaunchCombo; ///< Only its first blow is used.
    float bonusAttackRadius = 0.0f;      ///< Between the bodies.
    DamageObject bonusAttack;
    std::string bonusEffectUnderFeet;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

bool IsGrounded(const IUnit& unit) {
    return !unit.Attributes().HasAny({attr::Dead, attr::Laying, attr::InAir, attr::LaunchingUp});
}

/// The blow that sends an enemy into the air. A far one gets the dash's blow instead.
class AirLauncherSkill final : public FightSkill<AirLauncherSkillModel> {
public:
    using FightSkill::FightSkill;

private:
    // Throws std::out_of_range if the combo has no attacks.
    const DamageObject& LaunchBlow() const { return _data.airLaunchCombo->attacks.at(0); }

    Routine SkillSequence() override {
        FaceTarget();
        // The limit itself counts as far: with 3, a target at 3 is dashed at and one at 2.9 gets
        // the launch clip.
        if (DistanceToTarget() >= _data.minDashDistance) {
            co_await DashToTarget(_data.dashConfig);
        } else {
            co_await Play(LaunchBlow().attackTrigger);
        }
        SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (!IsHitEvent(eventName)) {
            return;
        }
        // std::ranges::min must not be given an empty range, hence the test for emptiness.
        if (IsTargetsFound() && !FoundTargets().empty()) {
            _unitTarget = std::ranges::min(FoundTargets(), {}, [this](Handle<IUnit> enemy) {
                return UnitUtils::DistanceBetweenColliders(Owner(), enemy);
            });
            _unitTarget->Movement().StopMove();
            HitTarget(WithAttribute(LaunchBlow(), damage_attr::ComboFinished));
        }
        // Stands outside the condition above, so the slam is tried even when the blow found
        // nobody.
        TryBonusSlam(_unit, ConstructDamage(_data.bonusAttack), _data.bonusAttackRadius,
                     _data.bonusEffectUnderFeet, IsGrounded);
        _unit.Movement().StopMove();
    }
};

} // namespace

Owned<IActiveSkill> AirLauncherSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<AirLauncherSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(AirLauncherSkillModel) {
    type.Field("dashConfig", &Self::dashConfig)
        .Field("minDashDistance", &Self::minDashDistance)
        .Field("airLaunchCombo", &Self::airLaunchCombo)
        .Field("bonusAttackRadius", &Self::bonusAttackRadius)
        .Field("bonusAttack", &Self::bonusAttack)
        .Field("bonusEffectUnderFeet", &Self::bonusEffectUnderFeet);
}

} // namespace korvath
