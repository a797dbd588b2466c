/*
 * Answers the lookups on campaign content: which missions a database plays, which schemes belong
 * to a point and which database an id selects. The results are pointers and references into the
 * content, not copies. The descriptions that follow name the fields for reflection.
 */
#include "levels/generation/levels_database.h"

#include "engine/reflection/describe.h"
#include "levels/pools/new_enemies_researcher.h"
#include "metagame/core/assert_utils.h"

namespace korvath {

// Flattens the sets in order, which loses the link from a mission to its set. Callers that need
// the set's scene find it again by the mission's address, so these must point at the stored
// elements. With EnableDebug set, the debug missions are listed.
std::vector<const Mission*> LevelsDatabase::AllMissions() const {
    std::vector<const Mission*> missions;
    for (const LevelMissionSet& set : LevelMissions()) {
        for (const Mission& mission : set.Missions) {
            missions.push_back(&mission);
        }
    }
    return missions;
}

// When two sets list the same point, the later one is not reached. The pointer aims into
// missionPointSchemesSets and holds until that vector changes.
const MissionPointSchemesSet* LevelsDatabase::FindSchemes(const SpawnPointId& point) const {
    const auto found =
        std::ranges::find_if(missionPointSchemesSets, [&](const MissionPointSchemesSet& set) {
            return std::ranges::count(set.Points, point) > 0;
        });
    return found != missionPointSchemesSets.end() ? &*found : nullptr;
}

const LevelsDatabase& LevelsGeneratorConfig::SelectDatabase(std::string_view id) const {
    // Without this, front below would be called on an empty vector, which is undefined.
    if (LevelsSet.empty()) {
        throw InvalidOperationError("The configuration lists no levels database");
    }
    const auto found = std::ranges::find_if(
        LevelsSet, [&](const AssetRef<LevelsDatabase>& database) { return database.Id() == id; });
    // An unknown id is no error: with databases "a" and "b", asking for "c" gives "a".
    return *(found != LevelsSet.end() ? *found : LevelsSet.front());
}

KORVATH_DESCRIBE(LevelMissionSet) {
    type.Field("Scene", &Self::Scene).Field("Missions", &Self::Missions);
}
// One description serves both missionSet and DebugMissionSet, which share this type.
KORVATH_DESCRIBE(MissionSet) {
    type.Field("Levels", &Self::Levels);
}
KORVATH_DESCRIBE(MissionPointSchemesSet) {
    type.Field("Points", &Self::Points).Field("AvailableSchemes", &Self::AvailableSchemes);
}
// Id is not listed because it comes from the asset id and not from a field.
KORVATH_DESCRIBE(LevelsDatabase) {
    type.Field("missionSet", &Self::missionSet)
        .Field("EnableDebug", &Self::EnableDebug)
        .Field("DebugMissionSet", &Self::DebugMissionSet)
        .Field("missionPointSchemesSets", &Self::missionPointSchemesSets);
}
KORVATH_DESCRIBE(LevelsGeneratorConfig) {
    type.Field("enemySpawnDistance", &Self::enemySpawnDistance)
        .Field("exitWallTriggerSize", &Self::exitWallTriggerSize)
        .Field("Units", &Self::Units)
        .Field("BaseAvailableUnits", &Self::BaseAvailableUnits)
        .Field("LevelsSet", &Self::LevelsSet)
        .Field("NewEnemiesConditions", &Self::NewEnemiesConditions);
}
KORVATH_DESCRIBE(LevelStructure) {
    type.Field("IsBoss", &Self::IsBoss)
        .Field("Scene", &Self::Scene)
        .Field("Scheme", &Self::Scheme)
        .Field("OnLoopType", &Self::OnLoopType)
        .Field("LevelImage", &Self::LevelImage);
}
KORVATH_DESCRIBE(LevelFamily) {
    type.Field("FamilyId", &Self::FamilyId).Field("Levels", &Self::Levels);
}
KORVATH_DESCRIBE(LevelFamilySet) {
    type.Field("LevelFamilies", &Self::LevelFamilies);
}
KORVATH_DESCRIBE(LevelSchemesSet) {
    type.Field("Scenes", &Self::Scenes).Field("AvailableSchemes", &Self::AvailableSchemes);
}

} // namespace korvath
