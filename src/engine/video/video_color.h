#pragma once

#include <cstdint>

#include <glm/glm.hpp>

/// Between RGB and the Y'CbCr of standard-definition video, both on the scale of 0 to 255.
namespace korvath::video_color {

inline glm::vec3 FromRgb(glm::vec3 rgb) {
    return {16.0f + glm::dot(rgb, {0.2568f, 0.5041f, 0.0979f}),
            128.0f + glm::dot(rgb, {-0.1482f, -0.2910f, 0.4392f}),
            128.0f + glm::dot(rgb, {0.4392f, -0.3678f, -0.0714f})};
}

inline glm::vec3 ToRgb(glm::vec3 color) {
    const float luma = 1.1644f * (color.x - 16.0f);
    const float blue = color.y - 128.0f;
    const float red = color.z - 128.0f;
    return {luma + 1.5960f * red, luma - 0.3918f * blue - 0.8130f * red, luma + 2.0172f * blue};
}

inline std::uint8_t RoundToByte(float value) {
    return static_cast<std::uint8_t>(glm::clamp(value + 0.5f, 0.0f, 255.0f));
}

} // namespace korvath::video_color
