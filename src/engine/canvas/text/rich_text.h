#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace korvath {

struct CharacterStyle {
    std::optional<Color> color; ///< Nothing means the label's.
    float scale = 1.0f;         ///< Times the label's size.
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool underline = false;
    int link = -1; ///< Index into `RichText::links`.
};

struct StyledCharacter {
    char32_t code = 0;
    CharacterStyle style;
    std::string icon; ///< When set, the icon of that name stands here.
};

struct RichText {
    std::vector<StyledCharacter> characters;
    std::vector<std::string> links;
};

/// Reads UTF-8 with the tags <b>, <i>, <s>, <u>, <color=#RRGGBB[AA]>, <size=24> or <size=80%>,
/// <link="id">, their closing forms, <br> and <icon=name>. Anything else in angle brackets is
/// ordinary text, and a broken byte sequence becomes the replacement character.
RichText ParseRichText(std::string_view text, float fontSize, const CharacterStyle& base = {});

} // namespace korvath
