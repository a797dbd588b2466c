/*
 * Looks up places in a scene by their id. Each SpawnPoint adds itself to the storage it is given
 * in Construct, and SpawnPointsManager searches those in order of registration. PlayerSpawnPoint
 * searches its own list instead, and answers an unknown id with a default place.
 */
#include "levels/spawning/spawn_point.h"

#include "engine/reflection/describe.h"
#include "metagame/core/assert_utils.h"

namespace korvath {

Handle<ISpawnPoint> SpawnPointsManager::Get(const SpawnPointId& id) const {
    // A handle can outlive its point, since the list is only emptied by Clear, so it is tested
    // before Id() is called.
    const auto found = std::ranges::find_if(
        _points, [&](Handle<ISpawnPoint> point) { return point && point->Id() == id; });
    return found != _points.end() ? *found : nullptr;
}

void SpawnPoint::Construct(ISpawnPointsStorage* storage) {
    if (storage) {
        storage->Add(this);
    }
}

std::vector<Vec3> PlayerSpawnPoint::Positions() const {
    std::vector<Vec3> positions;
    for (const Handle<SpawnPoint>& point : spawnPoints) {
        positions.push_back(point->Position());
    }
    return positions;
}

SceneObject& PlayerSpawnPoint::Get(const SpawnPointId& id) const {
    // Checked first because the fallback below takes front(), which is undefined for an empty
    // vector.
    if (spawnPoints.empty()) {
        throw InvalidOperationError("The scene lists no spawn point for the player");
    }
    const auto found = std::ranges::find_if(
        spawnPoints, [&](Handle<SpawnPoint> point) { return point->Key == id; });
    return (found != spawnPoints.end() ? *found : spawnPoints.front())->Object();
}

KORVATH_DESCRIBE(SpawnPoint) {
    type.Field("Key", &Self::Key).Field("Targets", &Self::Targets).Inject(&Self::Construct);
}
KORVATH_DESCRIBE(PlayerSpawnPoint) {
    type.Field("spawnPoints", &Self::spawnPoints);
}
KORVATH_DESCRIBE(SpawnPointsConfig) {
    type.Field("spawnPointsName", &Self::spawnPointsName);
}
KORVATH_DESCRIBE(LevelStageSpawnPosition) {}

} // namespace korvath
