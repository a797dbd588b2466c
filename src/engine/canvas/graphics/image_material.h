#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace korvath {

class DataReader;
class Json;

/// Named values that switch on special ways of drawing an `Image`. Content writes an object of
/// numbers and colours, such as {"_Grayscale": 1}.
class ImageMaterial {
public:
    /// Both: the image is multiplied by a gradient from the first, at the left, to the second.
    static constexpr std::string_view Color1 = "_Color1";
    static constexpr std::string_view Color2 = "_Color2";
    /// From 0, full colour, to 1, grey.
    static constexpr std::string_view Grayscale = "_Grayscale";
    /// Below 1, the picture is only a silhouette, filled with light from the bottom up to this
    /// share of its height, and dark above it; at 1 it is shown whole.
    static constexpr std::string_view Progress = "_Progress";
    /// Both: the image is an oval of these half-width and half-height about its middle, in canvas
    /// units, instead of filling its rectangle.
    static constexpr std::string_view XRadius = "_XRadius";
    static constexpr std::string_view YRadius = "_YRadius";
    /// Seconds: as they grow, a glint passes over the picture again and again.
    static constexpr std::string_view ShineTime = "_ShineTime";

    void SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }
    void SetColor(std::string_view name, Color value) { _colors[std::string(name)] = value; }
    std::optional<float> GetFloat(std::string_view name) const;
    std::optional<Color> GetColor(std::string_view name) const;

    void ReadData(const Json& json, DataReader& reader);

private:
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Color, std::less<>> _colors;
};

} // namespace korvath
