/*
 * Times one engine step with 5000 objects that carry an empty component and 500 sleeping
 * coroutines, which is the cost of a frame where nothing happens.
 */
#include "engine/core/engine.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <benchmark/benchmark.h>

namespace korvath {
namespace {

struct IdlePart final : Component {};

Routine Sleep() {
    // About 31 years, so no routine wakes during the run.
    co_await Seconds(1.0e9f);
}

void IdleFrame(benchmark::State& state) {
    Engine engine;
    for (int count = 0; count < 5000; ++count) {
        SceneObject::Create("Idle")->Add<IdlePart>();
    }
    RoutineHost host;
    for (int count = 0; count < 500; ++count) {
        host.Start(Sleep());
    }
    for ([[maybe_unused]] auto iteration : state) {
        engine.Step(1.0f / 60.0f);
    }
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace korvath
