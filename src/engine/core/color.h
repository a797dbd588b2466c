#pragma once

#include "engine/core/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

/// Display (sRGB) components from 0 to 1, with straight alpha.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f}; }

    /// Reads "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> FromHex(std::string_view text);
    /// "#rrggbbaa".
    std::string ToHex() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }

    constexpr Color operator+(Color other) const {
        return {r + other.r, g + other.g, b + other.b, a + other.a};
    }
    constexpr Color operator-(Color other) const {
        return {r - other.r, g - other.g, b - other.b, a - other.a};
    }
    constexpr Color operator*(Color other) const {
        return {r * other.r, g * other.g, b * other.b, a * other.a};
    }
    constexpr Color operator*(float factor) const {
        return {r * factor, g * factor, b * factor, a * factor};
    }
    bool operator==(const Color&) const = default;
};

/// Colours blended linearly between keys, and held beyond the ends. White with no keys.
struct Gradient {
    struct Key {
        float time = 0.0f;
        Color color;
    };
    std::vector<Key> keys; ///< In order of time.

    Color Evaluate(float time) const;
};

} // namespace korvath
