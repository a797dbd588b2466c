#pragma once

#include "engine/core/handle.h"
#include "units/attributes/attributes.h"

#include <vector>

namespace korvath {

class IUnit;

/// Fired on the game's bus for every hit that reaches a unit's health, even when it takes none.
struct SubtractUnitHealthSignal {
    Handle<IUnit> Unit;
    Handle<IUnit> Sender;
    int Health = 0;
    std::vector<DamageAttribute> DamageAttributes;
};

/// Fired on the game's bus for each strike of a series whose damage grows.
struct ShowHitsDamageSignal {
    int CurrentItemIndex = 0;
    int MaxItemsCount = 0;
    float DamageMultiplier = 1.0f;
};

/// What the combo meter counts.
class IComboMeterReporter {
public:
    virtual ~IComboMeterReporter() = default;
    virtual void EnemyHit() = 0;
    virtual void PlayerDamaged() = 0;
};

} // namespace korvath
