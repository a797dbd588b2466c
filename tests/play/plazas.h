#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "levels/spawning/spawn_point.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvath {

/// The fights' places, by plaza: the first level of the campaign that is fought at each.
struct Plaza {
    const char* missionPoint;
    int level;
};
inline constexpr Plaza Plazas[] = {{"MissionA", 1},  {"MissionB", 2},  {"MissionC", 3},
                                   {"MissionD", 8},  {"MissionE", 9},  {"MissionF", 11},
                                   {"MissionG", 16}, {"MissionH", 17}, {"MissionI", 18},
                                   {"MissionJ", 23}, {"MissionK", 24}, {"MissionL", 26}};

inline void PrintTo(const Plaza& plaza, std::ostream* out) {
    *out << plaza.missionPoint << " (level " << plaza.level << ")";
}

/// What the city's solid scenery answers to: its walls, roofs and ground, without triggers.
inline const QueryFilter& SolidScenery() {
    static const QueryFilter solid(LayerMask::Of({"Environment", "stage"}), Triggers::Ignore);
    return solid;
}

/// Where the mission point `name` stands in the level being played.
inline Vec3 MissionPoint(std::string_view name) {
    for (const Handle<SpawnPoint>& point : World::Current().FindAll<SpawnPoint>()) {
        if (point->Key.ToString() == name) {
            return point->Position();
        }
    }
    throw std::invalid_argument("no mission point " + std::string(name));
}

} // namespace korvath
