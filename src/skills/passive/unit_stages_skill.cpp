/*
 * Moves a unit through stages chosen by its share of health, giving it each stage's skills,
 * passives, counter reactions and animator styles. Enabling, refreshing and health changes all
 * lead to FollowHealth, which picks a stage, tears the old one down and starts EnterStage as a
 * coroutine. EnterStage waits until the unit is free before it hands anything out, and
 * TearDownStage takes the same things back. Both work from _currentStage, so that may change only
 * between the teardown and the new entry.
 */
#include "skills/passive/unit_stages_skill.h"

#include "combat/counter_reactions/counter_reactions.h"
#include "engine/reflection/describe.h"
#include "skills/passive/abstract_passive_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/contracts/weapons_manager.h"
#include "units/factory/unit_preset.h"
#include "units/health/health_system.h"
#include "units/stats/unit_stats.h"
#include "units/unit_state/unit_state.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {
namespace {

class UnitStagesSkill final : public AbstractPassiveSkill<UnitStagesModel> {
public:
    using AbstractPassiveSkill::AbstractPassiveSkill;

    void HandleEvent(UnitEvent eventType) override {
        // Events that arrive while the skill is inactive can be ignored, as EnableOnUnit reads the
        // health afresh.
        if (eventType == UnitEvent::HealthChanged && IsActive()) {
            FollowHealth();
        }
    }

private:
    void EnableOnUnit() override {
        FollowHealth();
        // The lambda holds a bare this, so the subscription must not outlive the skill. It applies
        // the styles of whichever stage is current at the drop.
        _subscriptions += _unit.Weapons().Dropped().Subscribe(
            [this](Handle<WeaponController>) { ApplyStyles(); });
    }

    void RefreshOnUnit() override { FollowHealth(); }

    void DisableOnUnit() override {
        TearDownStage();
        // Without this, enabling the skill again at the same health would find the stage unchanged
        // and not enter it.
        _currentStage = nullptr;
    }

    void FollowHealth() {
        const float health = _unit.Health().Normalize();
        // The first match wins and both borders count: with stages of 1 to 0.5 and 0.5 to 0, a
        // health of exactly 0.5 belongs to the first. Health in a gap between stages finds nothing
        // and leaves the current stage in place.
        const auto stage =
            std::ranges::find_if(_model.stages, [health](const AssetRef<UnitStage>& each) {
                return each->healthBorders.y <= health && health <= each->healthBorders.x;
            });
        // A health change does not interrupt a running entry; the stage is chosen again at the
        // next change or refresh after the entry ends.
        if (!_setStageRoutine.IsPlaying() && stage != _model.stages.end() &&
            stage->Get() != _currentStage) {
            TearDownStage();
            _currentStage = stage->Get();
            _setStageRoutine.Start(EnterStage(stage == _model.stages.begin()));
        }
    }

    void TearDownStage() {
        // Stopped first, so that a suspended entry cannot resume and hand out skills after they
        // were removed. A stopped entry does not reach its own releases, so both attributes are
        // given back here.
        _setStageRoutine.Stop();
        Hold(attr::Invulnerable, _holdsInvulnerable, false);
        Hold(attr::Stunned, _holdsStunned, false);
        if (_currentStage == nullptr) {
            return;
        }
        ICombatManager& combat = _unit.CombatManager();
        for (const ActiveSkillContainer& skill : _currentStage->skillsOnStage) {
            combat.SkillTaskManager().RemoveSkill(skill.skillModel.Get());
        }
        for (const AssetRef<PassiveSkillModel>& passive : _currentStage->passiveSkills) {
            combat.PassiveSkills().Remove(passive.Get());
        }
        combat.CounterReactions().RemoveAll(_currentStage->counterReactions);
    }

    // isFirst means first in the list, not first to be entered: a unit healed back into that stage
    // gets no entry animation either.
    Routine EnterStage(bool isFirst) {
        const UnitStage& stage = *_currentStage;
        ICombatManager& combat = _unit.CombatManager();
        Hold(attr::Invulnerable, _holdsInvulnerable, true);
        while (!_unit.CanUseSkill() || !_unit.CanMove() || combat.ActiveSkills().HasActive() ||
               !_unit.State().IsOnGround()) {
            co_await NextFrame();
        }
        if (!isFirst && !stage.withoutAnimation &&
            !stage.EnableStageAnimation.parameterName.empty()) {
            Hold(attr::Stunned, _holdsStunned, true);
            co_await Seconds(_unit.Animator().SetTrigger(stage.EnableStageAnimation));
            Hold(attr::Stunned, _holdsStunned, false);
        }

        ApplyStyles();
        for (const ActiveSkillContainer& skill : stage.skillsOnStage) {
            combat.SkillTaskManager().AddSkill(skill.skillModel.Get());
        }
        for (const AssetRef<PassiveSkillModel>& passive : stage.passiveSkills) {
            combat.PassiveSkills().Add(passive.Get());
        }
        combat.CounterReactions().AddAll(stage.counterReactions);
        Hold(attr::Invulnerable, _holdsInvulnerable, false);
        _unit.Movement().StopMove();
        combat.ActiveSkills().Use(stage.transitionSkill.Get());
    }

    void ApplyStyles() {
        if (_currentStage == nullptr) {
            return;
        }
        const UnitStage::IdleSettings& own = _currentStage->CustomMovement;
        const UnitPreset& preset = *_unit.Stats().Preset();
        if (own.Enabled) {
            _unit.Animator().SetStyles(own.IdleDefault, own.IdleSpecial, own.MoveStyle, true);
        } else {
            _unit.Animator().SetStyles(preset.idleStyle, preset.idleSpecial, preset.moveStyle,
                                       true);
        }
    }

    /// Gives back only the count that this skill took.
    void Hold(UnitAttribute attribute, bool& held, bool hold) {
        // The exchange stores the new state and returns the old one, so a repeated call changes
        // nothing. That lets TearDownStage release both attributes without knowing how far the
        // entry got.
        if (std::exchange(held, hold) == hold) {
            return;
        }
        if (hold) {
            _unit.Attributes().Apply(attribute);
        } else {
            _unit.Attributes().Remove(attribute);
        }
    }

    const UnitStage* _currentStage = nullptr;
    bool _holdsInvulnerable = false;
    bool _holdsStunned = false;
    CoroutineContainer _setStageRoutine;
};

} // namespace

Owned<IPassiveSkill> UnitStagesModel::CreateSkill(Container& container) const {
    return CreatePassiveSkill<UnitStagesSkill>(*this, container);
}

KORVATH_DESCRIBE_AS(UnitStage::IdleSettings, "IdleSettings") {
    type.Field("Enabled", &Self::Enabled)
        .Field("IdleSpecial", &Self::IdleSpecial)
        .Field("IdleDefault", &Self::IdleDefault)
        .Field("MoveStyle", &Self::MoveStyle);
}

KORVATH_DESCRIBE(UnitStage) {
    type.Field("healthBorders", &Self::healthBorders)
        .Field("CustomMovement", &Self::CustomMovement)
        .Field("EnableStageAnimation", &Self::EnableStageAnimation)
        .Field("withoutAnimation", &Self::withoutAnimation)
        .Field("transitionSkill", &Self::transitionSkill)
        .Field("skillsOnStage", &Self::skillsOnStage)
        .Field("passiveSkills", &Self::passiveSkills)
        .Field("counterReactions", &Self::counterReactions);
}

KORVATH_DESCRIBE(UnitStagesModel) {
    type.Field("stages", &Self::stages);
}

} // namespace korvath
