/*
 * Reads alignments and insets from their short JSON forms and throws JsonError for a name or item
 * count it doesn't know.
 */
#include "engine/canvas/layout/placement.h"

#include "engine/reflection/json.h"

namespace korvath {

Alignment Alignment::FromJson(const Json& json) {
    if (json.IsArray() && json.Size() == 2) {
        return {{json.Items()[0].AsFloat(), json.Items()[1].AsFloat()}};
    }
    // Rows run from bottom to top so that the indices, halved, are the fractions: "top-right" is x
    // 2, y 2 and gives (1, 1), "left" gives (0, 0.5).
    constexpr std::string_view names[3][3] = {{"bottom-left", "bottom", "bottom-right"},
                                              {"left", "center", "right"},
                                              {"top-left", "top", "top-right"}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (json.AsString() == names[y][x]) {
                return {Vec2(x, y) * 0.5f};
            }
        }
    }
    throw JsonError("\"" + json.AsString() + "\" is no place such as \"center\" or \"top-left\"");
}

Insets Insets::FromJson(const Json& json) {
    if (json.IsNumber()) {
        return {Vec2(json.AsFloat()), Vec2(json.AsFloat())};
    }
    const auto item = [&json](std::size_t index) { return json.Items()[index].AsFloat(); };
    switch (json.Items().size()) {
    case 2:
        return {{item(0), item(1)}, {item(0), item(1)}};
    case 4:
        // Regroups the written order into corners: [1, 2, 3, 4] gives low (1, 4) and high (3, 2).
        return {{item(0), item(3)}, {item(2), item(1)}};
    default:
        throw JsonError("expected a number, [horizontal, vertical] or [left, top, right, bottom]");
    }
}

} // namespace korvath
