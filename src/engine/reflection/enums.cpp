/*
 * Fills the type table with the names and values of an enumeration, and searches it in both
 * directions. When enumerators share a value, the first one listed gives the name.
 */
#include "engine/reflection/enums.h"

#include <algorithm>

#include "engine/reflection/describe.h"

namespace korvath {

void detail::DescribeEnum(const TypeInfo& type, std::string_view name, std::string_view enumerators,
                          std::span<const std::int64_t> values) {
    TypeBuilderBase builder(type, name);
    std::size_t end = 0;
    for (const std::int64_t value : values) {
        // Names pair with values by position. In "Player, Enemy" the first spans 0 to 6; the
        // second starts at 8 and ends at npos, where substr stops at the end of the text.
        const std::size_t start = enumerators.find_first_not_of(", ", end);
        end = enumerators.find_first_of(", ", start);
        builder.AddEnumerator(enumerators.substr(start, end - start), value);
    }
}

const Enumerator* FindEnumerator(const TypeInfo& type, std::int64_t value) {
    const auto found = std::ranges::find(type.Enumerators(), value, &Enumerator::value);
    return found == type.Enumerators().end() ? nullptr : &*found;
}

const Enumerator* FindEnumerator(const TypeInfo& type, std::string_view name) {
    const auto found = std::ranges::find(type.Enumerators(), name, &Enumerator::name);
    return found == type.Enumerators().end() ? nullptr : &*found;
}

} // namespace korvath
