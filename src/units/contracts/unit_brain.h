#pragma once

#include "engine/core/handle.h"

namespace korvath {

class IUnit;

/// The part of a unit preset that tells an enemy how to think.
struct IUnitBehaviourSettings {
    virtual ~IUnitBehaviourSettings() = default;
};

/// The component that thinks for an enemy.
class IUnitBrain : public virtual Tracked {
public:
    /// The settings are content, and outlive the unit.
    virtual void SetBehaviour(const IUnitBehaviourSettings& settings) = 0;
    /// The same for an enemy that is already thinking.
    virtual void UpdateBehaviour(const IUnitBehaviourSettings& settings) = 0;
    virtual const IUnitBehaviourSettings* Behaviour() const = 0;
    /// Whom it is after.
    virtual Handle<IUnit> UnitTarget() const = 0;
    /// Also sets the unit's IsActive.
    virtual void SetAiEnabled(bool enabled) = 0;
};

} // namespace korvath
