#include "drive/drive_options.h"
#include "drive/save_preparation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/routines/routine.h"
#include "engine/scene/world.h"
#include "levels/game_factory.h"
#include "play/plazas.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "support/engine/fingers.h"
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
        ClearTheFight();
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

/// The hero of each kind on the quay near the harbour's plaza, with the fight cleared away.
class QuayRailingTest : public WholeGameTest {
protected:
    void LaunchAs(const std::string& hero) {
        ASSERT_NO_FATAL_FAILURE(LaunchIntoFight(DriveOptions{.hero = hero}));
        JumpOffThePerch();
        ClearTheFight();
    }
};

// Running along the quay a little into its railing, as a player does who steers along the sea
// front, slides the hero along the railing: he never goes over it into the sea, and he never
// stands pressed against it. Each push sets off from a few steps back on the quay, the camera
// behind it, with the key that points that way held.
TEST_F(QuayRailingTest, AGlancingPushAlongTheRailingSlidesAlongItAndStaysOnTheQuay) {
    constexpr float LongestStall = 0.5f;
    constexpr float InPlace = 0.3f;
    for (const char* heroId : {"Vornik", "Zeffa", "Ruxmar"}) {
        SCOPED_TRACE(heroId);
        LaunchAs(heroId);
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<QuaySpot> spots = QuayRailings(MissionPoint("MissionL"));
        ASSERT_GE(spots.size(), 3u) << "No railing on the quay near the plaza";
        IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
        for (const std::size_t which : {std::size_t{0}, spots.size() / 2, spots.size() - 1}) {
            const QuaySpot& spot = spots[which];
            for (const float angle : {20.0f, -20.0f, 35.0f, -35.0f, 50.0f, -50.0f, 60.0f, -60.0f}) {
                SCOPED_TRACE(testing::PrintToString(spot.feet) + " at " + std::to_string(angle));
                const Vec3 way = Euler(0.0f, angle, 0.0f) * spot.seaward;
                // The railing's face, where the hero's way meets it.
                const Vec3 face = spot.feet + spot.seaward * (3.0f - 0.15f);
                const Vec3 start = face - way * 2.5f;
                Push({});
                (void)RunUntil([] { return !Hero()->Has(attr::UsingSkill); }, 4.0f);
                Hero()->Transform().SetPositionAndRotation(start + axis::Up * 0.05f,
                                                           LookRotation(way));
                Hero()->Body().SetVelocity({});
                camera.SetAxisRotations(
                    {SignedAngle(axis::Forward, way, axis::Up), camera.AxisRotations().y});
                ASSERT_TRUE(RunUntil([] { return Hero()->State().IsOnGround(); }, 2.0f))
                    << Hero()->GetInfo();
                RunFor(0.3f);
                Push(way);

                std::vector<Vec3> path;
                float stalled = 0.0f;
                bool wasInTheSea = false;
                (void)RunUntil(
                    [&] {
                        const Vec3 at = Hero()->Position();
                        wasInTheSea = wasInTheSea || IsInTheSea(at) || at.y < spot.feet.y - 1.0f;
                        const float out = Dot(at - face, spot.seaward);
                        if (path.empty() && out < -0.9f) {
                            return false;
                        }
                        path.push_back(at);
                        const auto frames = static_cast<std::size_t>(LongestStall / FrameSeconds);
                        if (path.size() > frames) {
                            const auto window = std::span(path).last(frames + 1);
                            if (std::ranges::all_of(window, [&](Vec3 point) {
                                    return Distance(point, window.front()) < InPlace;
                                })) {
                                stalled = static_cast<float>(path.size()) * FrameSeconds;
                            }
                        }
                        return stalled > 0.0f;
                    },
                    2.5f);
                Push({});
                EXPECT_FALSE(wasInTheSea) << "Over the railing into the sea; " << Hero()->GetInfo();
                EXPECT_EQ(stalled, 0.0f) << "Pressed in place against the railing after " << stalled
                                         << " s; " << Hero()->GetInfo();
                ASSERT_FALSE(HasFatalFailure());
            }
        }
    }
}

