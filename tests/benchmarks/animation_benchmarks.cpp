#include <benchmark/benchmark.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/render/model.h"

namespace korvath {
namespace {

/// One frame of an idling figure; with the argument 1, somebody also reads a bone.
void AnimateFigure(benchmark::State& state) {
    const Engine engine;
    const auto figure = SceneObject::Create("Figure");
    figure->Add<Model>("vornik");
    const auto animator =
        figure->Add<Animator>(AssetRef<AnimatorController>("humanoid_animator").Shared());
    for (auto _ : state) {
        animator->Update(1.0f / 60.0f);
        if (state.range(0) == 1) {
            benchmark::DoNotOptimize(animator->GetBone(HumanoidBone::RightHand)->Position());
        }
    }
}
BENCHMARK(AnimateFigure)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace korvath
