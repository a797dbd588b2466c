/*
 * Tracks spawned units and runs their movement in two passes a frame, an update and a late update.
 * Construct subscribes to the factory, so a unit enters through UnitSpawned; it leaves through
 * UnitDestroyed, or when an enemy pass finds its handle or animator gone. Both passes go through
 * MoveGuarded, with the hero ahead of the enemies.
 */
#include "movement/units_movement_manager.h"

#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/factory/unit_factory.h"

namespace korvath {
namespace {

void Update(IUnitMovement& movement) {
    movement.UpdateMovement(true);
}

void LateUpdate(IUnitMovement& movement) {
    movement.LateUpdateMovement();
}

/// One unit's failure must not freeze the others.
void MoveGuarded(IUnit& unit, void (*move)(IUnitMovement&)) {
    Guarded(unit.Transform().Name(), [&] { move(unit.Movement()); });
}

} // namespace

void UnitsMovementManager::Construct(IUnitFactory& factory) {
    factory.OnSpawnUnit().Add(this, &UnitsMovementManager::UnitSpawned);
}

void UnitsMovementManager::UnitSpawned(IUnit& unit) {
    unit.Body().OnUnitDestroyed().Add(this, &UnitsMovementManager::UnitDestroyed);
    if (unit.Team() == UnitType::Player) {
        _player = unit;
    } else {
        _enemy.emplace_back(unit);
    }
}

void UnitsMovementManager::OnUpdate() {
    if (_player && _player->IsActive()) {
        MoveGuarded(*_player, Update);
    }
    ForEachEnemy(Update);
}

void UnitsMovementManager::OnLateUpdate() {
    if (_player) {
        MoveGuarded(*_player, LateUpdate);
    }
    ForEachEnemy(LateUpdate);
}

void UnitsMovementManager::UnitDestroyed(IUnit& unit) {
    // The old hero is destroyed at the end of the frame, when the new one may already be here.
    if (_player == &unit) {
        _player = nullptr;
    }
    const auto found = std::ranges::find(_enemy, Handle<IUnit>(unit));
    if (found != _enemy.end()) {
        RemoveUnitFrom(found - _enemy.begin());
    }
}

void UnitsMovementManager::ForEachEnemy(void (*move)(IUnitMovement&)) {
    // The index is tested before it is lowered, so an empty list is never read and the unsigned
    // counter cannot wrap inside the loop.
    for (size_t index = _enemy.size(); index-- > 0;) {
        const Handle<IUnit> enemy = _enemy[index];
        if (!enemy || !enemy->HasAnimator() || !enemy->Animator().IsExist()) {
            RemoveUnitFrom(index);
            return;
        }
        MoveGuarded(*enemy, move);
    }
}

// Fills the gap with the last entry instead of shifting the rest: taking index 1 out of A, B, C, D
// leaves A, D, C. The erase then drops null handles as well, so the list may shrink by more than
// one and an index held by the caller is no longer valid.
void UnitsMovementManager::RemoveUnitFrom(size_t unitIndex) {
    _enemy[unitIndex] = _enemy.back();
    _enemy.pop_back();
    std::erase(_enemy, nullptr);
}

KORVATH_DESCRIBE(UnitsMovementManager) {
    type.Inject(&Self::Construct);
}

} // namespace korvath
