/*
 * Plays skills and weapon drops as reactions in a unit's queue. ActiveSkillReaction adds a skill
 * to the unit for one run and ends with that skill's final status, while the passive and weapon
 * reactions complete by themselves. An active skill is built once per name and found again by
 * later runs.
 */
#include "combat/reactions/skill_reactions.h"

#include "engine/reflection/describe.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/weapons_manager.h"

namespace korvath {

void ActiveSkillReaction::PreInitialize(const UnitReactionData& reaction) {
    SkillFor(*static_cast<const ActiveSkillReactionData&>(reaction).Skill);
}

void ActiveSkillReaction::Start() {
    IActiveSkillsManager& skills = _unit.CombatManager().ActiveSkills();
    skills.InterruptAll();
    IActiveSkill& skill = SkillFor(*Data().Skill);
    _skill = skill;
    skills.Add(skill);
    // Both _skill and the subscription are in place before Use, so a skill that ends inside Use is
    // still heard and still removed.
    _skillStatus = skill.OnSetStatus().Subscribe([this](SkillStatus status) {
        if (status == SkillStatus::Success) {
            Complete();
        } else if (status == SkillStatus::Failed) {
            Interrupt();
        }
    });
    skill.Use();
}

IActiveSkill& ActiveSkillReaction::SkillFor(const ActiveSkillModel& model) {
    // The name alone is the key, so a second model of the same name gets the skill built from the
    // first.
    Handle<IActiveSkill>& skill = _skills[model.SkillName()];
    if (!skill) {
        skill = _unit.CombatManager().ActiveSkills().Build(model);
    }
    return *skill;
}

void ActiveSkillReaction::ReleaseSkill() {
    // Unsubscribing comes first, so a status change caused by Remove does not reach this reaction.
    _skillStatus.Reset();
    if (const Handle<IActiveSkill> skill = std::exchange(_skill, {})) {
        _unit.CombatManager().ActiveSkills().Remove(*skill);
    }
}

void PassiveSkillReaction::Start() {
    _unit.CombatManager().PassiveSkills().Add(Data().Skill.Get());
    Complete();
}

void DropWeaponReaction::Start() {
    _routine.Start(DropWeapons());
}

Routine DropWeaponReaction::DropWeapons() {
    const auto drop = [this] {
        _unit.Weapons().DropCurrentWeapon(Data().DestroyWeapon, Data().DropForce, false);
    };
    // A unit that ignores the drop still completes, so its queue moves on.
    if (!_unit.Has(attr::IgnoreDropWeapon)) {
        drop();
        // Without DropAll this loop never runs, and the single drop above is all.
        while (Data().DropAll && _unit.Weapons().IsEquipped()) {
            drop();
            co_await NextFrame();
        }
    }
    Complete();
}

KORVATH_DESCRIBE(ActiveSkillReactionData) {
    type.Field("Skill", &Self::Skill);
}

KORVATH_DESCRIBE(PassiveSkillReactionData) {
    type.Field("Skill", &Self::Skill);
}

KORVATH_DESCRIBE(DropWeaponReactionData) {
    type.Field("DestroyWeapon", &Self::DestroyWeapon)
        .Field("DropForce", &Self::DropForce)
        .Field("DropAll", &Self::DropAll);
}

} // namespace korvath
