/*
 * Turns raw draws of a generator into ranges and chances. DefaultRandomService passes its own
 * `_random` to RandomExtensions, so its results for a given seed depend on the order of the calls.
 */
#include "metagame/core/random_service.h"

#include "metagame/core/assert_utils.h"

namespace korvath {

int RandomExtensions::Range(Random& random, int minValue, int maxValue) {
    if (minValue > maxValue) {
        throw ArgumentOutOfRangeError("'minValue' cannot be greater than maxValue.", "minValue");
    }
    return random.Range(minValue, maxValue);
}

// Scales a draw onto the range: 0.25 between 2 and 6 gives 3. Unlike the int version, it does not
// check the order of the bounds.
double RandomExtensions::Range(Random& random, double minValue, double maxValue) {
    return (maxValue - minValue) * random.DoubleValue() + minValue;
}

bool RandomExtensions::CheckChance(Random& random, double chance) {
    return random.DoubleValue() < chance;
}

bool RandomExtensions::CheckChanceInPercents(Random& random, int chance) {
    // The draw is one of 0 to 99, so a chance of 25 succeeds on 0 to 24, which is 25 of 100.
    return random.Range(0, 100) < chance;
}

DefaultRandomService::DefaultRandomService() : _random(Random::Shared().NextBits()) {}

// A negative seed wraps round to an unsigned one: -1 becomes 4294967295.
DefaultRandomService::DefaultRandomService(int seed) : _random(static_cast<std::uint32_t>(seed)) {}

int DefaultRandomService::Range(int minValue, int maxValue) {
    return RandomExtensions::Range(_random, minValue, maxValue);
}

double DefaultRandomService::Range(double minValue, double maxValue) {
    return RandomExtensions::Range(_random, minValue, maxValue);
}

bool DefaultRandomService::CheckChance(double chance) {
    return RandomExtensions::CheckChance(_random, chance);
}

bool DefaultRandomService::CheckChanceInPercents(int chance) {
    return RandomExtensions::CheckChanceInPercents(_random, chance);
}

} // namespace korvath
