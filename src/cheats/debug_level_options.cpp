/*
 * Keeps the chosen enemies as a list in which each entry owns two rows of the panel, one for the
 * kind and one for the count. AddTo makes the first entry, buttons add or remove at the end, and
 * DebugLevelEnemies turns the list into pairs on request.
 */
#include "cheats/debug_level_options.h"

#include "engine/injection/container.h"
#include "levels/pools/unit_pools.h"
#include "metagame/configuration/character_configuration.h"
#include "units/factory/unit_preset.h"

namespace korvath {

using namespace debug_option;

void DebugLevelCheatOptions::AddTo(DebugPanel& panel) {
    panel.Add({"Debug Level", 0, "IsEnabled", Of(_isDebugLevelEnabled)});
    panel.Add({"Debug Level", 1, "Scene Name", Of(_debugSceneName, std::vector{_debugSceneName})});
    panel.Add({"Debug Level", 2, "Add Enemy", Button{[this, &panel] { AddEnemy(panel); }}});
    panel.Add({"Debug Level", 3, "Remove Enemy", Button{[this, &panel] { RemoveEnemy(panel); }}});
    // RemoveEnemy never takes the last entry, so from here on the list is not empty.
    AddEnemy(panel);
}

std::vector<std::pair<std::string, int>> DebugLevelCheatOptions::DebugLevelEnemies() const {
    std::vector<std::pair<std::string, int>> enemies;
    for (const EnemyOptionsData& entry : _enemies) {
        enemies.emplace_back(entry.EnemyUnitId, entry.EnemyUnitCount);
    }
    return enemies;
}

std::vector<std::string> DebugLevelCheatOptions::EnemyKinds() const {
    const auto& heroes = _container.Resolve<ICharacterConfiguration>();
    std::vector<std::string> kinds;
    for (const auto& preset : _container.Resolve<IUnitsDatabase>().AllUnits()) {
        if (!heroes.IsExists(CharacterId(preset->id))) {
            kinds.push_back(preset->id);
        }
    }
    return kinds;
}

void DebugLevelCheatOptions::AddEnemy(DebugPanel& panel) {
    const std::vector<std::string> kinds = EnemyKinds();
    const int index = static_cast<int>(_enemies.size());
    // `at` throws if there is no enemy kind, before the list has grown. The count starts at its
    // default of 1.
    EnemyOptionsData& entry = _enemies.emplace_back(kinds.at(0));
    // The entry at index 2 gets rows 4 and 5. Removing only from the end keeps these numbers free
    // of gaps and clashes.
    entry.enemyOption =
        panel.Add({"Debug Level Enemies", 2 * index, "Enemy", Of(entry.EnemyUnitId, kinds)});
    entry.countOption =
        panel.Add({"Debug Level Enemies", 2 * index + 1, "Count", Of(entry.EnemyUnitCount, 1)});
}

void DebugLevelCheatOptions::RemoveEnemy(DebugPanel& panel) {
    if (_enemies.size() > 1) {
        // The rows go first, since their ids and values live in the entry.
        panel.Remove(_enemies.back().enemyOption);
        panel.Remove(_enemies.back().countOption);
        _enemies.pop_back();
    }
}

} // namespace korvath
