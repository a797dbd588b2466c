#pragma once

#include "engine/physics/contact_listeners.h"
#include "engine/scene/component.h"
#include "units/conditions/unit_conditions.h"

namespace korvath {

/// Level geometry that does something to a unit that runs into it. It hears of every contact, for
/// as long as the unit pushes: the actions' own conditions keep them from starting over and over.
class IUnitDetectorArea : public virtual Tracked {
public:
    virtual void UnitEntered(IUnit& unit) = 0;
    virtual void UnitEscaped(IUnit& unit) = 0;
};

class IUnitDetectorAreaAction {
public:
    virtual ~IUnitDetectorAreaAction() = default;
    /// True when it started.
    virtual bool TryStart(IUnit& unit) const = 0;
};

struct UnitDetectorAreaActions final : IUnitDetectorAreaAction {
    bool tryStartAll = false; ///< Otherwise the first that starts is the last to be tried.
    std::vector<AssetRef<IUnitDetectorAreaAction>> actions;

    bool TryStart(IUnit& unit) const override;
};

/// Makes the unit use a skill, teaching it first if need be.
struct UnitDetectorAreaSkillAction final : IUnitDetectorAreaAction {
    UnitConditionRef launchCondition;
    bool stopAllSkills = false;
    AssetRef<ActiveSkillModel> skillModel;

    bool TryStart(IUnit& unit) const override;
};

class UnitDetectorArea : public IUnitDetectorArea {
public:
    void UnitEntered(IUnit& unit) override;
    void UnitEscaped(IUnit& unit) override;

    AssetRef<UnitDetectorAreaActions> enterActions;
    AssetRef<UnitDetectorAreaActions> exitActions;
};

/// An area on a scene object.
class UnitDetectorAreaCollider final : public Component,
                                       public UnitDetectorArea,
                                       public IControllerHitListener {
    void OnControllerColliderHit(const Collision& hit) override;
};

} // namespace korvath
