/*
 * Checks campaign content by walking it from the configuration down, and throws a DataError at the
 * first rule broken, so a normal return means that the whole walk passed. One route takes the
 * lists of enemies that may be researched; the other goes from each database in LevelsSet through
 * missions, points and schemes to the enemies of their waves. Both end in CheckEnemy, the first
 * without a level brain. The spawn points of a scene are gathered once and shared by the missions
 * that use it.
 */
#include "levels/generation/campaign_check.h"

#include "engine/content/scene_asset.h"
#include "engine/reflection/data_reader.h"
#include "levels/enemies/enemy_behaviour_settings.h"
#include "levels/generation/levels_database.h"
#include "levels/phases/wave_config.h"
#include "levels/pools/new_enemies_researcher.h"
#include "levels/spawning/spawn_point.h"
#include "units/factory/unit_preset.h"

#include <map>
#include <set>

namespace korvath {
namespace {

// Matches the type descriptor by address, so a component counts when its recorded type is exactly
// SpawnPoint. Keys that occur twice in a scene collapse into one entry of the set.
void CollectSpawnPoints(const std::vector<ObjectRecipe>& objects, std::set<SpawnPointId>& points) {
    for (const ObjectRecipe& object : objects) {
        for (const ComponentRecipe& component : object.components) {
            if (component.type == &TypeOf<SpawnPoint>()) {
                points.insert(SpawnPointId::FromJson(component.Fields()["Key"]));
            }
        }
        // Children add to the same set, so a point counts at whatever depth it is nested.
        CollectSpawnPoints(object.children, points);
    }
}

bool Names(const IBrainConfig& brain, const BotGroupId& group) {
    return std::ranges::count(brain.GroupConfigs(), group, &BotGroupConfig::groupId) > 0;
}

// Keeps references to both arguments, which must outlive the walk.
class CampaignCheck {
public:
    CampaignCheck(const LevelsGeneratorConfig& config, const IBrainConfig& baseBrain)
        : _config(config), _baseBrain(baseBrain) {}

    void Run() {
        CheckRandomEnemies(_config.BaseAvailableUnits->Units);
        for (const auto& condition : _config.NewEnemiesConditions->LevelConditions) {
            CheckRandomEnemies(condition.NewUnits);
        }
        for (const auto& condition : _config.NewEnemiesConditions->SkillConditions) {
            CheckRandomEnemies(condition.NewUnits);
        }
        for (const AssetRef<LevelsDatabase>& database : _config.LevelsSet) {
            // LevelMissions follows EnableDebug, so a database with that flag set has its debug
            // missions checked and not its missionSet.
            for (const LevelMissionSet& set : database->LevelMissions()) {
                for (const Mission& mission : set.Missions) {
                    // The selector made by value_or is a temporary that lives until the call
                    // returns, so CheckMission may read the name but must not keep the reference.
                    CheckMission(*database, mission, mission.Scene.value_or(set.Scene).scene);
                }
            }
        }
    }

private:
    // Being noreturn, it lets callers use a pointer or list after the test that refused its bad
    // values.
    [[noreturn]] static void Refuse(const std::string& asset, const std::string& reason) {
        throw DataError(fmt::format("{}: {}", asset, reason));
    }

    const std::set<SpawnPointId>& PointsOf(const std::string& scene) {
        // An insertion marks the first request for a scene, and that is when it is loaded. Later
        // insertions do not move the elements of a std::map, so a returned reference stays valid.
        const auto [entry, isNew] = _pointsByScene.try_emplace(scene);
        if (isNew) {
            CollectSpawnPoints(ContentLibrary::Current().Load<SceneAsset>(scene).objects,
                               entry->second);
        }
        return entry->second;
    }

    void CheckMission(const LevelsDatabase& database, const Mission& mission,
                      const std::string& scene) {
        if (mission.MissionPoints.empty()) {
            Refuse(database.Id(), "a mission has no MissionPoints");
        }
        // The generator may draw any of these points, so one good point is not enough: each must
        // exist in the scene and lead to a scheme.
        for (const SpawnPointId& point : mission.MissionPoints) {
            if (!PointsOf(scene).contains(point)) {
                Refuse(database.Id(),
                       fmt::format("the scene {} has no point {}", scene, point.ToString()));
            }
            // The mission's own schemes win, and the point's list is the fallback. A mission with
            // two schemes at a point that lists three is checked against its two. With neither,
            // the empty own list is chosen and refused below.
            const MissionPointSchemesSet* shared = database.FindSchemes(point);
            const auto& schemes =
                mission.Schemes.empty() && shared ? shared->AvailableSchemes : mission.Schemes;
            if (schemes.empty()) {
                Refuse(database.Id(), "there is no scheme for the mission at " + point.ToString());
            }
            for (const AssetRef<LevelScheme>& scheme : schemes) {
                CheckScheme(*scheme);
            }
        }
    }

    void CheckScheme(const LevelScheme& scheme) const {
        for (const std::shared_ptr<IPhaseConfig>& phase : scheme.Phases) {
            // The cast gives null for other kinds of phase and for a null entry, so both are
            // passed over.
            if (const auto* waves = dynamic_cast<const WavesPhaseConfig*>(phase.get())) {
                CheckWaves(scheme, *waves);
            }
        }
    }

    void CheckWaves(const LevelScheme& scheme, const WavesPhaseConfig& phase) const {
        // Tested before the waves are read, so even a phase with no waves needs a SpawnScheme,
        // while a scheme without such a phase does not.
        if (!scheme.SpawnScheme) {
            Refuse(scheme.AssetId(), "waves need a SpawnScheme");
        }
        for (const WaveConfig& wave : phase.waves) {
            for (const std::optional<WaveUnitConfig>& entry : wave.Units) {
                // An empty slot or one without a preset is allowed and simply not checked.
                if (entry && entry->preset) {
                    CheckEnemy(*entry->preset, scheme.BrainConfig.Get());
                }
            }
        }
    }

    /// These can turn up in any level.
    void CheckRandomEnemies(const std::vector<AssetRef<UnitPreset>>& presets) const {
        for (const UnitPreset* preset : LoadPresets(presets)) {
            // Compares addresses, so this refuses both an unknown id and an id that leads to a
            // different preset.
            if (_config.Units->Find(preset->Id()) != preset) {
                Refuse(preset->AssetId(), "it is not in the list of all units");
            }
            CheckEnemy(*preset, nullptr);
        }
    }

    /// The base brain's groups stay in force under a level's own brain.
    void CheckEnemy(const UnitPreset& preset, const IBrainConfig* levelBrain) const {
        const auto* behaviour = dynamic_cast<const EnemyBehaviourSettings*>(preset.behaviour.Get());
        if (!behaviour || !behaviour->behaviour) {
            Refuse(preset.AssetId(), "an enemy needs a behaviour with a tree");
        }
        const BotGroupId& group = behaviour->GroupId;
        // The null test must come before levelBrain is dereferenced, since random enemies are
        // checked with null and then depend on the base brain alone.
        if (!Names(_baseBrain, group) && !(levelBrain && Names(*levelBrain, group))) {
            Refuse(preset.AssetId(),
                   fmt::format("no brain names its group \"{}\"", group.ToString()));
        }
    }

    const LevelsGeneratorConfig& _config;
    const IBrainConfig& _baseBrain;
    std::map<std::string, std::set<SpawnPointId>> _pointsByScene;
};

} // namespace

void CheckCampaigns(const LevelsGeneratorConfig& config, const IBrainConfig& baseBrain) {
    CampaignCheck(config, baseBrain).Run();
}

} // namespace korvath
