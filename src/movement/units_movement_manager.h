#pragma once

#include "units/unit.h"

namespace korvath {

class IUnitFactory;

/// Moves every unit that the factory makes, once a frame and once more after the animation: the
/// hero first, and then the enemies from the newest to the oldest.
class UnitsMovementManager final : public Component {
public:
    void Construct(IUnitFactory& factory);
    void UnitSpawned(IUnit& unit);

private:
    void OnUpdate() override;
    void OnLateUpdate() override;

    void UnitDestroyed(IUnit& unit);
    void ForEachEnemy(void (*move)(IUnitMovement&));
    void RemoveUnitFrom(size_t unitIndex);

    Handle<IUnit> _player;
    UnitList _enemy;
};

} // namespace korvath