// Running along the quay with the key for ahead and the one for the sea held together, the hero
// slides along the railing. Keys are let go a frame or a few apart, and the one left alone for
// those frames points square at the sea: that must not throw him over either. Only a push that
// means to go over, held square at the railing, takes him into the sea.
TEST_F(QuayRailingTest, DiagonalKeysAlongTheRailingKeepHimOnTheQuayAfterTheyAreLetGo) {
    /// Which key comes up first, and how many frames before the other.
    enum class LetGo { Together, AheadFirst, SeaFirst };
    constexpr const char* LetGoNames[] = {"together", "ahead first", "sea first"};
    struct Case {
        float cameraToSea; ///< Degrees the camera is turned from along the quay towards the sea.
        bool isDiagonal;   ///< A second key is held beside the one for ahead: the one for the sea.
        float heldSeconds;
        LetGo letGo;
        int framesApart;
        bool goesOver;
        /// A drag of the mouse before the keys, in pixels, that turns the camera back along the
        /// quay.
        float dragPixels = 0.0f;
        /// Degrees from along the quay towards the sea that he faces at first; the camera's way
        /// when unset.
        std::optional<float> facing = std::nullopt;
        bool isAwayFromSea = false; ///< The key beside the one for ahead points away from the sea.
        bool isBeside = false;      ///< Sets off from beside the railing, not a few steps back.
    };
    std::vector<Case> cases;
    // Diagonal pushes at 30, 45 and 60 degrees off the railing, let go as players let go.
    for (const float camera : {-15.0f, 0.0f, 15.0f}) {
        for (const float held : {0.5f, 1.9f}) {
            for (const auto& [letGo, apart] :
                 {std::pair{LetGo::Together, 0}, std::pair{LetGo::AheadFirst, 1},
                  std::pair{LetGo::AheadFirst, 3}, std::pair{LetGo::AheadFirst, 8},
                  std::pair{LetGo::SeaFirst, 8}}) {
                cases.push_back({camera, true, held, letGo, apart, false});
            }
        }
    }
    // Ahead at the sea, meant.
    cases.push_back({90.0f, false, 1.0f, LetGo::Together, 0, true});
    // Standing beside the railing after running back along it, the camera looking out to sea: a
    // drag turns it along the quay, and the keys for ahead and for along it are held. The stick
    // swings round from where he faced, past the sea.
    for (const float drag : {100.0f, 120.0f}) {
        cases.push_back({90.0f, true, 1.9f, LetGo::Together, 0, false, drag, 180.0f, true, true});
    }
    // The keys leave the stick a little way off the push that goes over, having swung past it or
    // short of it, and the key let go first swings it round past the sea again: the camera looking
    // out to sea a little back along the quay with the keys diagonal along it, or along the quay a
    // little out to sea with them diagonal into the railing.
    for (const std::optional<float> facing :
         {std::optional<float>(), std::optional<float>(0.0f), std::optional<float>(-90.0f),
          std::optional<float>(180.0f)}) {
        for (const float camera : {103.0f, 107.0f}) {
            cases.push_back({camera, true, 1.9f, LetGo::SeaFirst, 2, false, 0.0f, facing});
        }
        for (const float camera : {13.0f, 17.0f}) {
            cases.push_back({camera, true, 1.9f, LetGo::AheadFirst, 2, false, 0.0f, facing});
        }
    }

    for (const char* heroId : {"Vornik", "Zeffa", "Ruxmar"}) {
        SCOPED_TRACE(heroId);
        LaunchAs(heroId);
        ASSERT_FALSE(HasFatalFailure());
        Input& input = Engine::Get<Input>();
        const std::vector<QuaySpot> spots = QuayRailings(MissionPoint("MissionL"));
        ASSERT_GE(spots.size(), 1u) << "No railing on the quay near the plaza";
        const QuaySpot& spot = spots[spots.size() / 2];
        IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
        // The railing's middle line.
        const Vec3 railing = spot.feet + spot.seaward * 3.0f;
        for (const float side : {1.0f, -1.0f}) {
            const Vec3 along = Normalized(Cross(axis::Up, spot.seaward)) * side;
            for (const Case& each : cases) {
                SCOPED_TRACE(testing::Message()
                             << "along " << side << ", camera " << each.cameraToSea << ", held "
                             << std::lround(each.heldSeconds * 10.0f) << " tenths, "
                             << LetGoNames[static_cast<int>(each.letGo)] << " by "
                             << each.framesApart << " frames, dragged " << each.dragPixels
                             << ", facing " << each.facing.value_or(each.cameraToSea));
                const auto towards = [&](float degrees) {
                    const float turn = degrees * DegreesToRadians;
                    return along * std::cos(turn) + spot.seaward * std::sin(turn);
                };
                const Vec3 look = towards(each.cameraToSea);
                Push({});
                (void)RunUntil([] { return !Hero()->Has(attr::UsingSkill); }, 4.0f);
                const Vec3 start =
                    railing - spot.seaward * (each.isBeside ? 0.6f : 2.2f) - along * 3.0f;
                Hero()->Transform().SetPositionAndRotation(
                    start + axis::Up * 0.05f,
                    LookRotation(towards(each.facing.value_or(each.cameraToSea))));
                Hero()->Body().SetVelocity({});
                camera.SetAxisRotations(
                    {SignedAngle(axis::Forward, look, axis::Up), camera.AxisRotations().y});
                ASSERT_TRUE(RunUntil([] { return Hero()->State().IsOnGround(); }, 2.0f))
                    << Hero()->GetInfo();
                RunFor(0.3f);
                const auto isOnTheRight = [&](Vec3 way) {
                    const Vec2 view = camera.Forward();
                    return way.x * view.y - way.z * view.x > 0;
                };
                if (each.dragPixels != 0.0f) {
                    // From the middle of the screen, over 0.8 s, as a player drags the mouse.
                    const Vec2 from = Engine::Get<Screen>().Size() * 0.5f;
                    const Vec2 to =
                        from + Vec2(isOnTheRight(along) ? each.dragPixels : -each.dragPixels, 0.0f);
                    Fingers hand(*this);
                    hand.Down(from, MousePointerId);
                    for (int step = 1; step <= 16; ++step) {
                        hand.Move(from + (to - from) * (float(step) / 16.0f), MousePointerId);
                        Step(2);
                    }
                    hand.Up(to, MousePointerId);
                    RunFor(0.3f);
                }

                const Key beside =
                    isOnTheRight(spot.seaward) != each.isAwayFromSea ? Key::D : Key::A;
                bool wentOver = false;
                const auto watch = [&] {
                    const Vec3 at = Hero()->Position();
                    wentOver = wentOver || IsInTheSea(at) || at.y < spot.feet.y - 1.0f ||
                               Dot(at - railing, spot.seaward) > 0.0f;
                    return false;
                };
                input.SendKey(Key::W, true);
                input.SendKey(beside, each.isDiagonal);
                (void)RunUntil(watch, each.heldSeconds);
                const Key first = each.letGo == LetGo::SeaFirst ? beside : Key::W;
                input.SendKey(first, false);
                for (int frame = 0; frame < each.framesApart; ++frame) {
                    Step();
                    (void)watch();
                }
                Push({});
                (void)RunUntil(watch, 2.0f);
                EXPECT_EQ(wentOver, each.goesOver) << Hero()->GetInfo();
                ASSERT_FALSE(HasFatalFailure());
            }
        }
    }
}

} // namespace
} // namespace korvath
