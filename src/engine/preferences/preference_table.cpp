/*
 * Turns a preference table into bytes and back. Encoding builds the entries first, because the
 * opening line holds their checksum. Decoding rebuilds that line from whatever follows the first
 * newline, compares it whole, and then takes entries off the front; one entry that fails to parse
 * rejects the whole table.
 */
#include "engine/preferences/preference_table.h"

#include <charconv>
#include <cstdint>

#include <fmt/format.h>

namespace korvath {
namespace {

/// In the order of `PreferenceValue`'s alternatives.
constexpr std::string_view KindLetters = "ifs";

/// 64-bit FNV-1a.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (unsigned char byte : bytes) {
        hash = (hash ^ byte) * 0x100000001b3;
    }
    return hash;
}

std::string FirstLineFor(std::string_view entries) {
    return fmt::format("korvath-preferences 1 {:016x}\n", Checksum(entries));
}

// The number must fill the text: 12 parses as an int, while 12x, an empty text or a value out of
// range gives none.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

/// Takes `<length>:<text>` and the separator after it off the front of `rest`.
std::optional<std::string_view> TakeText(std::string_view& rest) {
    const std::size_t colon = rest.find(':');
    if (colon == rest.npos) {
        return std::nullopt;
    }
    const auto length = ParseNumber<std::size_t>(rest.substr(0, colon));
    rest.remove_prefix(colon + 1);
    // The separator needs a byte too, so a length equal to what is left also fails. In "5:sound
    // 2:10" plus a newline, 11 bytes follow the first colon; taking 5 and the space leaves "2:10"
    // and the newline.
    if (!length || *length >= rest.size()) {
        return std::nullopt;
    }
    const std::string_view text = rest.substr(0, *length);
    rest.remove_prefix(*length + 1);
    return text;
}

std::optional<PreferenceValue> ParseValue(char kind, std::string_view text) {
    switch (kind) {
    case 'i':
        return ParseNumber<int>(text);
    case 'f':
        return ParseNumber<float>(text);
    case 's':
        return std::string(text);
    default:
        return std::nullopt;
    }
}

} // namespace

std::string EncodePreferences(const PreferenceTable& table) {
    std::string entries;
    for (const auto& [key, value] : table) {
        const std::string text =
            std::visit([](const auto& held) { return fmt::to_string(held); }, value);
        // Lengths count bytes, so keys and texts may hold spaces, colons or newlines without
        // escaping.
        entries += fmt::format("{} {}:{} {}:{}\n", KindLetters[value.index()], key.size(), key,
                               text.size(), text);
    }
    return FirstLineFor(entries) + entries;
}

std::optional<PreferenceTable> DecodePreferences(std::string_view bytes) {
    // With no newline, npos + 1 wraps to 0, and the empty first line then fails the comparison.
    const std::size_t firstLineLength = bytes.find('\n') + 1;
    std::string_view rest = bytes.substr(firstLineLength);
    if (bytes.substr(0, firstLineLength) != FirstLineFor(rest)) {
        return std::nullopt;
    }
    PreferenceTable table;
    while (rest.size() >= 2) {
        const char kind = rest.front();
        rest.remove_prefix(2);
        const auto key = TakeText(rest);
        const auto text = TakeText(rest);
        auto value = key && text ? ParseValue(kind, *text) : std::nullopt;
        if (!value) {
            return std::nullopt;
        }
        table.emplace(*key, std::move(*value));
    }
    return table;
}

} // namespace korvath
