#pragma once

#include "engine/core/math.h"

/// Conversions between the engine's conventions and glTF's, shared by the reader and the writer.
namespace korvath::gltf {

/// glTF is right-handed: its x axis is the opposite of ours. Each of these is its own inverse.
inline Vec3 OtherHand(Vec3 vector) {
    return {-vector.x, vector.y, vector.z};
}

inline Quat OtherHand(Quat rotation) {
    return {rotation.w, rotation.x, -rotation.y, -rotation.z};
}

inline Mat4 OtherHand(const Mat4& matrix) {
    const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f));
    return mirror * matrix * mirror;
}

template <class Value>
std::vector<Value> OtherHand(std::vector<Value> values) {
    for (Value& value : values) {
        value = OtherHand(value);
    }
    return values;
}

/// Mirroring turns triangles inside out; this turns them back.
inline std::vector<std::uint32_t> OtherWinding(std::vector<std::uint32_t> indices) {
    for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
        std::swap(indices[first + 1], indices[first + 2]);
    }
    return indices;
}

inline Vec4 ToLinear(Vec4 color) {
    for (int channel = 0; channel < 3; ++channel) {
        float& value = color[channel];
        value = value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
    }
    return color;
}

inline Vec4 ToSrgb(Vec4 color) {
    for (int channel = 0; channel < 3; ++channel) {
        float& value = color[channel];
        value =
            value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
    }
    return color;
}

inline constexpr const char* UnlitExtension = "KHR_materials_unlit";

} // namespace korvath::gltf
