/*
 * Turns a unit's contact with an area into actions on that unit. The collider finds the unit on
 * its own object and passes it to UnitEntered, which hands it to the enter actions, if there are
 * any. Those try their list in order, and a skill action checks its condition before it makes the
 * unit use the skill.
 */
#include "units/body/detector_area.h"

#include "engine/reflection/describe.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/skill_models.h"

namespace korvath {

bool UnitDetectorAreaActions::TryStart(IUnit& unit) const {
    bool started = false;
    for (const AssetRef<IUnitDetectorAreaAction>& action : actions) {
        // TryStart stands first so that it runs even after an earlier start; the other way round,
        // `||` would skip it and `tryStartAll` would have no effect.
        started = action->TryStart(unit) || started;
        if (started && !tryStartAll) {
            break;
        }
    }
    return started;
}

bool UnitDetectorAreaSkillAction::TryStart(IUnit& unit) const {
    if (!launchCondition.IsPassed(unit)) {
        return false;
    }
    IActiveSkillsManager& skills = unit.CombatManager().ActiveSkills();
    if (stopAllSkills) {
        // Comes after the condition, so a refused launch interrupts nothing.
        skills.InterruptAll();
    }
    // A different key means that the skill is not yet there under its name, and it has to be added
    // before Use.
    if (skills.Get(skillModel.Get()).Key() != skillModel->SkillName()) {
        skills.Add(skillModel.Get());
    }
    skills.Use(skillModel.Get());
    return true;
}

void UnitDetectorArea::UnitEntered(IUnit& unit) {
    if (enterActions) {
        enterActions->TryStart(unit);
    }
}

void UnitDetectorArea::UnitEscaped(IUnit& unit) {
    if (exitActions) {
        exitActions->TryStart(unit);
    }
}

void UnitDetectorAreaCollider::OnControllerColliderHit(const Collision&) {
    // A controller reports only to its own object, so this is an area that sits on a unit.
    if (const Handle<IUnit> unit = Object().Get<IUnit>()) {
        UnitEntered(*unit);
    }
}

KORVATH_DESCRIBE(UnitDetectorAreaActions) {
    type.Field("tryStartAll", &Self::tryStartAll).Field("actions", &Self::actions);
}

KORVATH_DESCRIBE(UnitDetectorAreaSkillAction) {
    type.Field("launchCondition", &Self::launchCondition)
        .Field("stopAllSkills", &Self::stopAllSkills)
        .Field("skillModel", &Self::skillModel);
}

KORVATH_DESCRIBE(UnitDetectorAreaCollider) {
    type.Field("enterActions", &Self::enterActions).Field("exitActions", &Self::exitActions);
}

} // namespace korvath
