/*
 * Builds a skill that closes a long gap with a dash and then plays the combo's clips one after
 * another. The base class picks the target, registers the clip listener and calls Prepare before
 * it starts the sequence. The sequence and the listener run side by side: the first decides which
 * clip plays, the second turns hit events into blows by its own counter.
 */
#include "engine/reflection/describe.h"
#include "skills/strike/fight_skill.h"

namespace korvath {

struct DashAttackSkillModel final : ActiveSkillModel {
    AssetRef<korvath::DashConfig> DashConfig;
    float minimalDashDistance = 0.0f; ///< Between the centres. Any closer, there is no dash.
    AssetRef<ComboModel> attackCombo;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// Closes in on a far target, and then plays a whole combo at it, with no further presses.
class DashAttackSkill final : public FightSkill<DashAttackSkillModel> {
public:
    using FightSkill::FightSkill;

private:
    void Prepare() override {
        _currentAttackIndex = 0;
        _unit.Movement().SetDisableRootMotion(false);
        _unit.Animator().SetApplyRootMotion(true);
    }

    Routine SkillSequence() override {
        if (DistanceToTarget() >= _data.minimalDashDistance) {
            co_await DashToTarget(_data.DashConfig);
        }
        for (const DamageObject& attack : _data.attackCombo->attacks) {
            FaceTarget();
            co_await Play(attack.attackTrigger);
        }
        SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        // The counter runs on across the clips. If the count is 3, three hit events take attacks
        // 0, 1 and 2, and a fourth is ignored instead of reading past the list.
        if (IsHitEvent(eventName) && _currentAttackIndex < BlowCount(*_data.attackCombo)) {
            HitArea(_data.attackCombo->attacks[_currentAttackIndex++]);
        }
    }

    int _currentAttackIndex = 0;
};

} // namespace

Owned<IActiveSkill> DashAttackSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<DashAttackSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(DashAttackSkillModel) {
    type.Field("DashConfig", &Self::DashConfig)
        .Field("minimalDashDistance", &Self::minimalDashDistance)
        .Field("attackCombo", &Self::attackCombo);
}

} // namespace korvath
