/*
 * Works out where a skill aims, at a unit or just ahead of its own, and lets a routine wait for a
 * skill to end.
 */
#include "units/contracts/active_skill.h"

#include "units/body/unit_body.h"

namespace korvath {

UnitSkillTarget::UnitSkillTarget(Handle<IUnit> unit)
    : _unit(unit), _lastPosition(unit ? unit->Body().ColliderCenter() : Vec3{}) {}

// The remembered position is refreshed only by calls made while the unit exists.
Vec3 UnitSkillTarget::TargetPosition() const {
    if (_unit) {
        _lastPosition = _unit->Body().ColliderCenter();
    }
    return _lastPosition;
}

Handle<SceneObject> UnitSkillTarget::Target() const {
    return _unit ? &_unit->Transform() : nullptr;
}

Vec3 EmptySkillTarget::TargetPosition() const {
    return _unit->Position() + _unit->Body().Forward();
}

// The handle is tested again every frame, so a destroyed skill ends the wait.
Routine WaitUntilCompleteSkill(Handle<IActiveSkill> skill) {
    while (skill && skill->Status() == SkillStatus::Running) {
        co_await NextFrame();
    }
}

} // namespace korvath
