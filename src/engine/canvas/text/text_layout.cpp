/*
 * Turns rich text into glyphs placed in lines, in three steps that share one index: there is one
 * glyph per character, line feeds included, so BreakLines can answer with character ranges that
 * also cut the glyph list. The widest line has to be known before any line is aligned, which is
 * why lines are measured in one loop and placed in a second.
 */
#include "engine/canvas/text/text_layout.h"

#include "engine/canvas/text/typeface.h"

namespace korvath {
namespace {

/// Rounding must not wrap a text that is given exactly the width it asked for.
constexpr float WrapTolerance = 0.01f;

// Half-open range of indices, without the line feed or trailing spaces; begin equals end for a
// blank line.
struct Line {
    std::size_t begin;
    std::size_t end;
};

bool IsIdeographic(char32_t code) {
    return code >= 0x2E80 && code < 0xFFF0;
}

// The two prohibitions win over the permissions. A space may not start a line, so a run of spaces
// stays with the word before it and the break falls after the last one.
bool CanBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view neverFirst = U" ，。、！？：；）》」”…,.!?:;)%";
    constexpr std::u32string_view neverLast = U"（《「“(";
    if (neverFirst.find(after) != neverFirst.npos || neverLast.find(before) != neverLast.npos) {
        return false;
    }
    return before == U' ' || IsIdeographic(before) || IsIdeographic(after);
}

const std::vector<std::string>& FilesFor(const Font& font, TextRole role, bool bold) {
    if (role == TextRole::Heading) {
        return font.heading;
    }
    return bold ? font.bold : font.text;
}

std::vector<PlacedGlyph> ChooseGlyphs(const RichText& text, const Font& font,
                                      const TextLayoutSettings& settings, GlyphLibrary& library) {
    std::vector<PlacedGlyph> glyphs;
    for (const StyledCharacter& character : text.characters) {
        const auto& files = FilesFor(font, settings.role, character.style.bold);
        PlacedGlyph& placed = glyphs.emplace_back();
        // Control characters, line feeds among them, get the space's glyph merely to keep the
        // indices in step.
        placed.glyph = character.icon.empty()
                           ? library.Find(files, character.code < U' ' ? U' ' : character.code)
                           : library.Icon(character.icon);
        placed.style = character.style;
        placed.size = settings.size * character.style.scale;
        const float advance = placed.glyph.face->Advance(placed.glyph.index);
        placed.cell.width = (advance + settings.letterSpacing) * placed.size;
    }
    return glyphs;
}

// Greedy: fills a line until a character crosses the width, then returns to the last allowed break
// and measures again from there. With characters 10 wide and a wrap width of 45, "ab cd" overflows
// at "d", goes back to "c" and yields the ranges 0-2 and 3-5.
std::vector<Line> BreakLines(const RichText& text, std::span<const PlacedGlyph> glyphs,
                             float wrapWidth) {
    const auto& characters = text.characters;
    std::vector<Line> lines;
    std::size_t begin = 0;
    std::size_t lastBreak = 0;
    float width = 0.0f;
    const auto endLine = [&](std::size_t end, std::size_t next) {
        while (end > begin && characters[end - 1].code == U' ') {
            --end;
        }
        lines.push_back({begin, end});
        begin = next;
        width = 0.0f;
    };
    for (std::size_t i = 0; i < characters.size();) {
        const char32_t code = characters[i].code;
        if (code == U'\n') {
            endLine(i, i + 1);
            i = begin;
            continue;
        }
        if (i > begin && CanBreakBetween(characters[i - 1].code, code)) {
            lastBreak = i;
        }
        width += glyphs[i].cell.width;
        // Requiring i > begin leaves at least one character in each wrapped line, so the loop
        // advances even when a glyph is wider than the room. Spaces may hang over the edge, since
        // endLine trims them.
        if (wrapWidth > 0.0f && width > wrapWidth + WrapTolerance && i > begin && code != U' ') {
            // A lastBreak from an earlier line is not past begin, so the word itself is split
            // here.
            i = lastBreak > begin ? lastBreak : i;
            endLine(i, i);
        } else {
            ++i;
        }
    }
    // Text that ends in a line feed gets a blank last line from this call.
    endLine(characters.size(), characters.size());
    return lines;
}

float WidthOf(std::span<const PlacedGlyph> line) {
    float width = 0.0f;
    for (const PlacedGlyph& glyph : line) {
        width += glyph.cell.width;
    }
    return width;
}

} // namespace

TextLayout LayOutText(const RichText& text, const Font& font, const TextLayoutSettings& settings,
                      GlyphLibrary& library) {
    TextLayout layout;
    if (text.characters.empty()) {
        return layout;
    }
    const std::vector<PlacedGlyph> glyphs = ChooseGlyphs(text, font, settings, library);

    std::vector<std::span<const PlacedGlyph>> lines;
    for (const Line line : BreakLines(text, glyphs, settings.wrapWidth)) {
        lines.push_back(std::span(glyphs).subspan(line.begin, line.end - line.begin));
        layout.size.x = std::max(layout.size.x, WidthOf(lines.back()));
    }
    for (const auto line : lines) {
        const float size =
            line.empty() ? settings.size : std::ranges::max(line, {}, &PlacedGlyph::size).size;
        const float height = size * settings.lineSpacing;
        // Added before the glyphs are placed, so -layout.size.y is this line's bottom edge.
        layout.size.y += height;
        float x = (layout.size.x - WidthOf(line)) * settings.alignment;
        for (PlacedGlyph glyph : line) {
            // Uses the line's largest size, not the glyph's own, so small and large text of one
            // face share a baseline. At size 32, spacing 1.25 and capitals of 0.7, the first line
            // is 40 high and its pen lies at -40 + (40 - 22.4) / 2 = -31.2.
            const float capitals = glyph.glyph.face->CapHeight() * size;
            glyph.pen = {x, -layout.size.y + (height - capitals) / 2.0f};
            glyph.cell = {x, -layout.size.y, glyph.cell.width, height};
            x += glyph.cell.width;
            layout.glyphs.push_back(glyph);
        }
    }
    return layout;
}

} // namespace korvath
