#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"

namespace korvath {

/// The asset "colors": names that content may write wherever a colour is expected.
struct ColorTable {
    std::vector<std::pair<std::string, Color>> colors;

    /// Reads "amber", or "amber/0.5" for that colour with another alpha.
    static std::optional<Color> Find(std::string_view name);
};

} // namespace korvath
