/*
 * Holds the debug level's switch, scene name and enemy list, which the panel edits and the
 * overridden getters report.
 */
#pragma once

#include "cheats/contracts/cheat_contracts.h"
#include "engine/debug_panel/debug_panel.h"
#include "levels/contracts/debug_level_cheat_options.h"
#include <deque>

namespace korvath {

class Container;

/// Replaces the campaign, from the next level on, with one wave of chosen enemies.
class DebugLevelCheatOptions final : public ICheatOptions, public IDebugLevelCheatOptions {
public:
    explicit DebugLevelCheatOptions(Container& container) : _container(container) {}

    void AddTo(DebugPanel& panel) override;
    bool IsDebugLevelEnabled() const override { return _isDebugLevelEnabled; }
    std::string DebugSceneName() const override { return _debugSceneName; }
    std::vector<std::pair<std::string, int>> DebugLevelEnemies() const override;

private:
    struct EnemyOptionsData {
        std::string EnemyUnitId;
        int EnemyUnitCount = 1;
        // Both ids are placeholders until AddEnemy stores what the panel returned.
        DebugPanel::OptionId enemyOption = 0;
        DebugPanel::OptionId countOption = 0;
    };

    /// Every unit that is not a hero.
    std::vector<std::string> EnemyKinds() const;
    void AddEnemy(DebugPanel& panel);
    void RemoveEnemy(DebugPanel& panel);

    Container& _container;
    bool _isDebugLevelEnabled = false;
    std::string _debugSceneName = "Ruruzuve_Vez";
    // A deque because the panel's options are tied to fields inside the entries: adding or
    // removing at its end leaves the other entries where they are, while a growing vector would
    // move them.
    std::deque<EnemyOptionsData> _enemies;
};

} // namespace korvath
