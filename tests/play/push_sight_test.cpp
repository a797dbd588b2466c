#include "drive/drive_options.h"
#include "drive/save_preparation.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/routines/routine.h"
#include "levels/game_factory.h"
#include "play/camera_drawn_sight.h"
#include "play/plazas.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "units/body/unit_body.h"
#include "units/unit.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

using game_view::Hero;

/// A wall's face at a hero's chest, seen from the plaza's middle, and a place on the ground a few
/// steps out from it.
struct Face {
    Vec3 point;
    Vec3 normal;
    Vec3 start;
};

std::vector<Face> FacesRound(Vec3 middle) {
    std::vector<Face> faces;
    for (float bearing = 0.0f; bearing < 360.0f; bearing += 20.0f) {
        const Vec3 way = Euler(0.0f, bearing, 0.0f) * axis::Forward;
        const auto hit = Physics::Raycast({middle + axis::Up * 1.2f, way}, 45.0f, SolidScenery());
        if (!hit || std::abs(hit->normal.y) > 0.1f) {
            continue;
        }
        const Vec3 normal = Normalized(Horizontal(hit->normal));
        const Vec3 start = Vec3(hit->point.x, middle.y, hit->point.z) + normal * 3.0f;
        const bool isAnother = std::ranges::none_of(faces, [&](const Face& face) {
            return Dot(face.normal, normal) > 0.95f && Distance(face.point, hit->point) < 4.0f;
        });
        const bool hasRoom =
            Physics::OverlapSphere(start + axis::Up, 0.45f, SolidScenery()).empty() &&
            Physics::Raycast({start + axis::Up * 0.5f, axis::Down}, 1.0f, SolidScenery())
                .has_value();
        if (isAnother && hasRoom) {
            faces.push_back({hit->point, normal, start});
        }
    }
    return faces;
}

/// A hero who runs into the walls of a plaza by the water and keeps pushing, squarely and at a
/// slant, with the camera behind him: the picture follows him to the wall and along it on a wall
/// run, and never shows the wall alone, nor the cranes and stacks of the quays in front of him.
class PushSightTest : public WholeGameTest, public testing::WithParamInterface<Plaza> {};

TEST_P(PushSightTest, PushingIntoAWallKeepsTheHeroInThePicture) {
    ASSERT_NO_FATAL_FAILURE(
        LaunchIntoFight(DriveOptions{.hero = "Ruxmar", .level = GetParam().level}));
    JumpOffThePerch();
    const RoutineHandle clearing = StartUnhosted(game_view::Resolve<IGameFactory>().ClearLevel());
    ASSERT_TRUE(RunUntil([&clearing] { return !clearing.IsRunning(); }));

    DrawnSight drawn;
    IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
    const std::vector<Face> faces = FacesRound(game_view::MissionPosition());
    ASSERT_GE(faces.size(), 3u);
    int longestHidden = 0;
    std::string where;
    for (std::size_t index = 0; index < faces.size(); ++index) {
        const Face& face = faces[index];
        for (const float angle : {0.0f, 45.0f, -45.0f}) {
            const Vec3 way = Euler(0.0f, angle, 0.0f) * -face.normal;
            // From one push to the next the keys stay down, as a player's do: where a wall run
            // carries him on, he stays in it and the next push begins from there.
            Push({});
            Hero()->Transform().SetPositionAndRotation(face.start, LookRotation(way));
            Hero()->Body().SetVelocity({});
            camera.SetAxisRotations(
                {SignedAngle(axis::Forward, way, axis::Up), camera.AxisRotations().y});
            RunFor(1.0f);
            const std::string route =
                "wall_" + std::to_string(index) + "_at_" + std::to_string(int(angle));
            int hidden = 0;
            for (int frame = 0; frame < 120; ++frame) {
                Push(way);
                Step();
                if (frame % 3 != 0) {
                    continue;
                }
                const bool isSeen =
                    drawn.Judge(route, Hero()->Transform().GetAllInChildren<Renderer>()) ==
                    DrawnSight::Fault::None;
                hidden = isSeen ? 0 : hidden + 1;
                if (hidden > longestHidden) {
                    longestHidden = hidden;
                    where = route;
                }
            }
        }
    }
    Push({});
    drawn.Expect(0.95f);
    std::cout << "longest run of pictures without him: " << longestHidden
              << " (every third frame), " << where << "\n";
    // A picture in which he is cut at its foot as the lens rises may pass; two in a row may not.
    EXPECT_LE(longestHidden, 1) << where;
}

INSTANTIATE_TEST_SUITE_P(Plazas, PushSightTest,
                         testing::Values(Plazas[1], Plazas[9], Plazas[10], Plazas[11]),
                         [](const testing::TestParamInfo<Plaza>& info) {
                             return std::string(info.param.missionPoint);
                         });

} // namespace
} // namespace korvath
