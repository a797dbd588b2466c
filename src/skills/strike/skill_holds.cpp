/*
 * Counts what one use of a skill takes from its unit and hands it back in a fixed order:
 * attributes, then layer, then undo steps.
 */
#include "skills/strike/skill_holds.h"

#include "units/body/unit_body.h"
#include "units/unit_utils.h"

namespace korvath {

void SkillHolds::Take(UnitAttribute attribute) {
    _attributes.push_back(attribute);
    _unit.Attributes().Apply(attribute);
}

void SkillHolds::TakeIfAbsent(UnitAttribute attribute) {
    if (!_unit.Has(attribute)) {
        Take(attribute);
    }
}

void SkillHolds::GiveBack(UnitAttribute attribute) {
    // An attribute taken twice has two entries, so each call drops one entry and one count.
    if (const auto held = std::ranges::find(_attributes, attribute); held != _attributes.end()) {
        _attributes.erase(held);
        _unit.Attributes().TryRemove(attribute);
    }
}

void SkillHolds::UseLayer(Layer layer) {
    _holdsLayer = true;
    _unit.Transform().SetLayer(layer);
}

void SkillHolds::RestoreLayer() {
    // The dead stay intangible.
    if (std::exchange(_holdsLayer, false) && !_unit.Has(attr::Dead)) {
        UnitUtils::RestoreLayer(_unit);
    }
}

void SkillHolds::SuspendGravity() {
    _unit.Body().SetGravity(false);
    OnRelease([this] { _unit.Body().SetGravity(true); });
}

void SkillHolds::ReleaseAll() {
    while (!_attributes.empty()) {
        GiveBack(_attributes.back());
    }
    RestoreLayer();
    // The list is emptied before the steps run, so a step that registers another or releases again
    // leaves this loop undisturbed.
    for (const std::function<void()>& undo : std::exchange(_undoSteps, {})) {
        undo();
    }
}

} // namespace korvath
