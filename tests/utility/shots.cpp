/*
 * Looks up the folder first, so a run without one creates no offscreen Display. Otherwise the size
 * is cut to whole pixels and the screenshot goes out as a PNG.
 */
#include "utility/shots.h"

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/display.h"

#include <cstdlib>
#include <fmt/format.h>

namespace korvath {

void SaveShot(std::string_view name) {
    const char* folder = std::getenv("KORVATH_SHOTS");
    if (folder == nullptr) {
        return;
    }
    const Vec2 size = Engine::Get<Screen>().Size();
    Display display({.size = {int(size.x), int(size.y)}, .offscreen = true});
    SavePng(display.Screenshot(), fmt::format("{}/{}.png", folder, name));
}

} // namespace korvath
