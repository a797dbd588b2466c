#pragma once

#include "engine/core/random.h"

namespace korvath {

/// Where all of the metagame's chance comes from.
class IRandomService {
public:
    virtual ~IRandomService() = default;

    /// From `minValue` up to, but not including, `maxValue`; `minValue` when they are equal.
    virtual int Range(int minValue, int maxValue) = 0;
    virtual double Range(double minValue, double maxValue) = 0;
    /// 0 is never and 1 is always.
    virtual bool CheckChance(double chance) = 0;
    virtual bool CheckChanceInPercents(int chance) = 0;
};

/// The operations of IRandomService on any generator.
class RandomExtensions {
public:
    /// Throws ArgumentOutOfRangeError when the bounds are reversed.
    static int Range(Random& random, int minValue, int maxValue);
    static double Range(Random& random, double minValue, double maxValue);
    static bool CheckChance(Random& random, double chance);
    static bool CheckChanceInPercents(Random& random, int chance);
};

/// Has a generator of its own: the same seed gives the same draws.
class DefaultRandomService final : public IRandomService {
public:
    /// Takes a fresh seed from the engine's generator.
    DefaultRandomService();
    explicit DefaultRandomService(int seed);

    int Range(int minValue, int maxValue) override;
    double Range(double minValue, double maxValue) override;
    bool CheckChance(double chance) override;
    bool CheckChanceInPercents(int chance) override;

private:
    Random _random;
};

} // namespace korvath
