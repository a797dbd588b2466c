/*
 * Turns lists of stat operations into decorators and keeps them on a stats storage while a passive
 * skill calls for them. StatChanges builds the decorators once, then adds and withdraws those same
 * objects. The skills differ in where and when they use it: one changes the unit's stats for as
 * long as it is active, one does so for the unit's active skills, and one changes the unit's stats
 * only while health is low.
 */
#include "engine/reflection/describe.h"
#include "skills/passive/abstract_passive_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/health/health_system.h"
#include "units/stats/unit_stats.h"

namespace korvath {
namespace {

/// Stat operations as decorators of their own: sums at the front of a chain, multipliers at its
/// end.
class StatChanges {
public:
    explicit StatChanges(const std::vector<StatOperationModel>& operations) {
        for (const StatOperationModel& operation : operations) {
            // Any operation other than Multiplie is treated as a sum.
            auto& decorators = operation.operation == StatOperation::Multiplie
                                   ? _multiplicatedDecorators
                                   : _incrementedDecorators;
            // Each operation gets a decorator of its own, so a list that mixes sums and
            // multipliers can be split between the two ends of the chain.
            decorators.push_back(std::make_shared<UpdateStatsDecorator>(std::vector{operation}));
        }
    }

    /// Applying twice is the same as applying once.
    void ApplyTo(IStatsStorage& stats) const {
        // Taking the decorators out first is what keeps them from piling up: without it, each
        // health change of a wounded unit would add the bonus once more.
        WithdrawFrom(stats);
        for (const StatsDecoratorPtr& decorator : _incrementedDecorators) {
            stats.AddFirstModificator(decorator);
        }
        for (const StatsDecoratorPtr& decorator : _multiplicatedDecorators) {
            stats.AddLastModificator(decorator);
        }
    }

    // Also runs ahead of the first ApplyTo, when the storage holds none of these decorators yet.
    void WithdrawFrom(IStatsStorage& stats) const {
        for (const auto* decorators : {&_incrementedDecorators, &_multiplicatedDecorators}) {
            for (const StatsDecoratorPtr& decorator : *decorators) {
                stats.RemoveModificator(decorator);
            }
        }
    }

private:
    // Kept so that withdrawing can name the very objects that were added.
    std::vector<StatsDecoratorPtr> _incrementedDecorators;
    std::vector<StatsDecoratorPtr> _multiplicatedDecorators;
};

struct SetStatsModel final : PassiveSkillModel {
    std::vector<StatOperationModel> stats;

    Owned<IPassiveSkill> CreateSkill(Container& container) const override;
};

/// Changes the unit's stats.
class SetStatsPassiveSkill final : public AbstractPassiveSkill<SetStatsModel> {
public:
    using AbstractPassiveSkill::AbstractPassiveSkill;

private:
    void EnableOnUnit() override { _changes.ApplyTo(_unit.Stats()); }
    void DisableOnUnit() override { _changes.WithdrawFrom(_unit.Stats()); }

    // Built once from copies of the model's operations, after the base class has bound the model.
    StatChanges _changes{_model.stats};
};

Owned<IPassiveSkill> SetStatsModel::CreateSkill(Container& container) const {
    return CreatePassiveSkill<SetStatsPassiveSkill>(*this, container);
}

struct SetSkillStatsPassiveSkillModel final : PassiveSkillModel {
    AssetRef<ActiveSkillModel> modifiedSkill;
    bool applyToAllSkills = false;
    std::vector<SkillStatOperation> operations;

