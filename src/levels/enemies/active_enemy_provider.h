#pragma once

#include "engine/reactive/reactive_collection.h"
#include "units/contracts/combat_manager.h"

namespace korvath {

class EnemyController;
class IBotsBrainProvider;

/// The enemies in play, dying ones included, in order of appearance.
class IActiveEnemyProvider : public virtual Tracked {
public:
    virtual const ReactiveCollection<Handle<EnemyController>>& ActiveEnemy() const = 0;
    /// Does nothing for an enemy that is listed already.
    virtual void ActivateEnemy(Handle<EnemyController> enemy) = 0;
    virtual void DisableEnemy(Handle<EnemyController> enemy) = 0;
};

class ActiveEnemyProvider final : public IActiveEnemyProvider {
public:
    const ReactiveCollection<Handle<EnemyController>>& ActiveEnemy() const override {
        return _enemyControllers;
    }
    void ActivateEnemy(Handle<EnemyController> enemy) override;
    void DisableEnemy(Handle<EnemyController> enemy) override { _enemyControllers.Remove(enemy); }

private:
    ReactiveCollection<Handle<EnemyController>> _enemyControllers;
};

/// Tells combat who is on each side.
class Combatants final : public ICombatants {
public:
    Combatants(IActiveEnemyProvider& enemies, IBotsBrainProvider& brain)
        : _enemies(enemies), _brain(brain) {}

    UnitList ActiveEnemies() const override;
    UnitList EnemyTargets() const override;

private:
    IActiveEnemyProvider& _enemies;
    IBotsBrainProvider& _brain;
};

} // namespace korvath
