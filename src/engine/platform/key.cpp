/*
 * Translates between keys and their names through one table, in which a name's position is the
 * key's numeric value: "A" stands at 1, as `Key::A` does. The same table supplies the enumerators
 * given to reflection, so all three uses agree. The assertion compares only the counts; two names
 * in the wrong order would still compile.
 */
#include "engine/platform/key.h"

#include <algorithm>
#include <array>

#include "engine/reflection/describe.h"

namespace korvath {
namespace {

// clang-format off
constexpr auto Names = std::to_array<std::string_view>({
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4",
    "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Home", "End", "BackQuote",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "MouseLeft", "MouseRight", "MouseMiddle",
});
// clang-format on
static_assert(Names.size() == KeyCount);

const detail::TypeRegistration Registration([] {
    TypeBuilderBase type(TypeOf<Key>(), "Key");
    for (std::size_t index = 0; index < KeyCount; ++index) {
        type.AddEnumerator(Names[index], static_cast<std::int64_t>(index));
    }
});

} // namespace

// A value outside the enum makes `at` throw `std::out_of_range`.
std::string_view KeyName(Key key) {
    return Names.at(static_cast<std::size_t>(key));
}

// The match is exact, so "a" finds nothing, while "None" is found and gives `Key::None` rather
// than an empty result.
std::optional<Key> KeyNamed(std::string_view name) {
    const auto found = std::ranges::find(Names, name);
    if (found == Names.end()) {
        return std::nullopt;
    }
    return static_cast<Key>(found - Names.begin());
}

} // namespace korvath
