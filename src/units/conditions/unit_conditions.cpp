/*
 * Answers yes-or-no questions about a unit, and for the pierce conditions about the damage too,
 * and registers each kind so that data can compose them. The And and Or kinds hold further
 * conditions of their own family and pass the same arguments down, so rules nest into trees whose
 * leaves read the unit's attributes, health, reactions or skills. Evaluation is const and takes
 * the unit as an argument.
 */
#include "units/conditions/unit_conditions.h"

#include "units/attributes/describe_condition.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/skill_models.h"
#include "units/health/health_system.h"

namespace korvath {

// Wraps the parsed attribute expression in a UnitAttributesCondition, so an expression in data
// ends up as an ordinary node that can sit inside And and Or lists.
UnitConditionRef ParseUnitCondition(std::string_view expression) {
    auto condition = std::make_shared<UnitAttributesCondition>();
    condition->AttributesCondition = ParseAttributeCondition(expression);
    return {condition};
}

bool UnitAndCondition::IsPassed(const IUnit& unit) const {
    return AllPass(AndConditions, unit);
}

bool UnitOrCondition::IsPassed(const IUnit& unit) const {
    return AnyPasses(OrConditions, unit);
}

bool UnitAttributesCondition::IsPassed(const IUnit& unit) const {
    return AttributesCondition.IsPassed(unit.Attributes().Attributes());
}

bool UnitHealthCondition::IsPassed(const IUnit& unit) const {
    return unit.Health().Normalize() > Health;
}

bool UnitHasActiveReactionsCondition::IsPassed(const IUnit& unit) const {
    return unit.CombatManager().ReactionManager().HasActive();
}

// The manager is fetched on each call because a rebuild may replace it. The skill reference must
// be set, since the family is read through it.
bool UnitSkillAvailableCondition::IsPassed(const IUnit& unit) const {
    const bool available =
        unit.CombatManager().ActiveSkills().Get(skill.Get()).IsAvailable(skill->skillFamily);
    // Comparing the two booleans covers both states: an unavailable skill with state NotAvailable
    // gives false == false, which passes. A skill the unit lacks takes the same path.
    return available == (state == SkillAvailabilityState::Available);
}

bool CanPierceDamageCondition::IsPassed(const IUnit& unit,
                                        std::span<const DamageAttribute> damageAttributes) const {
    // Both halves must pass. The attack is tested first, and the unit is not looked at when that
    // fails.
    return attackCondition.IsPassed(damageAttributes) && attributesCondition.IsPassed(unit);
}

bool CanPierceDamageAndCondition::IsPassed(
    const IUnit& unit, std::span<const DamageAttribute> damageAttributes) const {
    return AllPass(AndConditions, unit, damageAttributes);
}

bool CanPierceDamageOrCondition::IsPassed(const IUnit& unit,
                                          std::span<const DamageAttribute> damageAttributes) const {
    return AnyPasses(OrConditions, unit, damageAttributes);
}

KORVATH_ENUM(SkillAvailabilityState, Available, NotAvailable);

KORVATH_DESCRIBE(UnitConditionRef) {
    DescribeConditionRef(type, &ParseUnitCondition);
}

KORVATH_DESCRIBE(UnitAndCondition) {
    type.Field("AndConditions", &Self::AndConditions);
}

KORVATH_DESCRIBE(UnitOrCondition) {
    type.Field("OrConditions", &Self::OrConditions);
}

KORVATH_DESCRIBE(UnitFalseCondition) {}

KORVATH_DESCRIBE(UnitAttributesCondition) {
    type.Field("AttributesCondition", &Self::AttributesCondition);
}

KORVATH_DESCRIBE(UnitHealthCondition) {
    type.Field("Health", &Self::Health);
}

KORVATH_DESCRIBE(UnitHasActiveReactionsCondition) {}

KORVATH_DESCRIBE(UnitSkillAvailableCondition) {
    type.Field("skill", &Self::skill).Field("state", &Self::state);
}

KORVATH_DESCRIBE(UnitConditionPreset) {
    type.Field("Condition", &Self::Condition);
}

// No expression parser is handed over here, unlike for UnitConditionRef.
KORVATH_DESCRIBE(PierceConditionRef) {
    DescribeConditionRef(type);
}

KORVATH_DESCRIBE(CanPierceDamageCondition) {
    type.Field("attributesCondition", &Self::attributesCondition)
        .Field("attackCondition", &Self::attackCondition);
}

KORVATH_DESCRIBE(CanPierceDamageAndCondition) {
    type.Field("AndConditions", &Self::AndConditions);
}

KORVATH_DESCRIBE(CanPierceDamageOrCondition) {
    type.Field("OrConditions", &Self::OrConditions);
}

} // namespace korvath
