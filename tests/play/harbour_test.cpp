#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/routines/routine.h"
#include "engine/scene/world.h"
#include "levels/game_factory.h"
#include "play/plazas.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "units/body/unit_body.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

using game_view::Hero;

bool IsInTheSea(Vec3 point) {
    return std::ranges::any_of(World::Current().Find("City/Water")->Children(),
                               [&](const Handle<SceneObject>& water) {
                                   return water->Get<Collider>()->WorldBounds().Contains(point);
                               });
}

/// A place on the quay a few steps before its railing, and the way out to sea over it.
struct QuaySpot {
    Vec3 feet;
    Vec3 seaward;
};

/// The railings along the quay near a plaza, each pushed at from the land.
std::vector<QuaySpot> QuayRailings(Vec3 middle) {
    std::vector<QuaySpot> spots;
    for (const Handle<SceneObject>& each : World::Current().Find("City/Parapets")->Children()) {
        const Bounds box = each->Get<Collider>()->WorldBounds();
        const Vec3 size = box.Size();
        if (std::abs(size.y - 1.1f) > 0.05f || std::max(size.x, size.z) < 5.0f ||
            Length(Horizontal(box.Center() - middle)) > 60.0f) {
            continue;
        }
        const Vec3 across = size.x < size.z ? axis::Right : axis::Forward;
        for (const Vec3& seaward : {across, -across}) {
            const Vec3 centre{box.Center().x, box.min.y, box.Center().z};
            const Vec3 feet = centre - seaward * 3.0f;
            const auto floor =
                Physics::Raycast({feet + axis::Up, axis::Down}, 2.0f, SolidScenery());
            const Vec3 beyond = centre + seaward * 3.0f;
            if (floor && std::abs(floor->point.y - box.min.y) < 0.2f &&
                !Physics::Raycast({beyond + axis::Up, axis::Down}, 2.0f, SolidScenery())) {
                spots.push_back({floor->point, seaward});
            }
        }
    }
    return spots;
}

/// The hero on the ground near the last plaza of the campaign, which lies on the harbour, with the
/// fight cleared away.
class HarbourTest : public WholeGameTest {
protected:
    void SetUp() override {
        LaunchToBattle();
        JumpOffThePerch();
        const RoutineHandle clearing =
            StartUnhosted(game_view::Resolve<IGameFactory>().ClearLevel());
        ASSERT_TRUE(RunUntil([&clearing] { return !clearing.IsRunning(); }));
    }
};

// A hero who runs on over the quay's railing falls into the sea, which throws him back out onto
// the quay. The key that took him over, still held with the camera looking out to sea, must not
// steer him round in the air and back into the sea: between one splash and the next he stands on
// the quay, and when he lets go he is on it.
TEST_F(HarbourTest, HoldingOnOverTheQuayRailingLandsOnTheQuayBeforeAnotherSplash) {
    const std::vector<QuaySpot> spots = QuayRailings(MissionPoint("MissionL"));
    ASSERT_GE(spots.size(), 3u) << "No railing on the quay near the plaza";
    IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
    Input& input = Engine::Get<Input>();
    for (const std::size_t which : {std::size_t{0}, spots.size() / 2, spots.size() - 1}) {
        const QuaySpot& spot = spots[which];
        SCOPED_TRACE(testing::PrintToString(spot.feet));
        Hero()->Transform().SetPositionAndRotation(spot.feet + axis::Up * 0.05f,
                                                   LookRotation(spot.seaward));
        Hero()->Body().SetVelocity({});
        camera.SetAxisRotations(
            {SignedAngle(axis::Forward, spot.seaward, axis::Up), camera.AxisRotations().y});
        ASSERT_TRUE(RunUntil([] { return Hero()->State().IsOnGround(); }, 2.0f));
        RunFor(0.3f);

        const auto isOnTheQuay = [&spot] {
            return Hero()->State().IsOnGround() && !IsInTheSea(Hero()->Position()) &&
                   Hero()->Position().y > spot.feet.y - 0.5f;
        };
        input.SendKey(Key::W, true);
        int splashes = 0;
        int splashesFromTheAir = 0;
        bool wasInTheSea = false;
        bool hasLanded = true;
        (void)RunUntil(
            [&] {
                const bool isInTheSea = IsInTheSea(Hero()->Position());
                if (isInTheSea && !wasInTheSea) {
                    ++splashes;
                    splashesFromTheAir += !hasLanded;
                    hasLanded = false;
                }
                hasLanded = hasLanded || isOnTheQuay();
                wasInTheSea = isInTheSea;
                return false;
            },
            6.0f);
        input.SendKey(Key::W, false);
        EXPECT_GE(splashes, 1) << "He never went over the railing; " << Hero()->GetInfo();
        EXPECT_EQ(splashesFromTheAir, 0) << splashes << " splashes; " << Hero()->GetInfo();
        EXPECT_TRUE(RunUntil(isOnTheQuay, 5.0f)) << Hero()->GetInfo();
    }
}

} // namespace
} // namespace korvath
