#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace korvath {

class Texture;
class Typeface;
struct GlyphStyle;

struct Glyph {
    Typeface* face = nullptr;
    unsigned index = 0;
    auto operator<=>(const Glyph&) const = default;
};

/// A glyph's distance field, which serves every size.
struct GlyphPicture {
    const Texture* page = nullptr; ///< Null for a glyph without ink, such as a space.
    Rect uv;
    Rect area; ///< In ems from the pen, y up.
};

/// Opens font files and keeps the pictures of their glyphs: `Engine::Get<GlyphLibrary>()`.
///
/// A picture is made when it is first drawn, so a game that draws nothing only pays for measuring.
class GlyphLibrary {
public:
    GlyphLibrary();
    ~GlyphLibrary();

    Typeface& Face(const std::string& file);
    /// From the first file that has the character; else the first file's mark for a missing one.
    Glyph Find(std::span<const std::string> files, char32_t character);
    bool HasIcon(const std::string& name);
    /// Throws when the icon font has no glyph of that name.
    Glyph Icon(const std::string& name);
    /// The height of an icon's centre above its baseline, in ems.
    static constexpr float IconCentre = 0.375f;

    const GlyphPicture& Picture(Glyph glyph);
    /// How to draw a picture at `size` with an outline and a blur, given in the same units.
    /// Together those can reach an eighth of the size, and are reduced to that.
    static GlyphStyle StyleFor(float size, float outline, Color outlineColor, float softness);

private:
    /// Finds room for a picture, on a new shelf or a new page if need be, and returns its corner.
    glm::ivec2 Allocate(int width, int height);

    std::map<std::string, std::unique_ptr<Typeface>> _faces;
    std::map<std::string, Glyph> _icons;
    std::map<Glyph, GlyphPicture> _pictures;
    std::vector<std::unique_ptr<Texture>> _pages;
    glm::ivec2 _cursor{0};
    int _shelfHeight = 0;
};

} // namespace korvath
