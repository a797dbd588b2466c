#pragma once

#include "engine/core/math.h"
#include "levels/generation/level.h"

namespace korvath {

struct AllUnitsDatabase;
struct NewEnemiesConditionsDatabase;

/// Missions that share a scene.
struct LevelMissionSet {
    SceneSelector Scene;
    std::vector<Mission> Missions;
};

struct MissionSet {
    std::vector<LevelMissionSet> Levels;
};

/// The schemes from which a mission at one of these points takes one, if it has none of its own.
struct MissionPointSchemesSet {
    std::vector<SpawnPointId> Points;
    std::vector<AssetRef<LevelScheme>> AvailableSchemes;
};

class ILevelsDatabase {
public:
    virtual ~ILevelsDatabase() = default;
    /// In campaign order.
    virtual std::vector<const Mission*> AllMissions() const = 0;
    virtual const std::vector<LevelMissionSet>& LevelMissions() const = 0;
};

class ISchemesDatabase {
public:
    virtual ~ISchemesDatabase() = default;
    virtual const std::vector<MissionPointSchemesSet>& MissionPointSchemesSets() const = 0;
};

/// One campaign.
struct LevelsDatabase final : Asset, ILevelsDatabase, ISchemesDatabase {
    MissionSet missionSet;
    bool EnableDebug = false; ///< Plays `DebugMissionSet` instead.
    MissionSet DebugMissionSet;
    std::vector<MissionPointSchemesSet> missionPointSchemesSets;

    const std::string& Id() const { return AssetId(); }
    std::vector<const Mission*> AllMissions() const override;
    const std::vector<LevelMissionSet>& LevelMissions() const override {
        return (EnableDebug ? DebugMissionSet : missionSet).Levels;
    }
    const std::vector<MissionPointSchemesSet>& MissionPointSchemesSets() const override {
        return missionPointSchemesSets;
    }
    /// The first set that lists the point; null when none does.
    const MissionPointSchemesSet* FindSchemes(const SpawnPointId& point) const;
};

/// The root of all level content.
struct LevelsGeneratorConfig {
    Vec2 enemySpawnDistance{5.0f, 9.0f}; ///< Not consulted: spawn schemes place the enemies.
    Vec3 exitWallTriggerSize;            ///< Not consulted.
    AssetRef<AllUnitsDatabase> Units;    ///< Every preset, the heroes' too.
    AssetRef<AllUnitsDatabase> BaseAvailableUnits; ///< The kinds researched from the first start.
    std::vector<AssetRef<LevelsDatabase>> LevelsSet;
    AssetRef<NewEnemiesConditionsDatabase> NewEnemiesConditions;

    /// The one with that id, else the first. Throws when there is none at all.
    const LevelsDatabase& SelectDatabase(std::string_view id) const;
};

// Records for showing levels in packs. Generation does not read them.

struct LevelStructure {
    bool IsBoss = false;
    SceneSelector Scene;
    AssetRef<LevelScheme> Scheme;
    LevelLoopType OnLoopType = LevelLoopType::FirstPassOnly;
    Sprite LevelImage;
};

struct LevelFamily {
    std::string FamilyId;
    std::vector<LevelStructure> Levels;
};

struct LevelFamilySet {
    std::vector<LevelFamily> LevelFamilies;
};

struct LevelSchemesSet {
    std::vector<SceneSelector> Scenes;
    std::vector<AssetRef<LevelScheme>> AvailableSchemes;
};

} // namespace korvath
