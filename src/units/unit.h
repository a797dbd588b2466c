#pragma once

#include "engine/scene/component.h"
#include "units/attributes/unit_attributes_state.h"

#include <string>

namespace korvath {

class Container;
class HealthSystem;
class IBlobShadow;
class ICombatManager;
class IDeathHandler;
class IObstaclesDetector;
class IUnitAnimator;
class IUnitBody;
class IUnitDamageRenderer;
class IUnitEventBus;
class IUnitInput;
class IUnitMovement;
class IUnitSettings;
class IUnitState;
class IUnitStats;
class IWeaponsManager;
struct Skin;
struct UnitPreset;

/// A unit's team.
enum class UnitType { Player, Enemy };

/// The hero or an enemy: the one door through which the rest of the game reaches a unit.
///
/// Keep a unit as a Handle; it can be destroyed between any two frames. The references returned
/// here are good until the end of the frame.
class IUnit : public virtual Tracked {
public:
    virtual UnitType Team() const = 0;
    virtual void SetTeam(UnitType team) = 0;
    virtual bool CanMove() const = 0;
    /// False also while a reaction plays.
    virtual bool CanUseSkill() const = 0;
    /// Whether it takes input or thinks. Separate from the activity of its scene object.
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool active) = 0;
    virtual const std::string& DeathSound() const = 0;

    virtual IUnitEventBus& Events() const = 0;
    virtual const IUnitSettings& Settings() const = 0;
    virtual IUnitState& State() const = 0;
    /// False until a skin is installed.
    virtual bool HasAnimator() const = 0;
    virtual IUnitAnimator& Animator() const = 0;
    virtual IUnitBody& Body() const = 0;
    /// Empty when the skin shows no damage.
    virtual Handle<IUnitDamageRenderer> DamageRenderer() const = 0;
    virtual IObstaclesDetector& Detector() const = 0;
    virtual ICombatManager& CombatManager() const = 0;
    virtual IUnitMovement& Movement() const = 0;
    virtual IUnitStats& Stats() const = 0;
    virtual IWeaponsManager& Weapons() const = 0;
    virtual HealthSystem& Health() const = 0;
    virtual IDeathHandler& DeathHandler() const = 0;
    virtual Handle<IBlobShadow> Shadow() const = 0;
    virtual IUnitInput& Input() const = 0;

    /// Runs again on the hero whenever its skill managers are rebuilt.
    virtual void Initialize(const UnitPreset& preset) = 0;
    virtual void SetSkin(Container& container, const Skin& presetSkin) = 0;
    virtual void DropLoot() = 0;
    /// Several lines for the debug panel.
    virtual std::string GetInfo() const = 0;

    // Shorthands for what is asked most.
    virtual IUnitAttributesState& Attributes() const = 0;
    bool Has(UnitAttribute attribute) const { return Attributes().Has(attribute); }
    bool IsDyingOrDead() const { return Has(attr::Dying) || Has(attr::Dead); }
    /// The unit's root object.
    virtual SceneObject& Transform() const = 0;
    Vec3 Position() const { return Transform().Position(); }
};

using UnitList = std::vector<Handle<IUnit>>;

/// Base of every component that belongs to a unit.
class UnitComponent : public Component {
public:
    /// The unit on this object or on its parent.
    IUnit& Unit() const {
        IUnit* unit = _unit.Get();
        return unit != nullptr ? *unit : *FindUnitAnew();
    }
    /// Empty for a skin that is shown without a unit.
    Handle<IUnit> FindUnit() const { return _unit ? _unit : FindUnitAnew(); }

private:
    /// Asked many times in every frame, so the unit is kept once found.
    Handle<IUnit> FindUnitAnew() const;

    mutable Handle<IUnit> _unit;
};

} // namespace korvath
