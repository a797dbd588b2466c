/*
 * Expands numbered placeholders in one pass from left to right. The main loop offers each brace
 * pair to Filled, which splits it into index and style and lets Styled turn the argument into
 * text. Failure at any point there means an empty optional, and the loop then copies the
 * characters as they stand. Inserted text is not scanned again.
 */
#include "utility/localization/composite_format.h"

#include <charconv>
#include <optional>

#include <fmt/format.h>

namespace korvath {
namespace {

std::optional<std::size_t> SmallNumber(std::string_view text) {
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const bool isWhole = error == std::errc() && end == text.data() + text.size();
    // The whole text must be digits, two at most: "07" gives 7, while "", "-1", "1a" and "123"
    // give nothing. This also caps widths and decimals at 99.
    return isWhole && text.size() <= 2 ? std::optional(number) : std::nullopt;
}

// Being no template, this overload wins for strings, whose style is ignored.
std::string Styled(const std::string& text, std::string_view) {
    return text;
}

template <class Number>
std::string Styled(Number number, std::string_view style) {
    // The empty check must come first, because substr(1) throws on an empty style.
    const auto digits = style.empty() ? std::nullopt : SmallNumber(style.substr(1));
    if (digits && style.front() == 'D') {
        // The sign takes up width, so a negative number gets one more: with "D2", 7 gives "07" and
        // -7 gives "-07".
        return fmt::format("{:0{}}", number, *digits + (number < 0 ? 1 : 0));
    }
    if (digits && style.front() == 'F') {
        return fmt::format("{:.{}f}", static_cast<double>(number), *digits);
    }
    return fmt::to_string(number);
}

/// `field` is what stands between a pair of braces.
std::optional<std::string> Filled(std::string_view field, const FormatArguments& arguments) {
    const std::size_t colon = field.find(':');
    const auto index = SmallNumber(field.substr(0, colon));
    if (!index || *index >= arguments.size()) {
        return std::nullopt;
    }
    const std::string_view style = colon == field.npos ? "" : field.substr(colon + 1);
    return std::visit([style](const auto& value) { return Styled(value, style); },
                      arguments[*index]);
}

} // namespace

std::string CompositeFormat(std::string_view format, const FormatArguments& arguments) {
    std::string text;
    while (!format.empty()) {
        // For "{{0}}" the field is "{0", which is no index, so the doubled braces collapse below
        // and "{0}" comes out.
        const std::size_t close = format.front() == '{' ? format.find('}') : format.npos;
        const auto filled =
            close == format.npos ? std::nullopt : Filled(format.substr(1, close - 1), arguments);
        if (filled) {
            text += *filled;
            format.remove_prefix(close + 1);
        } else {
            text += format.front();
            format.remove_prefix(format.starts_with("{{") || format.starts_with("}}") ? 2 : 1);
        }
    }
    return text;
}

} // namespace korvath
