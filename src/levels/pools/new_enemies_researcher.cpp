/*
 * Brings enemy kinds into the researched set when a level is won or a skill reaches a listed
 * level. Both routes take the first condition that fits and pass its presets to AddEnemies, which
 * announces and researches them in one call. Skill signals count only between Initialize and
 * Dispose.
 */
#include "levels/pools/new_enemies_researcher.h"

#include "engine/injection/signal_bus.h"
#include "engine/reflection/describe.h"
#include "metagame/contracts/metagame_signals.h"
#include "units/factory/unit_preset.h"

namespace korvath {

void NewEnemiesResearcher::Initialize() {
    _skillObtained = _signals.Subscribe<SkillObtainedSignal>(
        [this](const SkillObtainedSignal& signal) { OnSkillObtained(signal); });
}

void NewEnemiesResearcher::LevelComplete(int levelNumber) {
    // Kinds still waiting on the new list are researched first, whether or not a condition fits
    // this level.
    _availableUnits.ResearchNewUnits(_availableUnits.NewUnits());
    for (const auto& condition : _conditionsDatabase.LevelConditions) {
        // A fitting row with an empty list is passed over, so a later row for the same level can
        // still apply.
        if (condition.LevelNumber == levelNumber && !condition.NewUnits.empty()) {
            AddEnemies(LoadPresets(condition.NewUnits));
            return;
        }
    }
}

void NewEnemiesResearcher::OnSkillObtained(const SkillObtainedSignal& signal) {
    for (const auto& condition : _conditionsDatabase.SkillConditions) {
        if (condition.SkillId == signal.SkillId && condition.SkillLevel == signal.SkillLevel) {
            AddEnemies(LoadPresets(condition.NewUnits));
            return;
        }
    }
}

void NewEnemiesResearcher::AddEnemies(const UnitPresets& units) {
    _storedUnits.Reset();
    for (const UnitPreset* unit : units) {
        _availableUnits.AddNewUnit(*unit);
    }
    // This has to follow the loop: only kinds already on the new list are researched, and the
    // others are skipped.
    _availableUnits.ResearchNewUnits(units);
}

KORVATH_DESCRIBE_AS(NewEnemiesConditionsDatabase::LevelCondition, "NewEnemiesLevelCondition") {
    type.Field("LevelNumber", &Self::LevelNumber).Field("NewUnits", &Self::NewUnits);
}
KORVATH_DESCRIBE_AS(NewEnemiesConditionsDatabase::SkillCondition, "NewEnemiesSkillCondition") {
    type.Field("SkillId", &Self::SkillId)
        .Field("SkillLevel", &Self::SkillLevel)
        .Field("NewUnits", &Self::NewUnits);
}
KORVATH_DESCRIBE(NewEnemiesConditionsDatabase) {
    type.Field("LevelConditions", &Self::LevelConditions)
        .Field("SkillConditions", &Self::SkillConditions);
}

} // namespace korvath
