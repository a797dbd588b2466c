/*
 * Turns tagged UTF-8 into a flat list of characters in a single pass. Tags change the parser's
 * current style, and each character takes a copy of it, so no tree of tags is built. Bold and the
 * other flags are plain switches, while colours and sizes nest by way of two stacks. When ApplyTag
 * refuses a tag, its "<" is taken as an ordinary character and reading goes on just behind it.
 */
#include "engine/canvas/text/rich_text.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace korvath {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// The text must not be empty. At least one byte is consumed, even from broken input, which is what
// brings Parse to its end.
char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the length: 0xE2 is 1110 0010, so three bytes. A count of 1 is a
    // continuation byte without a lead.
    const int length = std::countl_one(lead);
    if (length == 0) {
        return lead;
    }
    if (length == 1 || length > 4) {
        return Replacement;
    }
    // Keeps the lead's own bits: 0xE2 & 0x0F is 2, and the bytes 0x82 and 0xAC extend it to
    // 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (text.empty() || (text.front() & 0xC0) != 0x80) {
            // The byte that does not fit is left in the text, so it can begin the next character.
            return Replacement;
        }
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // A longer form than needed, half of a UTF-16 pair, or beyond Unicode, is not a character.
    constexpr char32_t leastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    // 0xC0 0x80 decodes to 0, which is less than the 0x80 that two bytes must reach.
    if (code < leastOfLength[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return Replacement;
    }
    return code;
}

std::optional<float> ReadScale(std::string_view text, float fontSize) {
    float number = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // The negated comparisons turn away NaN as well as zero and negative numbers.
    if (result.ec != std::errc() || !(number > 0.0f) || !(fontSize > 0.0f)) {
        return std::nullopt;
    }
    // At a font size of 16, "24" gives 1.5, while "80%" gives 0.8 at any size.
    const float scale = number / (text.ends_with('%') ? 100.0f : fontSize);
    return std::isfinite(scale) ? std::optional(scale) : std::nullopt;
}

class Parser {
public:
    Parser(float fontSize, const CharacterStyle& base)
        : _fontSize(fontSize), _base(base), _style(base) {}

    RichText Parse(std::string_view text) {
        while (!text.empty()) {
            const std::size_t close = text.front() == '<' ? text.find('>') : text.npos;
            // A refused tag must leave style and result untouched, as its text is then read as
            // characters.
            if (close != text.npos && ApplyTag(text.substr(1, close - 1))) {
                text.remove_prefix(close + 1);
            } else {
                _result.characters.push_back({TakeCharacter(text), _style, {}});
            }
        }
        return std::move(_result);
    }

private:
    bool ApplyTag(std::string_view tag) {
        if (const std::size_t equals = tag.find('='); equals != tag.npos) {
            std::string_view value = tag.substr(equals + 1);
            // Quotes are optional and come off only as a pair.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return Open(tag.substr(0, equals), value);
        }
        const bool closes = tag.starts_with('/');
        tag.remove_prefix(closes ? 1 : 0);
        // Flags do not count their openings: one closing tag ends them all, even a flag set by the
        // base style.
        if (bool* flag = FlagOf(tag)) {
            *flag = !closes;
            return true;
        }
        if (tag == "br") {
            _result.characters.push_back({U'\n', _style, {}});
            return true;
        }
        // An opening tag that needs a value but has none ends up here and stays ordinary text.
        return closes && Close(tag);
    }

    bool* FlagOf(std::string_view tag) {
        if (tag == "b") {
            return &_style.bold;
        }
        if (tag == "i") {
            return &_style.italic;
        }
        if (tag == "s") {
            return &_style.strike;
        }
        return tag == "u" ? &_style.underline : nullptr;
    }

    bool Open(std::string_view name, std::string_view value) {
        // Value and name must both fit. A colour that cannot be read passes the remaining branches
        // and is refused.
        if (const auto color = Color::FromHex(value); color && name == "color") {
            _outerColors.push_back(std::exchange(_style.color, color));
        } else if (const auto scale = ReadScale(value, _fontSize); scale && name == "size") {
            _outerScales.push_back(std::exchange(_style.scale, *scale));
        } else if (name == "link") {
            // Taken before the link is added, so it is the index the new one will get.
            _style.link = int(_result.links.size());
            _result.links.emplace_back(value);
        } else if (name == "icon") {
            // An icon takes the place of one character and carries the current style.
            _result.characters.push_back({Replacement, _style, std::string(value)});
        } else {
            return false;
        }
        return true;
    }

    bool Close(std::string_view name) {
        if (name == "color") {
            _style.color = Pop(_outerColors, _base.color);
        } else if (name == "size") {
            _style.scale = Pop(_outerScales, _base.scale);
        } else if (name == "link") {
            // Links do not nest, so closing one leaves no link at all.
            _style.link = -1;
        } else {
            return false;
        }
        return true;
    }

    template <class T>
    static T Pop(std::vector<T>& stack, T whenEmpty) {
        // A closing tag without an opening one falls back to the base style.
        if (stack.empty()) {
            return whenEmpty;
        }
        const T top = stack.back();
        stack.pop_back();
        return top;
    }

    float _fontSize;
    CharacterStyle _base;
    CharacterStyle _style;
    std::vector<std::optional<Color>> _outerColors;
    std::vector<float> _outerScales;
    RichText _result;
};

} // namespace

RichText ParseRichText(std::string_view text, float fontSize, const CharacterStyle& base) {
    return Parser(fontSize, base).Parse(text);
}

} // namespace korvath
