#pragma once

#include "engine/core/color.h"

#include <string>
#include <vector>

namespace korvath {

enum class TimeState { Dawning, Morning, Day, Sunset, Evening, Night };
enum class Weather { None, Rain };

struct DirectionLightPreset {
    Vec3 lightRotation; ///< Degrees about each axis.
    float lightIntencity = 1.0f;
    Color lightColor;
};

struct MaterialColor {
    std::string colorField;
    Color color;
};

struct MaterialFloat {
    std::string floatField;
    float value = 0.0f;
};

/// Values for a material's properties. Presets that blend must list them in the same order.
struct MaterialPreset {
    std::vector<MaterialColor> colors;
    std::vector<MaterialFloat> floats;
};

/// The look of a scene at one time of day.
struct Palette {
    TimeState time = TimeState::Day;
    Weather weather = Weather::None;
    Color ambient;
    DirectionLightPreset light;
    MaterialPreset skybox;
    MaterialPreset roadSteam;
    MaterialPreset carsFlashlights;
    MaterialPreset lampFlashlight;
};

} // namespace korvath
