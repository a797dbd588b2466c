/*
 * Finds the limits that a described member states for its values or its item count. The Between
 * functions write two numbers as tag text, and the Of functions parse that text back, so both
 * sides must keep the same form.
 */
#include "metagame/core/plausible_range.h"

#include "engine/reflection/type_info.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>

namespace korvath {
namespace {

// A member with a setter is judged by what the setter takes, not by the member's own type.
const TypeInfo& TypeRead(const MemberInfo& member) {
    return member.setter ? *member.parameters.front() : *member.type;
}

} // namespace

std::optional<PlausibleRange> PlausibleRange::Of(const MemberInfo& member) {
    if (const std::string* text = member.FindTag(PlausibleRangeTag)) {
        char* rest = nullptr;
        // For "0 1000" this reads 0 and leaves `rest` at " 1000"; the second call skips the space
        // and reads 1000.
        const double least = std::strtod(text->c_str(), &rest);
        return PlausibleRange{least, std::strtod(rest, nullptr)};
    }
    const TypeInfo& type = TypeRead(member);
    const TypeInfo* number = type.Kind() == TypeKind::List ? type.Element() : &type;
    if (number->Kind() != TypeKind::Enum || number->Enumerators().empty()) {
        return std::nullopt;
    }
    // The enumerators need not be in order of value: 30, 45 and 60 give 30 to 60.
    const auto [least, most] = std::ranges::minmax(number->Enumerators(), {}, &Enumerator::value);
    return PlausibleRange{static_cast<double>(least.value), static_cast<double>(most.value)};
}

std::string PlausibleBetween(double least, double most) {
    return fmt::format("{} {}", least, most);
}

PlausibleCount PlausibleCount::Of(const MemberInfo& member) {
    if (const std::string* text = member.FindTag(PlausibleCountTag)) {
        char* rest = nullptr;
        const auto least = std::strtoull(text->c_str(), &rest, 10);
        return {static_cast<std::size_t>(least),
                static_cast<std::size_t>(std::strtoull(rest, nullptr, 10))};
    }
    return {};
}

std::string PlausibleCountBetween(std::size_t least, std::size_t most) {
    return fmt::format("{} {}", least, most);
}

} // namespace korvath
