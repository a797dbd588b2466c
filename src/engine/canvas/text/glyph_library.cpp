/*
 * Resolves characters and icon names to glyphs and keeps one distance field for each glyph drawn,
 * packed into shared texture pages. Find and Icon open faces through Face, and Picture uses the
 * resulting Glyph as the key of its cache. Nothing is removed from the maps or the page list, so
 * the face pointers, page pointers and picture references handed out last as long as the library.
 */
#include "engine/canvas/text/glyph_library.h"

#include "engine/canvas/text/typeface.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/texture.h"

namespace korvath {
namespace {

constexpr auto FontFolder = "/usr/share/fonts";
constexpr auto IconFont = "truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf";
constexpr int PageSize = 1024;
constexpr int PixelsPerEm = 64;
constexpr int Spread = 8;
/// How much of a distance field's range of values one em spans, and how much lies outside a glyph.
constexpr float FieldPerEm = 0.5f * PixelsPerEm / Spread;
// Stays under 0.5, where the field runs out of values outside the outline.
constexpr float FieldMargin = 0.44f;

} // namespace

// Both are defined here because destroying the faces and pages needs the full types, which the
// header only declares.
GlyphLibrary::GlyphLibrary() = default;
GlyphLibrary::~GlyphLibrary() = default;

Typeface& GlyphLibrary::Face(const std::string& file) {
    auto found = _faces.find(file);
    if (found == _faces.end()) {
        auto face = std::make_unique<Typeface>(std::filesystem::path(FontFolder) / file);
        found = _faces.emplace(file, std::move(face)).first;
    }
    return *found->second;
}

Glyph GlyphLibrary::Find(std::span<const std::string> files, char32_t character) {
    if (files.empty()) {
        throw std::invalid_argument("A font needs at least one file for each role");
    }
    for (const std::string& file : files) {
        Typeface& face = Face(file);
        // Index 0 is the mark for a missing glyph, so it sends the search on to the next file.
        if (const unsigned index = face.GlyphOf(character)) {
            return {&face, index};
        }
    }
    return {&Face(files.front()), 0};
}

bool GlyphLibrary::HasIcon(const std::string& name) {
    return _icons.contains(name) || Face(IconFont).GlyphNamed(name) != 0;
}

Glyph GlyphLibrary::Icon(const std::string& name) {
    auto found = _icons.find(name);
    if (found == _icons.end()) {
        Typeface& face = Face(IconFont);
        const unsigned index = face.GlyphNamed(name);
        if (index == 0) {
            throw std::invalid_argument("There is no icon named \"" + name + "\"");
        }
        // Only a found icon is remembered; an unknown name is looked up again each time.
        found = _icons.emplace(name, Glyph{&face, index}).first;
    }
    return found->second;
}

const GlyphPicture& GlyphLibrary::Picture(Glyph glyph) {
    // The entry is made before rasterizing, so a glyph without ink is remembered as an empty
    // picture too.
    const auto [entry, isNew] = _pictures.try_emplace(glyph);
    GlyphPicture& picture = entry->second;
    if (!isNew) {
        return picture;
    }
    // Twice the size, because the distance field halves the resolution.
    const Typeface::Picture outline = glyph.face->Rasterize(glyph.index, 2 * PixelsPerEm);
    if (outline.coverage.pixels.empty()) {
        return picture;
    }
    const GreyBitmap field = MakeDistanceField(outline.coverage, Spread);
    const glm::ivec2 corner = Allocate(field.width, field.height);
    // Allocate may have just added a page, so the last page is asked for only after it.
    _pages.back()->Update(corner.x, corner.y, field.width, field.height, field.pixels);

    const Vec2 size(field.width, field.height);
    // Halved into field pixels, then pushed outwards by the spread. With y up, a left of 10 and a
    // top of 90 become -3 and 53.
    const Vec2 topLeft = Vec2(outline.left, outline.top) / 2.0f + Vec2(-Spread, Spread);
    picture.page = _pages.back().get();
    picture.uv = {float(corner.x) / PageSize, float(corner.y) / PageSize, size.x / PageSize,
                  size.y / PageSize};
    picture.area = {topLeft.x / PixelsPerEm, (topLeft.y - size.y) / PixelsPerEm,
                    size.x / PixelsPerEm, size.y / PixelsPerEm};
    return picture;
}

GlyphStyle GlyphLibrary::StyleFor(float size, float outline, Color outlineColor, float softness) {
    GlyphStyle style;
    // One em spans 0.5 * 64 / 8 = 4 times the field's range. At size 40 an outline of 2 takes 0.2,
    // leaving at most 0.24 for the softness.
    style.outline = std::min(outline / size * FieldPerEm, FieldMargin);
    style.outlineColor = outlineColor;
    style.softness = std::min(softness / size * FieldPerEm, FieldMargin - style.outline);
    return style;
}

// Fills a page in shelves from left to right, each as tall as its tallest picture. Only the last
// page is filled, so space left on earlier ones is not used again. A picture must itself fit
// within a page.
glm::ivec2 GlyphLibrary::Allocate(int width, int height) {
    if (_cursor.x + width > PageSize) {
        _cursor = {0, _cursor.y + _shelfHeight};
        _shelfHeight = 0;
    }
    if (_pages.empty() || _cursor.y + height > PageSize) {
        _pages.push_back(std::make_unique<Texture>(PageSize, PageSize, TextureFormat::Gray));
        _cursor = {0, 0};
        _shelfHeight = 0;
    }
    const glm::ivec2 corner = _cursor;
    // The extra pixel, here and in the shelf's height, keeps neighbouring pictures apart.
    _cursor.x += width + 1;
    _shelfHeight = std::max(_shelfHeight, height + 1);
    return corner;
}

} // namespace korvath
