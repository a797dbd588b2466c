#pragma once

#include <array>
#include <cstdint>

#include "engine/core/color.h"

namespace korvath {

/// A colour as vertices and pixels hold it: a byte each for red, green, blue and alpha.
using PackedColor = std::array<std::uint8_t, 4>;

inline PackedColor Pack(Color color) {
    const auto toByte = [](float value) {
        return static_cast<std::uint8_t>(value > 0.0f ? Clamp01(value) * 255.0f + 0.5f : 0.0f);
    };
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

} // namespace korvath
