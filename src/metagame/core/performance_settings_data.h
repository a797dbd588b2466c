#pragma once

#include <set>
#include <string>

namespace korvath {

/// The values are frames per second.
enum class Framerate { Low = 30, Medium = 45, High = 60 };

enum class QualityLevel { Low, Medium, High };

/// What one quality level stands for.
struct PerformanceSettingsData {
    Framerate UIFramerate = Framerate::High;
    Framerate BattleFramerate = Framerate::High;
    bool UnitsOutline = false;
    int EngineQualityLevel = 0;          ///< The index of the renderer's preset.
    std::set<std::string> ActiveShaders; ///< The optional shaders that stay on.
};

} // namespace korvath
