/*
 * Plays the attacks of a combo one after another and sends damage on the hit events of their
 * animations. IsAvailable demands the full charge and Prepare spends it. SkillSequence then steps
 * _currentAttackIndex, and AnimatorEventsListener reads the same index to choose the blow, so a
 * hit event counts for the attack being played.
 */
#include "engine/reflection/describe.h"
#include "skills/strike/fight_skill.h"
#include "units/unit_state/unit_state.h"

namespace korvath {

struct UltimateSkillModel final : ActiveSkillModel {
    AssetRef<ComboModel> combo;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// Spends a full charge on a whole combo, whose blows hit all round the unit.
class UltimateSkill final : public FightSkill<UltimateSkillModel> {
public:
    using FightSkill::FightSkill;

    // The order matters: the combo is tested for null before BlowCount reads it. A combo without
    // blows makes the skill unavailable, so no charge is spent on it.
    bool IsAvailable(std::string_view family) override {
        return _unit.State().AttackPower().Value() >= Cost() && _data.combo &&
               BlowCount(*_data.combo) > 0 && FightSkill::IsAvailable(family);
    }

private:
    float Cost() const { return static_cast<float>(_unit.State().AttackPowerForUltimate()); }
    // Ends the loop and also guards the listener: with three blows the index finishes at 3, and a
    // late hit event is ignored.
    bool IsAttackPrepared() const { return _currentAttackIndex < BlowCount(*_data.combo); }

    Handle<IUnit> ChooseTarget() override { return Owner(); }
    void Prepare() override { _unit.State().SpendAttackPower(Cost()); }

    Routine SkillSequence() override {
        for (_currentAttackIndex = 0; IsAttackPrepared(); ++_currentAttackIndex) {
            co_await StartTrigger(_data.combo->attacks[_currentAttackIndex].attackTrigger);
        }
        SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (IsHitEvent(eventName) && IsAttackPrepared()) {
            DamageObject blow = ComboBlow(*_data.combo, _currentAttackIndex);
            // Set on a local copy, so the combo's data stays as it was.
            blow.TemporaryData.Priority = Priority();
            _unit.CombatManager().TrySendDamage(blow);
        }
    }

    int _currentAttackIndex = 0;
};

} // namespace

Owned<IActiveSkill> UltimateSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<UltimateSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(UltimateSkillModel) {
    type.Field("combo", &Self::combo);
}

} // namespace korvath
