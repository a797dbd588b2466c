#include <cstdio>
#include <optional>
#include <random>

#include "engine/audio/audio.h"
#include "engine/content/content_library.h"
#include "engine/core/engine.h"
#include "engine/platform/launch_options.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/preferences/preferences.h"
#include "engine/render/application.h"
#include "engine/render/display.h"
#include "game_flow/startup/boot.h"

namespace korvath {
namespace {

void ReportFatalError(const std::string& message) {
    std::fprintf(stderr, "korvath: %s\n", message.c_str());
    // Started from a menu, the game has no terminal to say it in.
    ShowErrorMessage("Korvath", message);
}

int Play(const LaunchOptions& options) {
    Engine engine({.seed = std::random_device()(),
                   .dataFolder = options.dataFolder,
                   .tellsFailuresInABox = true});
    // Without a display the game says so before it makes anything on the disk, and a second copy
    // of the game is refused before it opens a window.
    RequireDisplay();
    Preferences::Current();
    Engine::Get<Screen>().isTouch = options.touch;
    std::optional<Display> display;
    BootGame([&] {
        display.emplace(WindowSettings{.size = options.size, .fullscreen = options.fullscreen});
        Engine::Get<Audio>().OpenDevice();
    });
    const int status = Application(*display).Run();
    if (const std::optional<std::string>& failure = ContentLibrary::Current().Failure()) {
        ReportFatalError(*failure);
    }
    return status;
}

} // namespace
} // namespace korvath

int main(int count, char** arguments) {
    // The game's own box for a fatal error, shown from a fresh start of the game's program.
    if (count == 2 && arguments[1] == korvath::ErrorBoxArgument) {
        return korvath::ServeErrorBox();
    }
    const auto request = korvath::ParseLaunchOptions(count, arguments);
    if (const auto* status = std::get_if<korvath::ExitStatus>(&request)) {
        return status->value;
    }
    try {
        return korvath::Play(std::get<korvath::LaunchOptions>(request));
    } catch (const std::exception& exception) {
        korvath::ReportFatalError(exception.what());
        return 1;
    }
}
