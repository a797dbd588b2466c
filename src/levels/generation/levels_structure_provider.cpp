/*
 * Maps level numbers to missions and draws the point where each selected mission takes place.
 * Missions come from the selected database, or are replaced by one built-in debug mission while
 * the debug level is enabled. That mission is assembled in the constructor, and its enemies and
 * scene are refreshed from the cheat options at each request. The seed is drawn once per provider,
 * so repeated requests for a mission give the same point.
 */
#include "levels/generation/levels_structure_provider.h"

#include "engine/content/scene_asset.h"
#include "engine/core/log.h"
#include "levels/contracts/debug_level_cheat_options.h"
#include "levels/phases/wave_config.h"
#include "levels/pools/unit_pools.h"
#include "levels/spawning/spawn_schemes.h"
#include "metagame/configuration/campaign_configuration.h"
#include "metagame/core/assert_utils.h"
#include "metagame/core/random_service.h"
#include "units/factory/unit_preset.h"
#include "utility/random/enumerable_extensions.h"

#include <limits>

namespace korvath {
namespace {

constexpr std::string_view DebugMissionPoint = "MissionA";

// Takes the list by value, so erasing leaves the caller's list whole and the order of the rest
// unchanged.
std::vector<const Mission*> Without(std::vector<const Mission*> missions, LevelLoopType type) {
    std::erase_if(missions, [&](const Mission* mission) { return mission->LoopType == type; });
    return missions;
}

// Missions of type Any count in both passes. With A for the first pass, B for any and C for
// repeats, the first pass is A, B and the repeats are B, C. Level 2 gives B, level 3 has index 2
// and takes repeat (2 - 2) % 2 = 0, again B, level 4 gives C and level 5 returns to B.
const Mission* MissionOfLevel(const std::vector<const Mission*>& missions, int level) {
    // Keeps level 0 from becoming a huge unsigned index below.
    if (level < 1) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(level - 1);
    const auto firstPass = Without(missions, LevelLoopType::RepeatOnly);
    if (index < firstPass.size()) {
        return firstPass[index];
    }
    const auto repeated = Without(missions, LevelLoopType::FirstPassOnly);
    // The empty test also prevents a remainder by zero.
    return repeated.empty() ? nullptr : repeated[(index - firstPass.size()) % repeated.size()];
}

} // namespace

LevelsStructureProvider::LevelsStructureProvider(
    const LevelsGeneratorConfig& levelsGeneratorConfig,
    const ICampaignConfiguration& campaignConfiguration,
    const IDebugLevelCheatOptions* debugLevelCheatOptions, const IUnitsDatabase& unitsDatabase)
    : _levelsGeneratorConfig(levelsGeneratorConfig), _campaignConfiguration(campaignConfiguration),
      _debugLevelCheatOptions(debugLevelCheatOptions), _unitsDatabase(unitsDatabase),
      _randomSeed(Random::Shared().Range(0, std::numeric_limits<int>::max())) {
    MakeDebugPrototype();
}

const LevelsDatabase& LevelsStructureProvider::Database() const {
    return _levelsGeneratorConfig.SelectDatabase(_campaignConfiguration.LevelsDatabaseId());
}

const Mission* LevelsStructureProvider::GetMission(int index) {
    const Mission* mission = MissionOfLevel(Missions(), index);
    if (mission) {
        // A new generator from the same seed at each call makes the draw repeatable. The result is
        // written into the shared mission through its mutable field; with no points to draw from,
        // it becomes a default SpawnPointId.
        DefaultRandomService random(_randomSeed);
        mission->MissionPoint = IEnumerableExtensions::SelectRandom(mission->MissionPoints, random)
                                    .value_or(SpawnPointId());
    }
    return mission;
}

SceneSelector LevelsStructureProvider::GetMissionScene(int index) {
    const Mission* wanted = GetMission(index);
    for (const LevelMissionSet& set : Database().LevelMissions()) {
        // Compares addresses, which works because GetMission returns pointers to the stored
        // missions. A null mission or the debug one matches no set and ends in the throw.
        if (std::ranges::any_of(set.Missions,
                                [&](const Mission& mission) { return &mission == wanted; })) {
            return set.Scene;
        }
    }
    throw InvalidOperationError(fmt::format("No scene is given for level {}", index));
}

std::vector<const Mission*> LevelsStructureProvider::Missions() {
    if (_debugLevelCheatOptions && _debugLevelCheatOptions->IsDebugLevelEnabled()) {
        UpdateDebugMission();
        // Being of type Any, this single mission is both the first pass and the whole repeat list,
        // so it answers any level from 1 up.
        return {&_debugMissionPrototype};
    }
    return Database().AllMissions();
}

void LevelsStructureProvider::MakeDebugPrototype() {
    // The scheme below holds this same object, so later changes to its waves show up in the debug
    // mission without rebuilding the scheme.
    _debugLevelWaves = std::make_shared<WavesPhaseConfig>();
    // UpdateDebugMission writes to the front wave, so one must exist from the start.
    _debugLevelWaves->waves.emplace_back().InstantSpawnOnPoints = true;

    const auto circle = std::make_shared<CircleSpawnScheme>();
    circle->Circles = {{.CircleSchemeRadius = 4.0f, .MaxEnemyAmount = 10}};

    const auto scheme = std::make_shared<LevelScheme>();
    scheme->PlayerSpawnPoint = SpawnPointId("Group1");
    scheme->Phases = {_debugLevelWaves};
    scheme->SpawnScheme = circle;

    _debugMissionPrototype.LoopType = LevelLoopType::Any;
    _debugMissionPrototype.MissionPoint = SpawnPointId(DebugMissionPoint);
    _debugMissionPrototype.MissionPoints = {SpawnPointId(DebugMissionPoint)};
    _debugMissionPrototype.Schemes = {scheme};
}

void LevelsStructureProvider::UpdateDebugMission() {
    auto& units = _debugLevelWaves->waves.front().Units;
    // The list is rebuilt at each request; without clearing, the enemies would pile up from call
    // to call.
    units.clear();
    for (const auto& [name, count] : _debugLevelCheatOptions->DebugLevelEnemies()) {
        WaveUnitConfig entry;
        entry.spawnPoint = SpawnPointId(DebugMissionPoint);
        // A name that finds no preset still adds its entries, with the preset left unset.
        if (const UnitPreset* preset = _unitsDatabase.Find(UnitId(name))) {
            entry.preset = AssetRef<UnitPreset>(preset->AssetId());
        }
        // A count of 3 adds three equal entries. A negative count becomes 0 first, since
        // converting it to an unsigned size would ask for an enormous number.
        units.insert(units.end(), static_cast<std::size_t>(std::max(count, 0)), entry);
    }

    const std::string scene = _debugLevelCheatOptions->DebugSceneName();
    // Tested before the selector is assigned, so a wrong name stops here and the mission keeps its
    // earlier scene.
    if (!SceneAsset::Exists(scene)) {
        throw ArgumentError(fmt::format("There is no scene named \"{}\"", scene), "DebugSceneName");
    }
    _debugMissionPrototype.Scene = SceneSelector{scene};
}

} // namespace korvath
