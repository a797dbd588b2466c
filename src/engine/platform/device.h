#pragma once

#include <string>

namespace korvath {

/// Figures about the machine: `Engine::Get<Device>()`.
///
/// What cannot be found out keeps the modest default below, so no figure is ever zero but one: a
/// software rasteriser's graphics memory, which it does not have. The graphics figures are filled
/// in when a display opens.
struct Device {
    Device();

    /// The processor does the drawing.
    bool IsSoftwareRasteriser() const { return graphicsName.find("pipe") != std::string::npos; }

    std::string model = "Linux PC";
    std::string operatingSystem = "Linux";
    /// Two capital letters from the user's locale, or empty.
    std::string countryCode;
    /// Two small letters from the user's locale.
    std::string languageCode = "en";
    int processorCount = 2;
    int processorMegahertz = 2000;
    int systemMemoryMegabytes = 2048;

    std::string graphicsName = "None";
    int graphicsMemoryMegabytes = 256;
    /// Ten times the shader model: 35 is OpenGL ES 3.0.
    int graphicsShaderLevel = 35;
};

} // namespace korvath
