/*
 * Holds the rules that units have in common: conditions for taking damage, running skills and
 * moving, conditions for blocking the rigidbody, and the limits of a fall. Callers read them
 * through an abstract interface, whose one implementation here is a plain record of data fields
 * with a getter for each. The getters decide nothing; conditions are handed out for the caller to
 * test against a unit. Skill families have their own entries, each pairing a list of names with
 * one condition.
 */
#pragma once

#include "units/conditions/unit_conditions.h"

namespace korvath {

/// When the hero's buttons of some families work.
struct SkillFamilyAvailabilitySettings {
    // One condition serves all the names listed here; a family that needs another condition goes
    // in a separate entry.
    std::vector<std::string> FamilySet;
    UnitConditionRef IsAvailable;

    // True only when the family is listed here and the unit passes the condition. False for an
    // unlisted family therefore says nothing about the other entries.
    bool CanLaunch(const IUnit& unit, std::string_view familyName) const;
};

/// The rules that all units share.
class IUnitSettings {
public:
    virtual ~IUnitSettings() = default;
    virtual const UnitConditionRef& CanTakeDamage() const = 0;
    /// A hit that passes this is taken even when CanTakeDamage fails.
    virtual const PierceConditionRef& CanDamagePierce() const = 0;
    virtual const UnitConditionRef& CanRunSkill() const = 0;
    virtual const UnitConditionRef& CanMove() const = 0;
    virtual const AttributeConditionRef& BlockRigidbody() const = 0;
    virtual const AttributeConditionRef& BlockZAxisRigidbody() const = 0;
    virtual const std::vector<CalculatedUnitAttributeCondition>& CalculatedConditions() const = 0;
    virtual const std::vector<SkillFamilyAvailabilitySettings>&
    SkillFamilyAvailabilitySet() const = 0;
    virtual float MaxFallSpeed() const = 0;
    virtual float GravityAcceleration() const = 0;
};

// The public fields are what reflection fills; the getters give read-only access to the same
// objects.
struct UnitSettings final : IUnitSettings {
    UnitConditionRef canTakeDamage;
    PierceConditionRef canDamagePierce;
    UnitConditionRef canRunSkills;
    std::vector<SkillFamilyAvailabilitySettings> skillFamilyAvailabilitySet;
    UnitConditionRef canMove;
    std::vector<CalculatedUnitAttributeCondition> calculatedConditions;
    AttributeConditionRef blockRigidbody;
    AttributeConditionRef blockZAxisRigidbody;
    // Stays 0 when data leaves it out, as does the gravity below.
    float maxFallSpeed = 0.0f;        ///< Metres a second.
    float gravityAcceleration = 0.0f; ///< Metres a second squared.

    // Returns a reference to the field itself, as the other condition and list getters do, so it
    // must not be kept beyond the life of these settings.
    const UnitConditionRef& CanTakeDamage() const override { return canTakeDamage; }
    const PierceConditionRef& CanDamagePierce() const override { return canDamagePierce; }
    const UnitConditionRef& CanRunSkill() const override { return canRunSkills; }
    const UnitConditionRef& CanMove() const override { return canMove; }
    const AttributeConditionRef& BlockRigidbody() const override { return blockRigidbody; }
    const AttributeConditionRef& BlockZAxisRigidbody() const override {
        return blockZAxisRigidbody;
    }
    const std::vector<CalculatedUnitAttributeCondition>& CalculatedConditions() const override {
        return calculatedConditions;
    }
    const std::vector<SkillFamilyAvailabilitySettings>&
    SkillFamilyAvailabilitySet() const override {
        return skillFamilyAvailabilitySet;
    }
    float MaxFallSpeed() const override { return maxFallSpeed; }
    float GravityAcceleration() const override { return gravityAcceleration; }
};

} // namespace korvath
