// Any bytes as the text of a label, at a size taken from the first byte.
#include "engine/canvas/text/rich_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const float fontSize = static_cast<float>(data[0]) - 8.0f;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const korvath::RichText parsed = korvath::ParseRichText(text, fontSize);
    // Every byte gives a character, or belongs to a tag or to a longer character.
    if (parsed.characters.size() > text.size()) {
        std::abort();
    }
    for (const korvath::StyledCharacter& character : parsed.characters) {
        const korvath::CharacterStyle& style = character.style;
        if (character.code > 0x10FFFF || !std::isfinite(style.scale) || !(style.scale > 0.0f) ||
            style.link < -1 || style.link >= static_cast<int>(parsed.links.size())) {
            std::abort();
        }
    }
    return 0;
}
