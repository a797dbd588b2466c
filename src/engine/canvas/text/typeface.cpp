/*
 * Reads one font file through FreeType and converts its font units to ems. Loading a glyph
 * overwrites the face's single glyph slot, so results are copied out straight after each load.
 * Measurements are loaded unscaled and therefore do not depend on the pixel size that Rasterize
 * last set.
 */
#include "engine/canvas/text/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace korvath {

Typeface::Typeface(const std::filesystem::path& file) {
    if (FT_Init_FreeType(&_library) != 0 || FT_New_Face(_library, file.c_str(), 0, &_face) != 0) {
        // The destructor does not run when a constructor throws, so the library is released here.
        FT_Done_FreeType(_library);
        throw std::runtime_error("Can't read the font " + file.string());
    }
    // A font without an H keeps the default height. Otherwise it is the top of the H above the
    // baseline: 1450 of 2000 units gives 0.725.
    if (const unsigned capital = GlyphOf(U'H');
        capital != 0 && FT_Load_Glyph(_face, capital, FT_LOAD_NO_SCALE) == 0) {
        _capHeight = float(_face->glyph->metrics.horiBearingY) / float(_face->units_per_EM);
    }
}

Typeface::~Typeface() {
    // Also closes the face, which belongs to the library.
    FT_Done_FreeType(_library);
}

unsigned Typeface::GlyphOf(char32_t character) const {
    return FT_Get_Char_Index(_face, character);
}

unsigned Typeface::GlyphNamed(const std::string& name) const {
    // The font looks a name up by going through every glyph's, and screens ask for the same few
    // icons again and again.
    const auto [entry, isNew] = _glyphsByName.try_emplace(name, 0);
    // Unknown names are stored as glyph 0, so they too are searched for once.
    if (isNew) {
        entry->second = FT_Get_Name_Index(_face, name.c_str());
    }
    return entry->second;
}

float Typeface::Advance(unsigned glyph) {
    const auto [entry, isNew] = _advances.try_emplace(glyph, 0.0f);
    // A glyph that fails to load keeps the stored advance of 0 and is not tried again.
    if (isNew && FT_Load_Glyph(_face, glyph, FT_LOAD_NO_SCALE) == 0) {
        entry->second = float(_face->glyph->metrics.horiAdvance) / float(_face->units_per_EM);
    }
    return entry->second;
}

float Typeface::Ascent() const {
    return float(_face->ascender) / float(_face->units_per_EM);
}

Typeface::Picture Typeface::Rasterize(unsigned glyph, int pixelsPerEm) {
    Picture picture;
    // Hinting would bend the outline away from the unscaled measurements, and embedded bitmaps
    // would replace it. On failure the picture stays empty.
    if (FT_Set_Pixel_Sizes(_face, 0, pixelsPerEm) != 0 ||
        FT_Load_Glyph(_face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return picture;
    }
    const FT_Bitmap& bitmap = _face->glyph->bitmap;
    picture.left = _face->glyph->bitmap_left;
    picture.top = _face->glyph->bitmap_top;
    picture.coverage.width = int(bitmap.width);
    picture.coverage.height = int(bitmap.rows);
    for (int y = 0; y < picture.coverage.height; ++y) {
        // Rows may be padded to pitch bytes; copying width bytes of each packs them without gaps.
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        picture.coverage.pixels.insert(picture.coverage.pixels.end(), row, row + bitmap.width);
    }
    return picture;
}

} // namespace korvath
