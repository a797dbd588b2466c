#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/content/object_template.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/model.h"
#include "engine/render/overlays.h"
#include "engine/render/quality.h"

namespace korvath {
namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

/// Without the game's services. Returns the layout.
Handle<SceneObject> BuildCity() {
    Instantiate("city_scenery");
    return Instantiate("city_layout", {.inject = false});
}

/// A hero in a spiral of enemies, with sparks, seen from where the game's camera would be.
void StageFight(Vec3 centre, int figures) {
    const char* const enemies[] = {"enemy_brawler", "enemy_club", "enemy_pistol"};
    Handle<SceneObject> hero;
    for (int index = 0; index < figures; ++index) {
        const auto figure = SceneObject::Create("Figure");
        hero = index == 0 ? figure : hero;
        const Quat facing = Euler(0.0f, 137.5f * static_cast<float>(index), 0.0f);
        figure->SetPositionAndRotation(centre + facing * axis::Back * std::sqrt(index * 4.0f),
                                       facing);
        figure->Add<Model>(index == 0 ? "vornik" : enemies[index % 3]);
        figure->Add<Animator>(AssetRef<AnimatorController>("humanoid_animator").Shared());
    }
    const auto sparks = SceneObject::Create("Sparks")->Add<ParticleSystem>();
    sparks->Object().SetPosition(centre + Vec3(1.0f, 1.2f, 1.0f));
    sparks->looping = true;
    sparks->rate = 120.0f;
    sparks->speed = {2.0f, 5.0f};
    sparks->color = {1.0f, 0.7f, 0.2f};

    const Handle<Camera> camera = SceneObject::Create("Camera")->Add<Camera>();
    SceneObject& eye = camera->Object();
    eye.SetPosition(centre + Vec3(-2.0f, 3.2f, -5.5f));
    eye.LookAt(centre + axis::Up * 1.6f);
    // As the game's camera does, it keeps the hero's chest in sight: whoever stands in the way
    // fades.
    camera->sightline = Sightline{.subject = centre + axis::Up * 1.4f,
                                  .spared = hero,
                                  .stops = LayerMask::Of({"stage", "Environment"})};
}

/// Milliseconds of processor time that this process's threads have had so far.
struct ProcessorTime {
    double rasteriser = 0.0; ///< The software rasteriser's threads, which shade the pixels.
    double rest = 0.0;       ///< Ours, and the driver's work on the thread that calls it.

    static ProcessorTime Now() {
        ProcessorTime time;
        for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
            std::ifstream nameFile(thread.path() / "comm");
            std::ifstream timeFile(thread.path() / "schedstat");
            std::string name;
            double nanoseconds = 0.0;
            std::getline(nameFile, name);
            timeFile >> nanoseconds;
            (name.starts_with("llvmpipe") ? time.rasteriser : time.rest) += nanoseconds * 1e-6;
        }
        return time;
    }
};

void DrawButtons(DrawList2D& list) {
    BoxStyle style{.radius = 16.0f, .border = 2.0f, .borderColor = Color::White()};
    style.colors.fill({0.07f, 0.1f, 0.22f, 0.85f});
    list.AddBox({24.0f, 630.0f, 360.0f, 64.0f}, style);
    for (float x = 780.0f; x < 1200.0f; x += 96.0f) {
        list.AddBox({x, 24.0f, 84.0f, 84.0f}, style);
    }
}

/// Whole frames at 1280 x 720. The arguments are the preset, the figures and the mission site.
void DrawFight(benchmark::State& state) {
    Engine engine;
    Display display({.offscreen = true});
    Engine::Get<GraphicsQuality>().preset = static_cast<GraphicsPreset>(state.range(0));
    const Handle<SceneObject> city = BuildCity();
    const std::string site = fmt::format("Mission{:c}", static_cast<char>('A' + state.range(2)));
    StageFight(city->FindDescendant(site)->Position(), static_cast<int>(state.range(1)));
    const Subscription buttons = Engine::Get<Overlays>().DrawInterface.Subscribe(DrawButtons);
    display.drawsEveryFrame = true;
    for (int frame = 0; frame < 10; ++frame) {
        engine.Step(FrameSeconds);
    }
    const ProcessorTime before = ProcessorTime::Now();
    for (auto _ : state) {
        engine.Step(FrameSeconds);
    }
    // On a shared machine these vary less than the wall time, and tell which side of the driver
    // a change saved work on.
    const ProcessorTime after = ProcessorTime::Now();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["other_cpu_ms"] = (after.rest - before.rest) / frames;
    state.counters["raster_cpu_ms"] = (after.rasteriser - before.rasteriser) / frames;
    // To see what was timed: KORVATH_BENCH_SHOTS=DIR writes the last frame of each case there.
    if (const char* folder = std::getenv("KORVATH_BENCH_SHOTS")) {
        const std::string name =
            fmt::format("fight_{}_{}_{}.png", state.range(0), state.range(1), state.range(2));
        SavePng(display.Screenshot(), std::filesystem::path(folder) / name);
    }
}
BENCHMARK(DrawFight)
    ->ArgNames({"preset", "figures", "site"})
    ->ArgsProduct({{0, 2}, {13, 20}, {0, 3, 6, 9}})
    ->Iterations(60)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// With the argument 1, with a fight of 13 figures up to the end of the first drawn frame.
void LoadCity(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        const Handle<SceneObject> city = BuildCity();
        if (state.range(0) == 1) {
            StageFight(city->FindDescendant("MissionA")->Position(), 13);
        }
        engine.Step(FrameSeconds);
        if (state.range(0) == 1) {
            Display({.offscreen = true}).DrawFrame();
        }
    }
}
BENCHMARK(LoadCity)->Arg(0)->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace korvath
