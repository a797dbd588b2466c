#pragma once

#include "units/unit.h"

#include <functional>

namespace korvath {

/// Whatever a skill has taken from its unit for one use. Releasing gives back exactly that, and
/// nothing that another cause holds, wherever the skill was cut short.
class SkillHolds {
public:
    explicit SkillHolds(IUnit& unit) : _unit(unit) {}

    /// Adds one count.
    void Take(UnitAttribute attribute);
    /// The same, unless the unit has the attribute already.
    void TakeIfAbsent(UnitAttribute attribute);
    /// Removes one count, if this use still holds one.
    void GiveBack(UnitAttribute attribute);

    /// Moves the body off its team's layer.
    void UseLayer(Layer layer);
    void RestoreLayer();
    void SuspendGravity();
    /// Anything else that must be undone.
    void OnRelease(std::function<void()> undo) { _undoSteps.push_back(std::move(undo)); }

    void ReleaseAll();

private:
    IUnit& _unit;
    std::vector<UnitAttribute> _attributes;
    std::vector<std::function<void()>> _undoSteps;
    bool _holdsLayer = false;
};

} // namespace korvath
