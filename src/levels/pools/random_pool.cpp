/*
 * Picks enemy presets for random requests, drawing from one bag per type once the new kinds of
 * that type are used up. The new kinds are copied at construction, while the researched ones are
 * read again at each refill, so a kind researched later joins when a bag next runs empty.
 */
#include "levels/pools/random_pool.h"

#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "levels/pools/unit_pools.h"
#include "metagame/core/assert_utils.h"
#include "units/factory/unit_preset.h"
#include "utility/random/random_utility.h"

namespace korvath {
namespace {

constexpr RandomEnemyType AllTypes[] = {RandomEnemyType::RandomAll, RandomEnemyType::RandomMelee,
                                        RandomEnemyType::RandomRange};

UnitPresets OfType(UnitPresets presets, RandomEnemyType type) {
    if (type != RandomEnemyType::RandomAll) {
        const EnemyType wanted =
            type == RandomEnemyType::RandomMelee ? EnemyType::Melee : EnemyType::Range;
        std::erase_if(presets,
                      [&](const UnitPreset* preset) { return preset->unitType != wanted; });
    }
    return presets;
}

} // namespace

TrueRandomPool::TrueRandomPool(IAvailableUnits& availableUnits)
    : _availableUnits(availableUnits), _newUnits(availableUnits.NewUnits()) {
    for (const RandomEnemyType type : AllTypes) {
        RefillIfEmpty(type);
    }
}

void TrueRandomPool::RefillIfEmpty(RandomEnemyType type) {
    if (Bag(type).empty()) {
        Bag(type) = OfType(_availableUnits.Units(), type);
    }
}

const UnitPreset& TrueRandomPool::GetNext(RandomEnemyType type) {
    const UnitPreset* newKind = TakeNew(type);
    return newKind ? *newKind : TakeResearched(type);
}

const UnitPreset* TrueRandomPool::TakeNew(RandomEnemyType type) {
    const UnitPresets candidates = OfType(_newUnits, type);
    if (candidates.empty()) {
        return nullptr;
    }
    const UnitPreset* preset = RandomUtility::GetRandom(candidates);
    // Only this pool's copy shrinks. The saved list keeps the kind as new until it is researched
    // elsewhere.
    std::erase(_newUnits, preset);
    return preset;
}

const UnitPreset& TrueRandomPool::TakeResearched(RandomEnemyType type) {
    RefillIfEmpty(type);
    // Still empty after a refill means that no researched kind has this type. Any researched kind
    // is then dealt instead, so the caller can receive another type than it asked for, and no bag
    // changes.
    if (Bag(type).empty()) {
        Log::Error("Can't spawn enemy {}, it's not researched!", EnumName(type));
        const UnitPresets researched = _availableUnits.Units();
        if (researched.empty()) {
            throw InvalidOperationError("No enemy kind is researched");
        }
        return *RandomUtility::GetRandom(researched);
    }
    const UnitPreset* preset = RandomUtility::GetRandom(Bag(type));
    // The kind leaves every bag that holds it, so that a request of another type does not repeat
    // it at once. With two melee kinds and one ranged, drawing both melee kinds empties the melee
    // bag, which refills with two, while the RandomAll bag still holds the ranged one.
    for (const RandomEnemyType other : AllTypes) {
        if (std::erase(Bag(other), preset) > 0) {
            RefillIfEmpty(other);
        }
    }
    return *preset;
}

KORVATH_ENUM(RandomEnemyType, RandomAll, RandomRange, RandomMelee);

} // namespace korvath
