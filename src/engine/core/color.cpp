/*
 * Converts colours to and from hex text, and blends a gradient's keys.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fmt/format.h>

namespace korvath {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is not a hex digit, so "#12345g" is refused here.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
        return std::nullopt;
    }
    if (text.size() == 7) {
        // Adds full alpha: "#ff0000" becomes 0xff0000ff, so both lengths share the shifts below.
        bits = bits << 8 | 0xff;
    }
    const auto channel = [bits](int shift) {
        return static_cast<float>(bits >> shift & 0xff) / 255.0f;
    };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::string Color::ToHex() const {
    // Clamping keeps each channel to two digits; 0.5 gives 127.5, which rounds to 128, or "80".
    const auto byte = [](float channel) { return RoundHalfAwayToInt(Clamp01(channel) * 255.0f); };
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(r), byte(g), byte(b), byte(a));
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) {
        return Color::White();
    }
    // Finds the first key strictly later than the time, so the two keys blended below never share
    // a time and the division has a nonzero span.
    const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (after == keys.begin()) {
        return keys.front().color;
    }
    if (after == keys.end()) {
        return keys.back().color;
    }
    const Key& before = *(after - 1);
    return Lerp(before.color, after->color, InverseLerp(before.time, after->time, time));
}

} // namespace korvath
