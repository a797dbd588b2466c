#pragma once

#include <string>
#include <vector>

#include "engine/canvas/text/font.h"
#include "engine/canvas/text/glyph_library.h"
#include "engine/canvas/text/rich_text.h"

namespace korvath {

struct TextLayoutSettings {
    TextRole role = TextRole::Text;
    float size = 32.0f;
    float lineSpacing = 1.25f;  ///< Ems from one line to the next.
    float letterSpacing = 0.0f; ///< Ems added after each character.
    float wrapWidth = 0.0f;     ///< 0 breaks lines only at line feeds.
    float alignment = 0.0f;     ///< Of lines against one another: 0 left, 0.5 centred, 1 right.
    bool operator==(const TextLayoutSettings&) const = default;
};

struct PlacedGlyph {
    Glyph glyph;
    Vec2 pen{0.0f};
    float size = 0.0f;
    Rect cell; ///< The glyph's advance by its line's height.
    CharacterStyle style;
};

/// Text set in lines. The origin is the block's top left corner and y is up, so the glyphs lie
/// below it. Capitals are centred in their line, whatever the typeface.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    Vec2 size{0.0f};
};

/// Lines break at spaces and between Chinese characters, and inside a word only if it is too long
/// for a line of its own.
TextLayout LayOutText(const RichText& text, const Font& font, const TextLayoutSettings& settings,
                      GlyphLibrary& library);

} // namespace korvath