    Owned<IPassiveSkill> CreateSkill(Container& container) const override;
    AssetRef<ActiveSkillModel> ChangedSkill() const override {
        // No single skill can be named when all are changed, so the reference is empty even if one
        // is set in the model.
        return applyToAllSkills ? AssetRef<ActiveSkillModel>() : modifiedSkill;
    }
};

/// Changes the stats of one active skill or of all, those added later included. A skill that is
/// removed keeps the changes, because it comes back without an event.
class SetSkillStatsPassiveSkill final
    : public AbstractPassiveSkill<SetSkillStatsPassiveSkillModel> {
public:
    using AbstractPassiveSkill::AbstractPassiveSkill;

private:
    void EnableOnUnit() override {
        IActiveSkillsManager& skills = _unit.CombatManager().ActiveSkills();
        // Subscribing comes before the walk over the present skills, so one added during the walk
        // is still heard of. AddedSkill ignores a skill that it meets both ways.
        _subscriptions +=
            skills.OnAddSkill().Subscribe([this](IActiveSkill& skill) { AddedSkill(skill); });
        for (const Handle<IActiveSkill>& skill : skills.AllSkills()) {
            AddedSkill(*skill);
        }
    }

    void DisableOnUnit() override {
        // The list is emptied as it is taken, so a later activation finds no skill marked as
        // changed and applies the operations again.
        for (const Handle<IActiveSkill>& skill : std::exchange(_changedSkills, {})) {
            // A handle that has become empty has no stats left to restore.
            if (skill) {
                _changes.WithdrawFrom(skill->StatsStorage());
            }
        }
    }

    void AddedSkill(IActiveSkill& skill) {
        // Without applyToAllSkills the key must match, and an unset modifiedSkill matches nothing.
        const bool isMeant =
            _model.applyToAllSkills ||
            (_model.modifiedSkill && skill.Key() == _model.modifiedSkill->SkillName());
        if (isMeant && std::ranges::find(_changedSkills, Handle(&skill)) == _changedSkills.end()) {
            _changes.ApplyTo(skill.StatsStorage());
            _changedSkills.emplace_back(skill);
        }
    }

    StatChanges _changes{_model.operations};
    std::vector<Handle<IActiveSkill>> _changedSkills;
};

Owned<IPassiveSkill> SetSkillStatsPassiveSkillModel::CreateSkill(Container& container) const {
    return CreatePassiveSkill<SetSkillStatsPassiveSkill>(*this, container);
}

struct ExtraAttackPowerForHealthModel final : PassiveSkillModel {
    float healthForEnable = 0.5f; ///< The share of health at or below which the bonus holds.
    float attackPowerBonus = 0.0f;

    Owned<IPassiveSkill> CreateSkill(Container& container) const override;
};

/// A wounded unit charges its ultimate faster.
class ExtraAttackPowerForHealthSkill final
    : public AbstractPassiveSkill<ExtraAttackPowerForHealthModel> {
public:
    using AbstractPassiveSkill::AbstractPassiveSkill;

    void HandleEvent(UnitEvent eventType) override {
        // Events reach inactive skills too, and without the check a health change would bring the
        // bonus back after deactivation.
        if (eventType == UnitEvent::HealthChanged && IsActive()) {
            EnableOnUnit();
        }
    }

private:
    void EnableOnUnit() override {
        // With the default of 0.5, a unit at 0.5 or 0.3 of its health has the bonus and one at
        // 0.51 does not. Each health change asks again, so healing takes the bonus away.
        if (_unit.Health().Normalize() <= _model.healthForEnable) {
            _bonusAttackPower.ApplyTo(_unit.Stats());
        } else {
            // Withdraws the bonus only: the skill stays active and goes on following the health.
            DisableOnUnit();
        }
    }
    void RefreshOnUnit() override { EnableOnUnit(); }
    void DisableOnUnit() override { _bonusAttackPower.WithdrawFrom(_unit.Stats()); }

    // A negative bonus in the model becomes 0, so the skill never lowers the stat.
    StatChanges _bonusAttackPower{{{std::string(StatsUtility::ATTACK_POWER_HEALTH_BONUS_SCALER),
                                    StatOperation::Plus, std::max(_model.attackPowerBonus, 0.0f)}}};
};

Owned<IPassiveSkill> ExtraAttackPowerForHealthModel::CreateSkill(Container& container) const {
    return CreatePassiveSkill<ExtraAttackPowerForHealthSkill>(*this, container);
}

} // namespace

KORVATH_DESCRIBE(SetStatsModel) {
    type.Field("stats", &Self::stats);
}

KORVATH_DESCRIBE(SetSkillStatsPassiveSkillModel) {
    type.Field("modifiedSkill", &Self::modifiedSkill)
        .Field("applyToAllSkills", &Self::applyToAllSkills)
        .Field("operations", &Self::operations);
}

KORVATH_DESCRIBE(ExtraAttackPowerForHealthModel) {
    type.Field("healthForEnable", &Self::healthForEnable)
        .Field("attackPowerBonus", &Self::attackPowerBonus);
}

} // namespace korvath
