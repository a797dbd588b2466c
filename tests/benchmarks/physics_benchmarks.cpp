/*
 * Times character movement, idle frames, collider loading and navigation baking in the same town
 * scenery.
 */
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics.h"
#include "support/engine/scenery.h"

#include <benchmark/benchmark.h>

namespace korvath {
namespace {

/// Runs up and down a street, scraping along the buildings.
void ControllerMove(benchmark::State& state) {
    const Engine engine;
    scenery::AddTown();
    const auto walker = scenery::AddWalker({0, 0, 1.5f});
    int frame = 0;
    for (auto _ : state) {
        // The heading is positive for frames 1 to 599, negative for 600 to 1199, and so on, about
        // 60 units each way.
        const float heading = ++frame / 600 % 2 == 0 ? 1.0f : -1.0f;
        // Steers back and forth across z = 1.6, so the walker stays near the wall instead of
        // drifting off.
        const float towardsWall = walker->Object().Position().z < 1.6f ? 0.02f : -0.02f;
        walker->Move({0.1f * heading, -0.7f, towardsWall});
    }
}
BENCHMARK(ControllerMove)->Unit(benchmark::kMicrosecond);

void IdleFrameInATown(benchmark::State& state) {
    Engine engine;
    scenery::AddTown();
    // Takes the first step's loading out of the timing; `LoadTownColliders` measures that part.
    engine.Step(0.02f);
    for (auto _ : state) {
        engine.Step(0.02f);
    }
}
BENCHMARK(IdleFrameInATown)->Unit(benchmark::kMicrosecond);

void LoadTownColliders(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        scenery::AddTown();
        engine.Step(0.02f);
    }
}
BENCHMARK(LoadTownColliders)->Unit(benchmark::kMillisecond);

void BakeNavigationTile(benchmark::State& state) {
    const Engine engine;
    const auto surface = scenery::AddTown()->Add<NavMeshSurface>();
    for (auto _ : state) {
        // Switching the surface off and on makes `Prepare` bake again instead of finding the tile
        // of the previous iteration.
        surface->SetEnabled(false);
        surface->SetEnabled(true);
        NavMesh::Current().Prepare({12, 0, 12}, 1.0f);
    }
}
BENCHMARK(BakeNavigationTile)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace korvath
