/*
 * Loads the scene named by the first id into an offscreen display, adds the extra models, lets
 * time pass once, and then takes the pictures. Each camera option gives one picture, and without
 * any there is a single one through the scene's own view. Extras are placed after the load and
 * before time passes, so they live through the same seconds as the scene.
 */
#include <algorithm>
#include <chrono>

#include "commands.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/reflection/json.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/quality.h"
#include "sheet.h"
#include "subjects.h"

namespace korvath::viewer {
namespace {

// The added brackets leave the splitting to the JSON parser: "1,2.5,-3" is read as [1,2.5,-3].
Json ParseNumbers(const std::string& text) {
    return Json::Parse("[" + text + "]");
}

Vec3 PointAt(const Json& numbers, std::size_t first) {
    return {numbers[first].AsFloat(), numbers[first + 1].AsFloat(), numbers[first + 2].AsFloat()};
}

// "crate@1,0,4,90" puts a crate at (1, 0, 4), turned by 90 degrees. A plain "crate" stands at the
// origin with no turn.
void PlaceExtra(const std::string& text, const ViewOptions& options) {
    const std::size_t at = text.find('@');
    const Json numbers = ParseNumbers(at == std::string::npos ? "0,0,0" : text.substr(at + 1));
    const float yaw = numbers.Size() > 3 ? numbers[3].AsFloat() : 0.0f;
    PlaceSubject(text.substr(0, at), options)
        ->SetPositionAndRotation(PointAt(numbers, 0), Euler(0, yaw, 0));
}

void PrintFrameTime(Display& display) {
    std::array<double, 31> times{};
    for (double& time : times) {
        const auto start = std::chrono::steady_clock::now();
        display.DrawFrame();
        time = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count();
    }
    std::ranges::sort(times);
    // With 31 times, the one at index 15 is the median, with 15 on either side, so a single slow
    // frame hardly moves it.
    fmt::print("{:.1f} ms a frame (best {:.1f})\n", times[times.size() / 2], times.front());
}

} // namespace

ImageData ViewScene(const ViewOptions& options) {
    Display display({.size = options.tileSize.value_or(PixelSize()), .offscreen = true});
    Engine::Get<GraphicsQuality>().preset = options.quality == "low"      ? GraphicsPreset::Low
                                            : options.quality == "medium" ? GraphicsPreset::Medium
                                                                          : GraphicsPreset::High;
    KeepOnlyEngineComponents(options.ids.front());
    SceneManager::Current().Load(options.ids.front());
    for (const std::string& extra : options.extras) {
        PlaceExtra(extra, options);
    }
    LetTimePass(options.seconds);

    std::vector<ImageData> tiles;
    const auto photograph = [&] {
        tiles.push_back(display.Screenshot());
        if (options.timed) {
            PrintFrameTime(display);
        }
    };
    // Taken before the "Viewer" camera below exists, so that it cannot replace the scene's own.
    if (options.cameras.empty()) {
        photograph();
    }
    // One camera is moved from view to view. "0,5,-10,0,1,0" stands at (0, 5, -10) and looks at
    // (0, 1, 0).
    SceneObject& eye = SceneObject::Create("Viewer")->Add<Camera>()->Object();
    for (const std::string& camera : options.cameras) {
        const Json numbers = ParseNumbers(camera);
        eye.SetPosition(PointAt(numbers, 0));
        eye.LookAt(PointAt(numbers, 3));
        photograph();
    }
    return MakeSheet(tiles, options.columns.value_or(2));
}

} // namespace korvath::viewer
