/*
 * Turns health lost in combat into attack power for a unit of the player's team. Each model builds
 * a skill that subscribes to one of the unit's health signals when it is enabled, and both
 * handlers end in the shared Grant. The subscriptions are held by the base class, which ends them
 * on deactivation, so neither skill needs a disabling step.
 */
#include "combat/contracts/combat_signals.h"
#include "engine/reflection/describe.h"
#include "skills/passive/abstract_passive_skill.h"
#include "units/contracts/unit_animator.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"
#include "utility/pools/effect_pool.h"

namespace korvath {
namespace {

/// What the two skills that turn lost health into the hero's attack power share.
struct FocusSkillModel : PassiveSkillModel {
    int hpToFocusConvertFactor = 10; ///< The health that makes one point of power.
    AssetRef<EffectPreset> effect;

    void Grant(IUnit& unit, int health, float scale) const {
        // A signal with no health in it, or a unit of another team, brings neither power nor
        // effect.
        if (health > 0 && unit.Team() == UnitType::Player) {
            // The casts keep the fraction: 25 health at a factor of 10 is 2.5 points, and a scale
            // of 0.25 makes that 0.625.
            unit.State().ReceiveAttackPower(
                scale * (static_cast<float>(health) / static_cast<float>(hpToFocusConvertFactor)));
            unit.Animator().CreateAndPlayEffect(effect.Get());
        }
    }
};

struct ExtraFocusOnHitPassiveSkillModel final : FocusSkillModel {
    float focusScaler = 0.25f;
    std::vector<DamageAttribute> disallowedDamageAttributes;

    Owned<IPassiveSkill> CreateSkill(Container& container) const override;
};

/// For the health that the unit takes from others.
class ExtraFocusOnHitPassiveSkill final
    : public AbstractPassiveSkill<ExtraFocusOnHitPassiveSkillModel> {
public:
    using AbstractPassiveSkill::AbstractPassiveSkill;

private:
    void EnableOnUnit() override {
        _subscriptions += _unit.Events().Subscribe<SubtractUnitHealthSignal>(
            [this](const SubtractUnitHealthSignal& signal) {
                // The search returns the end when the two lists share nothing, so a single
                // disallowed attribute refuses the hit and an empty disallowed list refuses none.
                const bool isAllowed =
                    std::ranges::find_first_of(signal.DamageAttributes,
                                               _model.disallowedDamageAttributes) ==
                    signal.DamageAttributes.end();
                // Arriving through the unit's own events is not enough: the signal must also name
                // this unit as its sender.
                if (signal.Sender == &_unit && isAllowed) {
                    _model.Grant(_unit, signal.Health, _model.focusScaler);
                }
            });
    }
};

Owned<IPassiveSkill> ExtraFocusOnHitPassiveSkillModel::CreateSkill(Container& container) const {
    return CreatePassiveSkill<ExtraFocusOnHitPassiveSkill>(*this, container);
}

struct ExtraFocusOnTakingDamagePassiveSkillModel final : FocusSkillModel {
    Owned<IPassiveSkill> CreateSkill(Container& container) const override;
};

/// For the health that the unit loses.
class ExtraFocusOnTakingDamagePassiveSkill final
    : public AbstractPassiveSkill<ExtraFocusOnTakingDamagePassiveSkillModel> {
public:
    using AbstractPassiveSkill::AbstractPassiveSkill;

private:
    void EnableOnUnit() override {
        _subscriptions += _unit.Events().Subscribe<SubtractHealthSignal>(
            [this](const SubtractHealthSignal& signal) {
                // The full scale means that 30 lost health gives 3 points at the default factor.
                // Neither sender nor attributes matter here.
                _model.Grant(_unit, signal.Health, 1.0f);
            });
    }
};

Owned<IPassiveSkill>
ExtraFocusOnTakingDamagePassiveSkillModel::CreateSkill(Container& container) const {
    return CreatePassiveSkill<ExtraFocusOnTakingDamagePassiveSkill>(*this, container);
}

} // namespace

KORVATH_DESCRIBE(FocusSkillModel) {
    type.Field("hpToFocusConvertFactor", &Self::hpToFocusConvertFactor)
        .Field("effect", &Self::effect);
}

KORVATH_DESCRIBE(ExtraFocusOnHitPassiveSkillModel) {
    type.Field("focusScaler", &Self::focusScaler)
        .Field("disallowedDamageAttributes", &Self::disallowedDamageAttributes);
}

KORVATH_DESCRIBE(ExtraFocusOnTakingDamagePassiveSkillModel) {}

} // namespace korvath
