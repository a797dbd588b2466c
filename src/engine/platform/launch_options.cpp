#include "engine/platform/launch_options.h"

#include <charconv>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/installation.h"

namespace korvath {
namespace {

std::optional<int> ParseSide(std::string_view text) {
    int side = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, side);
    if (error != std::errc() || stop != end || side < 16 || side > 8192) {
        return std::nullopt;
    }
    return side;
}

std::filesystem::path UserDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && *dataHome == '/') {
        return std::filesystem::path(dataHome) / "korvath";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".local/share/korvath";
}

} // namespace

std::optional<PixelSize> ParsePixelSize(std::string_view text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> width = ParseSide(text.substr(0, cross));
    const std::optional<int> height = ParseSide(text.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return PixelSize{*width, *height};
}

std::variant<LaunchOptions, ExitStatus> ParseLaunchOptions(int count,
                                                           const char* const* arguments) {
    LaunchOptions options;
    std::string dataFolder;
    std::string size = "1280x720";
    const auto checkSize = [](const std::string& text) -> std::string {
        return ParsePixelSize(text) ? "" : "expected a size such as 1280x720";
    };

    CLI::App parser("Korvath: swing through the city and clear its streets.", "korvath");
    parser.set_version_flag("--version", "Korvath " + std::string(installation::Version()));
    parser.add_option("--data-dir", dataFolder, "Keep the saved game in this folder")
        ->type_name("DIR");
    parser.add_option("--size", size, "The window's size")->type_name("WxH")->check(checkSize);
    parser.add_flag("--fullscreen", options.fullscreen, "Fill the screen (F11 switches)");
    parser.add_flag("--touch", options.touch, "Play with the on-screen stick and buttons");
    try {
        parser.parse(count, arguments);
    } catch (const CLI::ParseError& error) {
        return ExitStatus{parser.exit(error)};
    }
    options.dataFolder = dataFolder.empty() ? UserDataFolder() : std::filesystem::path(dataFolder);
    options.size = ParsePixelSize(size).value();
    return options;
}

} // namespace korvath
