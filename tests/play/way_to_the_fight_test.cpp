#include "drive/drive_options.h"
#include "drive/save_preparation.h"
#include "engine/canvas/rect_transform.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game_flow/states/restart_level_state.h"
#include "levels/spawning/spawn_point.h"
#include "movement/web_points/web_handles.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

using game_view::Hero;
using game_view::Resolve;

/// The fights' places, by plaza: the first level of the campaign that is fought at each.
struct Plaza {
    const char* missionPoint;
    int level;
};
constexpr Plaza Plazas[] = {{"MissionA", 1},  {"MissionB", 2},  {"MissionC", 3},  {"MissionD", 8},
                            {"MissionE", 9},  {"MissionF", 11}, {"MissionG", 16}, {"MissionH", 17},
                            {"MissionI", 18}, {"MissionJ", 23}, {"MissionK", 24}, {"MissionL", 26}};

/// Every plaza keeps this much clear round its fight.
constexpr float ClearRound = 14.0f;

Vec3 MissionPoint(std::string_view name) {
    for (const Handle<SpawnPoint>& point : World::Current().FindAll<SpawnPoint>()) {
        if (point->Key.ToString() == name) {
            return point->Position();
        }
    }
    throw std::invalid_argument("no mission point " + std::string(name));
}

bool IsInSight(Vec3 from, Vec3 to) {
    return !Physics::Raycast({from, Normalized(to - from)}, Distance(from, to),
                             LayerMask::Of({"Environment", "stage"}));
}

class WayToTheFightTest : public WholeGameTest {};

TEST_F(WayToTheFightTest, ARestartPutsTheHeroOnAPerchAtThePlazasEdgeOverlookingTheFight) {
    LaunchToBattle();
    for (const Plaza& plaza : Plazas) {
        SCOPED_TRACE(plaza.missionPoint);
        const Vec3 fight = MissionPoint(plaza.missionPoint);
        const Vec3 perch = RestartLevelState::ChoosePerch(Resolve<IWebHandlesProvider>(), fight);
        EXPECT_LT(Distance(perch, fight), 21.0f);
        // At the edge of the fighting ground, high enough to see over it, with nothing between.
        EXPECT_GT(Distance(Horizontal(perch), Horizontal(fight)), ClearRound);
        EXPECT_GT(perch.y, 5.0f);
        EXPECT_TRUE(IsInSight(perch + axis::Up * 1.5f, fight + axis::Up * 1.0f));
    }
}

} // namespace
} // namespace korvath
