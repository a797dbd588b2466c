#pragma once

#include <string>

namespace korvath {

/// A named number of a character, an enemy or a skill.
struct Stat {
    std::string Name;
    float Value = 0.0f;
};

} // namespace korvath
