#pragma once

#include "engine/platform/launch_options.h"
#include "engine/render/quality.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace korvath {

/// What the command line asked for, whichever the command; see docs/driving.md.
struct DriveOptions {
    std::filesystem::path dataFolder; ///< When empty, nothing is kept.
    std::uint64_t seed = 1;
    std::string hero;
    std::optional<int> level;
    bool allSkills = false;
    bool noEvade = false; ///< The bot takes every blow.
    bool noBuy = false;   ///< The bot buys no skill and nothing in a shop.
    /// The bot plays as a newcomer: it runs at the nearest enemy and strikes, and nothing else.
    bool newcomer = false;
    std::optional<PixelSize> drawSize; ///< Every frame is drawn, at this size.
    /// With `drawSize`, the display is there from the start as ever, but draws only the pictures
    /// taken, and the frames are not timed.
    bool drawsOnlyPictures = false;
    std::optional<GraphicsPreset> quality;
    std::filesystem::path shotsFolder;
    std::filesystem::path saveTrace; ///< When set, each change to the save is logged here.
};

} // namespace korvath
