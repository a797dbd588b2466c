/*
 * Keeps the list of enemies in play free of duplicates and turns it, along with the brain's
 * targets, into the unit lists that combat asks for.
 */
#include "levels/enemies/active_enemy_provider.h"

#include "levels/enemies/brain/bots_brain.h"
#include "levels/enemies/enemy_controller.h"

namespace korvath {

void ActiveEnemyProvider::ActivateEnemy(Handle<EnemyController> enemy) {
    if (!_enemyControllers.Contains(enemy)) {
        _enemyControllers.Add(enemy);
    }
}

UnitList Combatants::ActiveEnemies() const {
    UnitList units;
    units.reserve(static_cast<std::size_t>(_enemies.ActiveEnemy().Count()));
    for (const Handle<EnemyController>& enemy : _enemies.ActiveEnemy()) {
        units.push_back(enemy->FindUnit());
    }
    return units;
}

UnitList Combatants::EnemyTargets() const {
    // The brain leaves out targets that no longer exist.
    return _brain.Current().Targets();
}

} // namespace korvath
