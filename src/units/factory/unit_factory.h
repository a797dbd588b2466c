#pragma once

#include "engine/core/event.h"
#include "units/unit.h"

namespace korvath {

/// Turns presets into live units. A preset must outlive its units.
class IUnitFactory : public virtual Tracked {
public:
    virtual const Event<IUnit&>& OnSpawnUnit() const = 0;
    /// The hero made last.
    virtual Handle<IUnit> Player() const = 0;
    /// The new unit's object is inactive, and so is the unit.
    virtual Handle<IUnit> CreateUnit(const UnitPreset& preset, Vec3 pos, bool isBot) = 0;
    /// Builds the skill, reaction and damage managers anew. Follow it with the unit's Initialize.
    virtual void InitUnitSkillsManagers(const UnitPreset& preset, IUnit& unit) = 0;
    virtual void InitUnitStats(const UnitPreset& preset, IUnit& unit) = 0;
};

} // namespace korvath
