#pragma once

#include <string>
#include <vector>

namespace korvath {

/// What a label is for. Each font has a typeface for each role, so a label keeps its character when
/// a change of language gives it another font.
enum class TextRole { Text, Heading };

/// The typefaces of one writing system. Each list names font files, relative to the system's font
/// folder; a character comes from the first file that has it. The defaults suit English.
struct Font {
    std::vector<std::string> text = {"opentype/inter/Inter-SemiBold.otf",
                                     "truetype/smiley-sans/SmileySans-Oblique.ttf"};
    std::vector<std::string> bold = {"opentype/inter/Inter-ExtraBold.otf",
                                     "truetype/smiley-sans/SmileySans-Oblique.ttf"};
    std::vector<std::string> heading = {"opentype/bebas-neue/BebasNeue-Bold.otf",
                                        "truetype/smiley-sans/SmileySans-Oblique.ttf",
                                        "opentype/inter/Inter-ExtraBold.otf"};
};

} // namespace korvath
