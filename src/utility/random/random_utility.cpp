#include "utility/random/random_utility.h"

#include "engine/core/engine.h"

#include <numeric>

namespace korvath {
namespace {

struct ShuffleGenerator {
    Random random{~Engine::Current().Options().seed};
};

} // namespace

int RandomUtility::GetWeightedRandomIndex(std::span<const float> weights) {
    const float drawn =
        std::accumulate(weights.begin(), weights.end(), 0.0f) * Random::Shared().Value();
    float sum = 0.0f;
    for (std::size_t index = 0; index < weights.size(); ++index) {
        sum += weights[index];
        if (sum >= drawn) {
            return static_cast<int>(index);
        }
    }
    return 0;
}

Random& ListUtility::Generator() {
    return Engine::Get<ShuffleGenerator>().random;
}

} // namespace korvath
