#include "drive/drive_options.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/model_data.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "play/camera_drawn_sight.h"
#include "play/plazas.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "units/body/unit_body.h"
#include "units/unit.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

using game_view::Hero;

/// A place on a roof beside something that stands on it.
struct RoofSpot {
    Vec3 feet;
    Vec3 out; ///< From the fixture to him, level.
};

/// Floor under him at the roof's height, and room for his body.
bool HasRoomAt(Vec3 feet, float roof) {
    const auto floor = Physics::Raycast({feet + axis::Up * 0.5f, axis::Down}, 1.0f, SolidScenery());
    return floor && floor->normal.y > 0.9f && std::abs(floor->point.y - roof) < 0.3f &&
           Physics::OverlapSphere(feet + axis::Up * 0.9f, 0.35f, SolidScenery()).empty();
}

/// Spots a little way out from the drawn sides of the `most` props of that kind nearest `near`
/// that stand on roofs, eight headings round each, where a hero has room.
std::vector<RoofSpot> SpotsRound(std::string_view kind, Vec3 near, std::size_t most) {
    const ModelOutline outline = Engine::Get<AssetStore>().Outline("city");
    std::vector<std::pair<float, std::vector<RoofSpot>>> found;
    for (const ModelNode& node : outline.model.nodes) {
        if (node.name != kind || node.mesh < 0 || outline.parts[node.mesh].empty() ||
            node.pose.position.y < 3.0f) {
            continue;
        }
        Bounds drawn = outline.parts[node.mesh].front().bounds;
        for (const PartOutline& part : outline.parts[node.mesh]) {
            drawn.Encapsulate(part.bounds);
        }
        const Vec3 at = node.pose.position;
        std::vector<RoofSpot> round;
        for (float heading = 0.0f; heading < 360.0f; heading += 45.0f) {
            const Vec3 out = Euler(0.0f, heading, 0.0f) * axis::Forward;
            const Vec3 local = Inverse(node.pose.rotation) * out;
            // Out to the drawn box's side that way, and a stride beyond it.
            float side = 1.0e9f;
            for (const int axis : {0, 2}) {
                if (std::abs(local[axis]) > 1e-4f) {
                    side = std::min(side, (local[axis] > 0.0f ? drawn.max[axis] : drawn.min[axis]) /
                                              local[axis]);
                }
            }
            const Vec3 feet = at + out * (side + 1.2f);
            if (HasRoomAt(feet, at.y)) {
                round.push_back({feet, out});
            }
        }
        if (!round.empty()) {
            found.push_back({Length(Horizontal(at - near)), round});
        }
    }
    std::ranges::sort(found, {}, &std::pair<float, std::vector<RoofSpot>>::first);
    std::vector<RoofSpot> spots;
    for (std::size_t index = 0; index < std::min(most, found.size()); ++index) {
        spots.insert(spots.end(), found[index].second.begin(), found[index].second.end());
    }
    return spots;
}

/// The hero stands still on a roof beside each kind of thing that stands on roofs, and the view
/// is swept round him with the mouse, from low behind him, as a player looks about after landing:
/// each picture must show him, whatever of the fixture, the roof or a taller house beside it the
/// lens is sent past.
class RoofFixturesSightTest : public WholeGameTest,
                              public testing::WithParamInterface<const char*> {
protected:
    /// A sweep of 300 pixels of a window 1280 wide in 16 moves over 0.8 s, and the moment after.
    void Sweep(const RoofSpot& spot, float across, const std::string& route) {
        IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
        const auto place = [&] {
            if (Distance(Hero()->Position(), spot.feet) > 0.3f) {
                Hero()->Transform().SetPositionAndRotation(spot.feet, LookRotation(-spot.out));
                Hero()->Body().SetVelocity({});
            }
        };
        Hero()->Transform().SetPositionAndRotation(spot.feet, LookRotation(-spot.out));
        camera.SetAxisRotations({SignedAngle(axis::Forward, -spot.out, axis::Up), 0.25f});
        for (int frame = 0; frame < 60; ++frame) {
            place();
            Step();
        }
        const auto figure = Hero()->Transform().GetAllInChildren<Renderer>();
        const Rect pad =
            RectTransform::WorldRectOf(*Engine::Get<CanvasSystem>().FindWidget("CameraPad"));
        const float move = across / 16.0f * Engine::Get<Screen>().Size().x / 1280.0f;
        Fingers hand(*this);
        Vec2 at{across > 0.0f ? pad.x + 4.0f : pad.Max().x - 4.0f, pad.Center().y};
        hand.Down(at, MousePointerId);
        for (int frame = 0; frame < 78; ++frame) {
            if (frame < 48 && frame % 3 == 0) {
                at.x += move;
            }
            if (frame == 48) {
                hand.Up(at, MousePointerId);
            } else {
                hand.Move(at, MousePointerId);
            }
            place();
            if (frame % 2 == 0) {
                drawn->Judge(route, figure);
            }
        }
    }

    std::optional<DrawnSight> drawn;
};

TEST_P(RoofFixturesSightTest, AMouseSweepBesideTheFixtureKeepsTheHeroInThePicture) {
    // The play test's plaza, in the old town, with the towers beyond it.
    ASSERT_NO_FATAL_FAILURE(LaunchIntoFight(DriveOptions{.hero = "Vornik", .level = 2}));
    RunFor(1.0f);
    JumpOffThePerch();
    UnitUtils::MadeInvulnerable(*Hero());
    ClearTheFight();
    drawn.emplace();
    const std::vector<RoofSpot> spots = SpotsRound(GetParam(), game_view::MissionPosition(), 2);
    ASSERT_GE(spots.size(), 4u);
    int index = 0;
    for (const RoofSpot& spot : spots) {
        for (const float across : {300.0f, -300.0f}) {
            Sweep(spot, across,
                  std::string(GetParam()) + "_" + std::to_string(index) +
                      (across > 0.0f ? "_right" : "_left"));
        }
        ++index;
    }
    drawn->Expect(0.99f);
    for (const auto& [where, counts] : drawn->routes) {
        EXPECT_FALSE(counts.faults.contains(DrawnSight::Fault::Hidden)) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoofFixturesSightTest,
                         testing::Values("waterTank", "chimney", "stairHead", "cooler", "vent",
                                         "plantRoom"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
} // namespace korvath
