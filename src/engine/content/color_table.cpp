/*
 * Looks up a colour by name in the asset "colors" and gives nothing without an engine, a table or
 * a match.
 */
#include "engine/content/color_table.h"

#include <charconv>

#include "engine/content/content_library.h"
#include "engine/core/engine.h"
#include "engine/reflection/describe.h"

namespace korvath {

std::optional<Color> ColorTable::Find(std::string_view name) {
    const ColorTable* table =
        Engine::Exists() ? ContentLibrary::Current().TryLoad<ColorTable>("colors") : nullptr;
    if (!table) {
        return std::nullopt;
    }
    const std::size_t slash = name.find('/');
    // The pair is copied, so parsing an alpha into `color` leaves the table as it was.
    for (auto [entry, color] : table->colors) {
        if (entry != name.substr(0, slash)) {
            continue;
        }
        const char* end = name.data() + name.size();
        // The number must reach the end of the name: "amber/0.5x" is refused.
        if (slash == name.npos ||
            std::from_chars(name.data() + slash + 1, end, color.a).ptr == end) {
            return color;
        }
    }
    return std::nullopt;
}

KORVATH_DESCRIBE(ColorTable) {
    type.Field("colors", &Self::colors);
}

} // namespace korvath
