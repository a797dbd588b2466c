#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace korvath {

struct PixelSize {
    int width = 1280;
    int height = 720;
};

/// Reads "1280x720". Nothing if it is not such a size, with sides from 16 to 8192 and no more
/// pixels than an 8K screen.
std::optional<PixelSize> ParsePixelSize(std::string_view text);

/// For a command-line check: what is wrong with `text` as a folder's name, or nothing.
std::string RequireFolderName(const std::string& text);

/// What the player asked for on the command line.
struct LaunchOptions {
    std::filesystem::path dataFolder; ///< The user's own data folder unless another was named.
    PixelSize size;
    bool fullscreen = false;
    bool touch = false;
};

/// The program should end at once with this status; what there was to say has been printed.
struct ExitStatus {
    int value = 0;
};

std::variant<LaunchOptions, ExitStatus> ParseLaunchOptions(int count, const char* const* arguments);

} // namespace korvath
