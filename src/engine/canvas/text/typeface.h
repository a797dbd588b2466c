#pragma once

#include "engine/canvas/text/distance_field.h"

#include <filesystem>
#include <string>
#include <unordered_map>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace korvath {

/// One font file. Lengths are in ems; glyph 0 stands for a character that the file lacks.
class Typeface {
public:
    /// The outline of a glyph, filled. `left` and `top` place it against the pen, in pixels, y up.
    struct Picture {
        GreyBitmap coverage;
        int left = 0;
        int top = 0;
    };

    /// Throws, naming the file, when it is missing or is not a font.
    explicit Typeface(const std::filesystem::path& file);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    unsigned GlyphOf(char32_t character) const;
    unsigned GlyphNamed(const std::string& name) const;
    float Advance(unsigned glyph);
    /// The height of a capital letter.
    float CapHeight() const { return _capHeight; }
    float Ascent() const;

    Picture Rasterize(unsigned glyph, int pixelsPerEm);

private:
    FT_LibraryRec_* _library = nullptr;
    FT_FaceRec_* _face = nullptr;
    float _capHeight = 0.7f;
    std::unordered_map<unsigned, float> _advances;
    mutable std::unordered_map<std::string, unsigned> _glyphsByName;
};

} // namespace korvath
