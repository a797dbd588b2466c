/*
 * Turns a level number into a Level by choosing the mission, then its scene, then its scheme, and
 * ties the stored units to that number. GetMission must come first, because it draws the
 * MissionPoint by which the fallback schemes are found.
 */
#include "levels/generation/levels_generator.h"

#include "levels/pools/unit_pools.h"
#include "metagame/configuration/campaign_configuration.h"
#include "metagame/core/assert_utils.h"
#include "metagame/core/random_service.h"
#include "utility/random/enumerable_extensions.h"
#include "utility/random/random_utility.h"

namespace korvath {

const LevelScheme& LevelSchemeProvider::Get(std::string_view /*levelName*/) const {
    throw InvalidOperationError("Level schemes list is empty");
}

const LevelScheme& LevelSchemeProvider::Get(const Mission& mission) const {
    const LevelsDatabase& database =
        _levelsGeneratorConfig.SelectDatabase(_campaignConfiguration.LevelsDatabaseId());
    const MissionPointSchemesSet* set = database.FindSchemes(mission.MissionPoint);
    if (!set || set->AvailableSchemes.empty()) {
        throw InvalidOperationError("Mission schemes list is empty");
    }
    // No seed is passed here, so unlike a mission's own schemes this choice is not tied to the
    // level number.
    return *RandomUtility::GetRandom(set->AvailableSchemes);
}

void LevelsGenerator::ResetStoredLevel() {
    // Research has to read the units before Reset empties them.
    _availableUnits.ResearchNewUnits(_storedUnits.Units());
    _storedUnits.Reset();
}

Level LevelsGenerator::Generate(int levelNumber) {
    const Mission* mission = _structureProvider.GetMission(levelNumber);
    if (!mission) {
        throw InvalidOperationError(fmt::format("There is no mission for level {}", levelNumber));
    }
    Level level;
    level.Mission = mission;
    level.BossLevel = mission->Type == MissionType::BossFight;
    // The mission's own scene wins. The debug mission relies on this, as it belongs to no set and
    // GetMissionScene would throw for it.
    level.Scene =
        mission->Scene ? *mission->Scene : _structureProvider.GetMissionScene(levelNumber);

    DefaultRandomService random(levelNumber);
    const auto ownScheme = IEnumerableExtensions::SelectRandom(mission->Schemes, random);
    level.Scheme = ownScheme ? &**ownScheme : &_schemes.Get(*mission);

    // Generating level 5 twice keeps its stored units; going on to level 6 empties them and
    // records 6.
    if (_storedUnits.Level() != levelNumber) {
        _storedUnits.Reset();
        _storedUnits.SetLevel(levelNumber);
    }
    return level;
}

} // namespace korvath
