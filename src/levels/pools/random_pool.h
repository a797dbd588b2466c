#pragma once

#include <array>
#include <vector>

namespace korvath {

class IAvailableUnits;
struct UnitPreset;

using UnitPresets = std::vector<const UnitPreset*>;

/// What a wave asks for where it names no preset.
enum class RandomEnemyType { RandomAll, RandomRange, RandomMelee };

class IRandomPool {
public:
    virtual ~IRandomPool() = default;
    /// Throws when no kind at all is researched.
    virtual const UnitPreset& GetNext(RandomEnemyType type) = 0;
};

/// Deals new enemy kinds first, and then researched ones, none twice until all have had a turn.
class TrueRandomPool final : public IRandomPool {
public:
    explicit TrueRandomPool(IAvailableUnits& availableUnits);
    const UnitPreset& GetNext(RandomEnemyType type) override;

private:
    UnitPresets& Bag(RandomEnemyType type) { return _randomPools[static_cast<int>(type)]; }
    void RefillIfEmpty(RandomEnemyType type);
    const UnitPreset* TakeNew(RandomEnemyType type);
    const UnitPreset& TakeResearched(RandomEnemyType type);

    IAvailableUnits& _availableUnits;
    std::array<UnitPresets, 3> _randomPools;
    UnitPresets _newUnits;
};

} // namespace korvath
