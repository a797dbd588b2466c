/*
 * Tests a level's scenery with raycasts and component lookups and gathers each lack as a line of
 * text. Spawn points on the player's list need only ground beneath them, while the others, where
 * missions are fought, must also pass tests of height, zip points and enclosure. Navigation areas,
 * the swing volume and the barrier are looked up once for the whole scene. The start of the scene
 * logs the result and stops nothing.
 */
#include "levels/objects/level_scene_check.h"

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "levels/objects/level_objects.h"
#include "levels/spawning/spawn_point.h"
#include "movement/web_points/web_handles.h"

namespace korvath {
namespace {

/// A restarted level puts the hero on a zip point no further than this from the fight.
constexpr float PerchReach = 30.0f;
// A ray that meets nothing within this length counts as a way out.
constexpr float WorldReach = 1000.0f;

using Faults = std::vector<std::string>;

LayerMask SolidLayers() {
    return LayerMask::Of({"Environment", "stage", "AreaCollider"});
}

// The ray starts 0.1 above the feet and is 0.3 long, so it finds ground down to 0.2 below them.
// Starting above keeps a floor exactly at foot height from being missed.
bool HasGroundAt(Vec3 feet) {
    return Physics::Raycast({feet + axis::Up * 0.1f, axis::Down}, 0.3f, SolidLayers()).has_value();
}

/// Nothing catches a fall, so every way out of the scene must end at a collider.
bool IsEnclosed(Vec3 point) {
    // Eight headings, from 0 to 315 degrees, are sampled from one unit above the point, and the
    // first miss settles the answer.
    for (float heading = 0.0f; heading < 360.0f; heading += 45.0f) {
        const Ray ray{point + axis::Up, Euler(-30.0f, heading, 0.0f) * axis::Forward};
        if (!Physics::Raycast(ray, WorldReach, SolidLayers())) {
            return false;
        }
    }
    return true;
}

void CheckMissionPoint(const SpawnPoint& point, const std::vector<Handle<WebHandle>>& handles,
                       Faults& faults) {
    const std::string& name = point.Key;
    const Vec3 position = point.Position();
    // Both conditions are needed: a point at height 0.02 fails even when a floor lies right under
    // it.
    if (std::abs(position.y) > 0.01f || !HasGroundAt(position)) {
        faults.push_back(name + " is not on a floor at height 0");
    }
    const auto isNear = [&](Handle<WebHandle> handle) {
        return Distance(handle->Object().Position(), position) <= PerchReach;
    };
    // This also holds for an empty list, so a scene without handles reports every mission point.
    if (std::ranges::none_of(handles, isNear)) {
        faults.push_back(fmt::format("{} has no zip point within {} m", name, PerchReach));
    }
    if (!IsEnclosed(position)) {
        faults.push_back("the world round " + name + " is not closed");
    }
}

void CheckNavigation(const SceneObject& root, Faults& faults) {
    const Handle<NavMeshSurface> surface = root.GetInChildren<NavMeshSurface>();
    for (const std::string area : {"Walkable", "SpawnZone"}) {
        // Without a surface, both areas are reported.
        if (!surface || std::ranges::count(surface->settings.areas, area) == 0) {
            faults.push_back("there is no navigation area " + area);
        }
    }
}

} // namespace

std::vector<std::string> LevelSceneCheck::FindFaults() const {
    const SceneObject& root = Object();
    const auto lists = root.GetAllInChildren<PlayerSpawnPoint>();
    // The list tells player points from mission points, so without it the remaining checks could
    // not be sorted out and the search ends here.
    if (lists.size() != 1 || lists.front()->SpawnPoints().empty()) {
        return {"there must be exactly one list of player spawn points, and not an empty one"};
    }
    Faults faults;
    const auto& playerPoints = lists.front()->SpawnPoints();
    const auto handles = root.GetAllInChildren<WebHandle>();
    for (const Handle<SpawnPoint>& point : root.GetAllInChildren<SpawnPoint>()) {
        if (std::find(playerPoints.begin(), playerPoints.end(), point) == playerPoints.end()) {
            CheckMissionPoint(*point, handles, faults);
        } else if (!HasGroundAt(point->Position())) {
            faults.push_back("there is no ground under " + point->Key.ToString());
        }
    }
    CheckNavigation(root, faults);
    if (!root.GetInChildren<WebSwingVolumeProvider>()) {
        faults.emplace_back("there is no swing volume");
    }
    if (!root.GetInChildren<BarrierController>()) {
        faults.emplace_back("no barrier shows the world's edge");
    }
    return faults;
}

void LevelSceneCheck::OnStart() {
    for (const std::string& fault : FindFaults()) {
        Log::Error("In {}, {}", Object().Name(), fault);
    }
}

KORVATH_DESCRIBE(LevelSceneCheck) {}

} // namespace korvath
