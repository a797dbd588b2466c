/*
 * Gives attributes their lasting names, tests lists of them, and ties both kinds to data. An
 * attribute read from data is built from its name, whose text is interned first so that the
 * attribute's view of it stays valid. Unit and damage attributes are separate types, so the public
 * tests are thin overloads over one shared template.
 */
#include "units/attributes/attributes.h"

#include "engine/reflection/data_reader.h"
#include "engine/reflection/describe.h"
#include "units/contracts/damage_object.h"

#include <algorithm>
#include <set>

namespace korvath {
namespace {

template <class Attribute>
bool Passes(std::span<const Attribute> attributes, Attribute attribute,
            AttributeConditionOperator op) {
    const bool present = std::ranges::find(attributes, attribute) != attributes.end();
    // Excluded inverts the test: for an absent attribute both sides are false, hence equal, and it
    // passes. An empty list therefore passes with Excluded and fails with Included.
    return present == (op == AttributeConditionOperator::Included);
}

template <class Attribute>
void DescribeAsName(TypeBuilder<Attribute>& type) {
    type.Convert(
        [](Attribute& self, const Json& json, DataReader& reader) {
            self = Attribute::Named(reader.Read<std::string>(json));
        },
        [](const Attribute& self, DataWriter&) { return Json(std::string(self.Name())); });
}

} // namespace

std::string_view detail::InternAttributeName(std::string_view name) {
    // A set never moves its elements, so views handed out earlier survive later insertions.
    // `std::less<>` lets the lookup work without building a string.
    static std::set<std::string, std::less<>> names;
    const auto known = names.find(name);
    return known != names.end() ? *known : *names.emplace(name).first;
}

bool UnitAttributesUtility::PassedCondition(std::span<const UnitAttribute> attributes,
                                            UnitAttribute attribute,
                                            AttributeConditionOperator op) {
    return Passes(attributes, attribute, op);
}

bool DamageAttributesUtility::PassedCondition(std::span<const DamageAttribute> attributes,
                                              DamageAttribute attribute,
                                              AttributeConditionOperator op) {
    return Passes(attributes, attribute, op);
}

bool DamageAttributesUtility::HasAttributes(const DamageObject& damage,
                                            std::span<const DamageAttribute> attributes) {
    // True for an empty list, whatever the damage carries.
    return std::ranges::all_of(attributes,
                               [&](DamageAttribute each) { return damage.data.Has(each); });
}

KORVATH_ENUM(AttributeConditionOperator, Included, Excluded);

KORVATH_DESCRIBE(UnitAttribute) {
    DescribeAsName(type);
}

KORVATH_DESCRIBE(DamageAttribute) {
    DescribeAsName(type);
}

} // namespace korvath
