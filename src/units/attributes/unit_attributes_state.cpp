/*
 * Keeps a count per attribute and derives from the counts a list of those present and a bit mask
 * for quick refusals. Apply and Remove end in AddPower, which changes one count, rebuilds list and
 * mask, then has Recalculate bring the calculated attributes in line. Recalculate makes its
 * corrections through AddPower again, so the two nest until the conditions agree, and listeners
 * are told at the end of each round.
 */
#include "units/attributes/unit_attributes_state.h"

#include "units/attributes/attribute_conditions.h"

#include <algorithm>

namespace korvath {

UnitAttributesState::UnitAttributesState(std::vector<CalculatedUnitAttributeCondition> calculated)
    : _dynamicallyCalculatedAttributes(std::move(calculated)) {
    // Some conditions hold with nothing applied: one like `!Dead` adds its attribute here.
    Recalculate();
}

UnitAttributesState::~UnitAttributesState() = default;

bool UnitAttributesState::HasAny(std::span<const UnitAttribute> attributes) const {
    return std::ranges::any_of(attributes, [this](UnitAttribute each) { return Has(each); });
}

bool UnitAttributesState::Has(UnitAttribute attribute) const {
    // Different attributes can share one of the 64 bits, so a set bit still needs the search.
    return (_held & HeldBit(attribute)) != 0 &&
           std::ranges::find(_cachedAttributes, attribute) != _cachedAttributes.end();
}

void UnitAttributesState::Apply(UnitAttribute attribute) {
    AddPower(attribute, 1);
}

void UnitAttributesState::TryApply(UnitAttribute attribute) {
    if (!Has(attribute)) {
        Apply(attribute);
    }
}

void UnitAttributesState::Remove(UnitAttribute attribute) {
    AddPower(attribute, -1);
}

void UnitAttributesState::TryRemove(UnitAttribute attribute) {
    if (Has(attribute)) {
        Remove(attribute);
    }
}

int UnitAttributesState::Power(UnitAttribute attribute) const {
    const auto count = std::ranges::find(_attributes, attribute, &Count::attribute);
    return count != _attributes.end() ? count->power : 0;
}

void UnitAttributesState::Reset() {
    _attributes.clear();
    _cachedAttributes.clear();
    _held = 0;
    Recalculate();
}

std::string UnitAttributesState::ToString() const {
    std::string text = "|";
    for (const UnitAttribute attribute : _cachedAttributes) {
        text.append(attribute.Name()).append("|");
    }
    return text;
}

void UnitAttributesState::AddPower(UnitAttribute attribute, int change) {
    const auto known = std::ranges::find(_attributes, attribute, &Count::attribute);
    Count& count = known != _attributes.end() ? *known : _attributes.emplace_back(attribute);
    // Stops at 0, so a surplus Remove leaves no debt: the next Apply gives 1. The entry stays,
    // which keeps its place in the order.
    count.power = std::max(count.power + change, 0);

    _cachedAttributes.clear();
    _held = 0;
    for (const Count& each : _attributes) {
        if (each.power > 0) {
            _cachedAttributes.push_back(each.attribute);
            _held |= HeldBit(each.attribute);
        }
    }
    Recalculate();
}

void UnitAttributesState::Recalculate() {
    for (const CalculatedUnitAttributeCondition& calculated : _dynamicallyCalculatedAttributes) {
        // Read afresh for each condition, as a correction earlier in the loop has rebuilt the
        // list.
        const bool wanted = calculated.CanApplyAttribute(_cachedAttributes);
        if (wanted != Has(calculated.Attribute)) {
            AddPower(calculated.Attribute, wanted ? 1 : -1);
        }
    }
    _onAttributesChanged.Invoke();
}

} // namespace korvath
