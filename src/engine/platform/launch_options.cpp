/*
 * Turns the command line into `LaunchOptions`, or into an exit status when the program should not
 * go on. CLI11 reads the arguments and runs the checks on them; only then is the data folder
 * settled, from the option or else from the user's environment, and the size text turned into
 * numbers.
 */
#include "engine/platform/launch_options.h"

#include <charconv>
#include <cstdio>
#include <pwd.h>
#include <string>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "engine/core/installation.h"

namespace korvath {
namespace {

/// An 8K screen's worth. Beyond it a frame takes a gigabyte and minutes to draw.
constexpr long MostPixels = 7680L * 4320L;

// The whole text must be the number: "720p" stops short of the end, and an empty text or one too
// large for an int sets `error`.
std::optional<int> ParseSide(std::string_view text) {
    int side = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, side);
    if (error != std::errc() || stop != end || side < 16 || side > 8192) {
        return std::nullopt;
    }
    return side;
}

bool IsAbsolute(const char* path) {
    return path != nullptr && *path == '/';
}

/// The user's data folder by the desktop's rules, which take only absolute paths. With no usable
/// HOME, the account's own home folder; nothing when there is none either.
std::optional<std::filesystem::path> UserDataFolder() {
    // A relative value counts as unset, and the search goes on to HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (IsAbsolute(dataHome)) {
        return std::filesystem::path(dataHome) / "korvath";
    }
    const char* home = std::getenv("HOME");
    if (!IsAbsolute(home)) {
        const passwd* account = getpwuid(getuid());
        // `pw_dir` belongs to storage that a later `getpwuid` may overwrite; the path returned
        // below holds its own copy.
        home = account != nullptr ? account->pw_dir : nullptr;
    }
    if (!IsAbsolute(home)) {
        return std::nullopt;
    }
    return std::filesystem::path(home) / ".local/share/korvath";
}

} // namespace

// CLI11 takes an empty result as a pass and any other as the message to show.
std::string RequireFolderName(const std::string& text) {
    return text.empty() ? "the folder's name is empty" : "";
}

std::optional<PixelSize> ParsePixelSize(std::string_view text) {
    // Splits at the first "x": "1280x720x2" leaves "720x2" as the height, which `ParseSide`
    // refuses.
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> width = ParseSide(text.substr(0, cross));
    const std::optional<int> height = ParseSide(text.substr(cross + 1));
    // Sides that are each in range can still be too much together: 8192x8192 is 67,108,864 pixels
    // against a limit of 33,177,600, which 8192x4050 just meets.
    if (!width || !height || long{*width} * *height > MostPixels) {
        return std::nullopt;
    }
    return PixelSize{*width, *height};
}

std::variant<LaunchOptions, ExitStatus> ParseLaunchOptions(int count,
                                                           const char* const* arguments) {
    LaunchOptions options;
    std::string dataFolder;
    // The check below runs only on a size that was given, so this default must itself be one that
    // `ParsePixelSize` accepts.
    std::string size = "1280x720";
    const auto checkSize = [](const std::string& text) -> std::string {
        return ParsePixelSize(text) ? "" : "expected a size such as 1280x720";
    };

    CLI::App parser("Korvath: swing through the city and clear its streets.", "korvath");
    parser.set_version_flag("--version", "Korvath " + std::string(installation::Version()));
    parser.add_option("--data-dir", dataFolder, "Keep the saved game in this folder")
        ->type_name("DIR")
        ->check(RequireFolderName);
    parser.add_option("--size", size, "The window's size")->type_name("WxH")->check(checkSize);
    parser.add_flag("--fullscreen", options.fullscreen, "Fill the screen (F11 switches)");
    parser.add_flag("--touch", options.touch, "Play with the on-screen stick and buttons");
    try {
        parser.parse(count, arguments);
    } catch (const CLI::ParseError& error) {
        // Help and version requests arrive here as well; `exit` prints their text and gives 0, and
        // for a real mistake it prints the error and gives another status.
        return ExitStatus{parser.exit(error)};
    }
    // The check refuses an empty name, so empty here means that the option was not given.
    if (dataFolder.empty()) {
        const std::optional<std::filesystem::path> userFolder = UserDataFolder();
        if (!userFolder) {
            std::fputs("korvath: there is no home folder to keep the saved game in (HOME is not "
                       "set); name one with --data-dir\n",
                       stderr);
            return ExitStatus{1};
        }
        options.dataFolder = *userFolder;
    } else {
        options.dataFolder = dataFolder;
    }
    // `value` cannot throw here: the text is either the default or one that `checkSize` has
    // passed.
    options.size = ParsePixelSize(size).value();
    return options;
}

} // namespace korvath
