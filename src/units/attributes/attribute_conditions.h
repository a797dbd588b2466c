#pragma once

#include "units/attributes/attributes.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace korvath {

/// Holds a condition, or none. Data gives either an object with a "$type", or an expression over
/// attribute names such as "!Dead & (InAir | Laying)".
template <class Interface>
struct ConditionRef {
    std::shared_ptr<Interface> condition;

    explicit operator bool() const { return condition != nullptr; }

    /// An absent condition passes.
    template <class... Subject>
    bool IsPassed(Subject&&... subject) const {
        return !condition || condition->IsPassed(subject...);
    }
};

template <class Interface, class... Subject>
bool AllPass(const std::vector<ConditionRef<Interface>>& conditions, Subject&... subject) {
    return std::ranges::all_of(conditions,
                               [&](const auto& each) { return each.IsPassed(subject...); });
}

template <class Interface, class... Subject>
bool AnyPasses(const std::vector<ConditionRef<Interface>>& conditions, Subject&... subject) {
    return std::ranges::any_of(conditions,
                               [&](const auto& each) { return each.IsPassed(subject...); });
}

/// A test of a unit's or an attack's attributes.
template <class Attribute>
class IConditionOver {
public:
    virtual ~IConditionOver() = default;
    virtual bool IsPassed(std::span<const Attribute> attributes) const = 0;
};

template <class Flag>
struct SingleAttributeCondition final : IConditionOver<Flag> {
    Flag Attribute;
    AttributeConditionOperator Operator = AttributeConditionOperator::Included;

    bool IsPassed(std::span<const Flag> attributes) const override {
        using DamageAttributesUtility::PassedCondition;
        using UnitAttributesUtility::PassedCondition;
        return PassedCondition(attributes, Attribute, Operator);
    }
};

/// Passes when empty.
template <class Flag>
struct AllAttributesCondition final : IConditionOver<Flag> {
    std::vector<ConditionRef<IConditionOver<Flag>>> AndConditions;

    bool IsPassed(std::span<const Flag> attributes) const override {
        return AllPass(AndConditions, attributes);
    }
};

/// Fails when empty.
template <class Flag>
struct AnyAttributeCondition final : IConditionOver<Flag> {
    std::vector<ConditionRef<IConditionOver<Flag>>> OrConditions;

    bool IsPassed(std::span<const Flag> attributes) const override {
        return AnyPasses(OrConditions, attributes);
    }
};

using IAttributeCondition = IConditionOver<UnitAttribute>;
using AttributeConditionRef = ConditionRef<IAttributeCondition>;
using AttributesCondition = SingleAttributeCondition<UnitAttribute>;
using AttributesAndCondition = AllAttributesCondition<UnitAttribute>;
using AttributesOrCondition = AnyAttributeCondition<UnitAttribute>;

using IDamageAttributeCondition = IConditionOver<DamageAttribute>;
using DamageConditionRef = ConditionRef<IDamageAttributeCondition>;
using DamageAttributeCondition = SingleAttributeCondition<DamageAttribute>;
using DamageAttributesAndCondition = AllAttributesCondition<DamageAttribute>;
using DamageAttributesOrCondition = AnyAttributeCondition<DamageAttribute>;

/// Both throw std::invalid_argument for a malformed expression.
AttributeConditionRef ParseAttributeCondition(std::string_view expression);
DamageConditionRef ParseDamageCondition(std::string_view expression);

/// An attribute that a unit has exactly while a condition over its other attributes holds.
struct CalculatedUnitAttributeCondition {
    UnitAttribute Attribute;
    AttributeConditionRef Condition; ///< Without one the attribute is never applied.

    bool CanApplyAttribute(std::span<const UnitAttribute> unitAttributes) const {
        return Condition && Condition.IsPassed(unitAttributes);
    }
};

/// The names on offer to designers. The game does not read these.
struct UnitAttributesList {
    std::vector<std::string> attributes;
};
struct DamageAttributesList {
    std::vector<std::string> attributes;
};

} // namespace korvath
