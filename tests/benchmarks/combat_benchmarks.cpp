#include "support/game/arena_test.h"
#include "units/contracts/damage_object.h"
#include "units/unit_state/unit_state.h"

#include <benchmark/benchmark.h>

namespace korvath {
namespace {

struct Arena final : ArenaTest {
    void TestBody() override {}
    using ArenaTest::RunFor;
};

/// The frames in which the sparks fade and the flinch ends are not timed, nor are the first hits of
/// a game, which load the sound settings, fill the effect pools and read each flinch's clip.
void HitThroughBothChains(benchmark::State& state) {
    Arena arena;
    arena.SpawnHero();
    const Handle<IUnit> enemy = arena.SpawnEnemy({0, 0, 1.5f});
    enemy->State().InitHealthLimit(1'000'000);
    const DamageObject blow = Arena::Attack(R"("blow_light")");
    for (int warmUp = 0; warmUp < 20; ++warmUp) {
        Arena::Strike(*arena.hero, *enemy, blow);
        arena.RunFor(0.1f);
    }
    for ([[maybe_unused]] auto iteration : state) {
        Arena::Strike(*arena.hero, *enemy, blow);
        state.PauseTiming();
        arena.RunFor(0.1f);
        state.ResumeTiming();
    }
}
BENCHMARK(HitThroughBothChains)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
} // namespace korvath
