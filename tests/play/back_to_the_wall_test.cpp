#include "drive/drive_options.h"
#include "drive/save_preparation.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_stages.h"
#include "engine/camera/free_look_camera.h"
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
#include "units/attributes/attributes.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/unit.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

using game_view::Hero;

/// The heroes whose figures differ most: the two who climb walls, and so stand by them most.
constexpr const char* Heroes[] = {"Vornik", "Zeffa"};
/// Standing still at a wall is cheap to measure, so a third hero's figure is measured there too.
constexpr const char* StandingHeroes[] = {"Vornik", "Zeffa", "Ruxmar"};

/// A place with a wall at the hero's back.
struct WallSpot {
    Vec3 feet;
    Vec3 out; ///< Away from the wall, level.
    /// Metres out from the spot at which a run into the wall starts: a roof's ledge leaves no room.
    float runUp = 1.2f;
};

/// The walls round the plaza's middle, each once, with room for him to stand against it.
std::vector<WallSpot> WallsRound(Vec3 middle) {
    std::vector<WallSpot> spots;
    for (float angle = 0.0f; angle < 360.0f; angle += 15.0f) {
        const Ray ray{middle + axis::Up, Euler(0.0f, angle, 0.0f) * axis::Forward};
        const auto hit = Physics::Raycast(ray, 60.0f, SolidScenery());
        if (!hit || std::abs(hit->normal.y) > 0.1f) {
            continue;
        }
        const Vec3 out = Normalized(Horizontal(hit->normal));
        const Vec3 feet = Vec3(hit->point.x, middle.y, hit->point.z) + out * 0.45f;
        const bool isAnother = std::ranges::none_of(spots, [&](const WallSpot& spot) {
            return Dot(spot.out, out) > 0.9f && Distance(spot.feet, feet) < 6.0f;
        });
        const bool hasRoom =
            Physics::OverlapSphere(feet + axis::Up * 0.9f, 0.35f, SolidScenery()).empty() &&
            Physics::Raycast({feet + axis::Up * 0.5f, axis::Down}, 1.0f, SolidScenery())
                .has_value();
        if (isAnother && hasRoom) {
            spots.push_back({feet, out});
        }
    }
    return spots;
}

/// What keeps a body out, the dormers on mansard roofs among it.
const LayerMask Bodies = LayerMask::Of({"Environment", "stage", "StreetPost"});

/// Roof ledges at the foot of what rises from a roof near the plaza, a mansard or a higher part of
/// the house: a strip of roof with a wall three metres tall or more at his back, and often a
/// parapet or the street in front of him. The nearest few faces.
std::vector<WallSpot> RoofLedgesNear(Vec3 middle, std::size_t most) {
    std::vector<std::pair<float, WallSpot>> found;
    for (const Handle<SceneObject>& each : World::Current().Find("City/Walls")->Children()) {
        const Bounds block = each->Get<Collider>()->WorldBounds();
        const float away = Length(Horizontal(block.Center() - middle));
        if (block.min.y < 3.0f || block.Size().y < 2.9f || away > 50.0f) {
            continue;
        }
        for (const Vec3& out : {axis::Right, -axis::Right, axis::Forward, -axis::Forward}) {
            const Vec3 half = block.Size() * 0.5f;
            const Vec3 face = block.Center() + out * Dot(half, glm::abs(out));
            const Vec3 along = Cross(axis::Up, out);
            // A dormer may sit in the middle of the face: then he stands beside it.
            for (const float aside : {0.0f, 1.2f, -1.2f, 2.4f, -2.4f}) {
                const Vec3 feet =
                    Vec3{face.x + out.x * 0.45f, block.min.y, face.z + out.z * 0.45f} +
                    along * aside;
                const auto floor =
                    Physics::Raycast({feet + axis::Up * 0.5f, axis::Down}, 1.0f, SolidScenery());
                const bool hasRoom = floor && floor->normal.y > 0.9f &&
                                     Physics::OverlapSphere(feet + axis::Up * 0.9f, 0.35f,
                                                            {Bodies, Triggers::Ignore})
                                         .empty();
                if (hasRoom) {
                    found.push_back({away, {Vec3(feet.x, floor->point.y, feet.z), out, 0.3f}});
                    break;
                }
            }
        }
    }
    std::ranges::sort(found, {}, &std::pair<float, WallSpot>::first);
    std::vector<WallSpot> spots;
    for (std::size_t index = 0; index < found.size() && spots.size() < most; ++index) {
        spots.push_back(found[index].second);
    }
    return spots;
}

/// Each hero stands still with his back against every wall of one plaza: the camera first looks
/// out over the plaza from behind him, where the wall leaves it no room, and is then dragged right
/// round him. In the pictures he must be seen whole and at a fair size, from the level's first
/// frame on, and the drag must turn the view without flipping it round.
class BackToTheWallTest : public WholeGameTest, public testing::WithParamInterface<Plaza> {
protected:
    void Play(const char* hero) {
        SCOPED_TRACE(hero);
        drawn.reset();
        Launch();
        ASSERT_TRUE(RunUntil([] { return game_view::StateName() == "PreloadedState"; }, 30.0f));
        PrepareSave(DriveOptions{.hero = hero, .level = GetParam().level});
        drawn.emplace();
        bool isFirstFrame = true;
        const Subscription watching = Engine::Current().OnPhase(FramePhase::EndOfFrame, [&] {
            if (!game_view::IsFighting() || !Hero()) {
                return;
            }
            const auto figure = Hero()->Transform().GetAllInChildren<Renderer>();
            if (std::exchange(isFirstFrame, false)) {
                drawn->Judge(std::string(hero) + "_first_frame", figure);
            } else {
                drawn->Look(route, figure);
            }
        });
        route = std::string(hero) + "_on_the_perch";
        ReachBattle();
        RunFor(1.0f);
        JumpOffThePerch();

        const std::vector<WallSpot> spots = WallsRound(game_view::MissionPosition());
        ASSERT_GE(spots.size(), 3u);
        int index = 0;
        for (const WallSpot& spot : spots) {
            route = std::string(hero) + "_wall_" + std::to_string(index++);
            StandAgainst(spot);
        }
        // The hardest spots in the city for the lens: a frame in twenty may show him cut at the
        // picture's foot as the lens goes over him, or behind a corner's trim. Where the bridge
        // lands beside this plaza's quay, its abutment stands in the water beyond the railing, and
        // no frame may lose him behind it; the stalls there leave a frame in a hundred that shows
        // him from high above as the drag takes the lens over him.
        const bool isQuay = std::string_view(GetParam().missionPoint) == "MissionB";
        drawn->Expect(isQuay ? 0.99f : 0.95f);
        if (isQuay) {
            for (const auto& [where, counts] : drawn->routes) {
                EXPECT_FALSE(counts.faults.contains(DrawnSight::Fault::Hidden)) << where;
            }
        }
        std::cout << hero << ": " << spots.size() << " walls; the view turned from " << leastTurn
                  << " to " << mostTurn << " degrees for each 10 degrees of drag\n";
        // In the open each step turns it ten degrees. Up the wall and over him it goes unevenly,
        // but it must not flip him round at once.
        EXPECT_LT(mostTurn, 90.0f);
    }

    void StandAgainst(const WallSpot& spot) {
        IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
        const auto place = [&] {
            if (Distance(Hero()->Position(), spot.feet) > 0.3f && Hero()->State().IsOnGround()) {
                Hero()->Transform().SetPositionAndRotation(spot.feet, LookRotation(spot.out));
            }
        };
        Hero()->Transform().SetPositionAndRotation(spot.feet, LookRotation(spot.out));
        const float out = SignedAngle(axis::Forward, spot.out, axis::Up);
        camera.SetAxisRotations({out, 0.5f});
        drawn->Settle(30);
        for (int frame = 0; frame < 90; ++frame) {
            place();
            Step();
        }
        // Dragged right round him, ten degrees of heading at a time, as a steady drag turns it.
        // Where the wall leaves no room behind him the lens goes up it and over him, so the view
        // turns as much, though not only about the vertical.
        Vec3 before = Camera::Main()->Object().Forward();
        for (int step = 0; step < 36; ++step) {
            for (int frame = 0; frame < 5; ++frame) {
                camera.SetAxisRotations(camera.AxisRotations() + Vec2(2.0f, 0.0f));
                place();
                Step();
            }
            const Vec3 now = Camera::Main()->Object().Forward();
            const float turn = Angle(before, now);
            leastTurn = std::min(leastTurn, turn);
            mostTurn = std::max(mostTurn, turn);
            before = now;
        }
    }

    std::optional<DrawnSight> drawn;
    std::string route;
    float leastTurn = 1.0e9f;
    float mostTurn = -1.0e9f;
};

TEST_P(BackToTheWallTest, TheHeroStaysWholeAndAFairSizeInThePictureWithHisBackToEachWall) {
    for (const char* hero : StandingHeroes) {
        Play(hero);
    }
}

/// The view's heading, as drawn: the main camera's forward about the vertical, in degrees.
float DrawnHeading() {
    return SignedAngle(axis::Forward, Horizontal(Camera::Main()->Object().Forward()), axis::Up);
}

/// A finger dragged across the screen turns the view by the same amount for each pixel beside a
/// wall as in the open, where the drawn view turns exactly as far as the camera's heading: the hero
/// stands with his back to each wall, a stride out from it, and a stride out at 45 degrees, and the
/// view is dragged right round him in steps of about ten degrees.
class DragBesideWallsTest : public WholeGameTest, public testing::WithParamInterface<Plaza> {
protected:
    /// How far one step of the drag turned the heading, and the drawn view.
    struct Turn {
        float heading = 0.0f;
        float drawn = 0.0f;
    };

    void DragRound(const WallSpot& spot, const std::string& kind) {
        IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
        const CameraAvoidance& avoidance = camera.Transform().Get<FreeLookCamera>()->avoidance;
        const auto place = [&] {
            if (Distance(Hero()->Position(), spot.feet) > 0.3f && Hero()->State().IsOnGround()) {
                Hero()->Transform().SetPositionAndRotation(spot.feet, LookRotation(spot.out));
            }
        };
        const Subscription placing = Engine::Current().OnPhase(FramePhase::EndOfFrame, place);
        Hero()->Transform().SetPositionAndRotation(spot.feet, LookRotation(spot.out));
        camera.SetAxisRotations({SignedAngle(axis::Forward, spot.out, axis::Up), 0.5f});
        RunFor(1.5f);
        Cost& cost = costs[kind];
        std::uint64_t queriesBefore = avoidance.queries;
        const Subscription counting = Engine::Current().OnPhase(FramePhase::EndOfFrame, [&] {
            const std::uint64_t made = avoidance.queries - queriesBefore;
            queriesBefore = avoidance.queries;
            cost.queries += made;
            cost.most = std::max(cost.most, made);
            ++cost.frames;
        });
        // Across the camera's pad and back for the next stroke, as a player's finger goes; ten
        // degrees of heading are about 35 pixels.
        const Vec2 start = Fingers::CentreOf("CameraPad");
        Fingers finger(*this);
        Vec2 at = start;
        finger.Down(at);
        for (int step = 0; step < 36; ++step) {
            if (at.x > start.x + 250.0f) {
                finger.Up(at);
                at = start;
                finger.Down(at);
            }
            const float heading = camera.AxisRotations().x;
            const float drawn = DrawnHeading();
            for (int frame = 0; frame < 5; ++frame) {
                at.x += 7.0f;
                finger.Move(at);
            }
            // The heading turns in the frame after the one that read the finger.
            Step();
            turns.push_back(
                {DeltaAngle(heading, camera.AxisRotations().x), DeltaAngle(drawn, DrawnHeading())});
        }
        finger.Up(at);
    }

    /// The lens's physics queries, and the frames in which it made them.
    struct Cost {
        std::uint64_t queries = 0;
        std::uint64_t most = 0; ///< In one frame.
        int frames = 0;
        float PerFrame() const { return frames == 0 ? 0.0f : float(queries) / float(frames); }
    };

    std::vector<Turn> turns;
    std::map<std::string, Cost> costs;
};

TEST_P(DragBesideWallsTest, TheDrawnViewTurnsWithTheDragBesideEachWall) {
    ASSERT_NO_FATAL_FAILURE(
        LaunchIntoFight(DriveOptions{.hero = "Vornik", .level = GetParam().level}));
    RunFor(1.0f);
    JumpOffThePerch();
    UnitUtils::MadeInvulnerable(*Hero());

    const auto isClear = [](Vec3 feet) {
        return Physics::OverlapSphere(feet + axis::Up * 0.9f, 0.35f, SolidScenery()).empty() &&
               Physics::Raycast({feet + axis::Up * 0.5f, axis::Down}, 1.0f, SolidScenery())
                   .has_value();
    };
    constexpr float Stride = 0.8f;
    // First in the open, in the plaza's middle, where nothing moves the lens.
    DragRound({game_view::MissionPosition(), axis::Forward}, "open");
    int spots = 0;
    for (const WallSpot& wall : WallsRound(game_view::MissionPosition())) {
        const Vec3 aside = Euler(0.0f, 45.0f, 0.0f) * wall.out;
        for (const auto& [feet, kind] : {std::pair{wall.feet, "back to the wall"},
                                         {wall.feet + wall.out * Stride, "a stride out"},
                                         {wall.feet + aside * Stride, "a stride out at 45"}}) {
            if (isClear(feet)) {
                DragRound({feet, wall.out}, kind);
                ++spots;
            }
        }
    }
    for (const auto& [kind, cost] : costs) {
        std::cout << kind << ": " << cost.PerFrame() << " physics queries a frame for the lens, "
                  << cost.most << " at most\n";
    }
    ASSERT_GE(spots, 6);
    // Each step drags the heading round by ten degrees or so; the drawn view must follow it.
    float least = 1e9f;
    float most = -1e9f;
    float worst = 0.0f;
    int uneven = 0;
    for (const Turn& step : turns) {
        ASSERT_GT(step.heading, 5.0f) << "The finger did not turn the camera";
        const float ratio = step.drawn / step.heading;
        least = std::min(least, ratio);
        most = std::max(most, ratio);
        worst = std::max(worst, std::abs(step.drawn - step.heading));
        uneven += std::abs(step.drawn - step.heading) > 3.0f ? 1 : 0;
    }
    std::cout << spots << " spots, " << turns.size() << " steps: the drawn view turned from "
              << least << " to " << most << " times as far as the heading, at worst " << worst
              << " degrees off; " << uneven << " steps more than 3 degrees off\n";
    EXPECT_EQ(uneven, 0);
}

/// One long drag in a single motion, as a player sweeps the view round with the mouse or with a
/// finger on the camera's pad, while the hero stands with his back to a wall or runs into it: the
/// view must keep him whole in the picture all the way, and end turned as far as the drag turned
/// it, as in the open.
class LongDragAtAWallTest : public WholeGameTest, public testing::WithParamInterface<Plaza> {
protected:
    /// A drag across so much of the screen's width, over so many seconds, rising by `slope` of
    /// its width, as a hand's drag does.
    struct Drag {
        float across;
        float seconds;
        float slope;
        int pointer;
    };

    void Play(const char* hero) {
        SCOPED_TRACE(hero);
        ASSERT_NO_FATAL_FAILURE(
            LaunchIntoFight(DriveOptions{.hero = hero, .level = GetParam().level}));
        RunFor(1.0f);
        JumpOffThePerch();
        UnitUtils::MadeInvulnerable(*Hero());
        drawn.emplace();
        const std::vector<WallSpot> spots = WallsRound(game_view::MissionPosition());
        ASSERT_GE(spots.size(), 3u);
        // 200 to 600 pixels of a window 1280 wide, over a third of a second to a second; the
        // mouse and a finger in turn.
        const Drag drags[] = {{0.45f, 0.9f, 0.1f, MousePointerId},
                              {-0.2f, 0.3f, -0.06f, 0},
                              {-0.45f, 0.6f, 0.08f, 0},
                              {0.3f, 0.4f, 0.0f, MousePointerId}};
        int index = 0;
        for (const WallSpot& spot : spots) {
            const std::string wall = std::string(hero) + "_wall_" + std::to_string(index);
            // Back to the wall, looking out; then running into it, the camera behind him.
            SweepFrom(spot, false, drags[index % 4], wall + "_back");
            SweepFrom(spot, true, drags[(index + 1) % 4], wall + "_into");
            ++index;
        }
        // Up on the roofs, pressed against what rises from them, where the houses round the plaza
        // have such walls on their roofs: a district of low, flat-roofed houses has none.
        const std::vector<WallSpot> ledges = RoofLedgesNear(game_view::MissionPosition(), 4);
        if (ledges.empty()) {
            std::cout << "no roof with a wall rising from it near this plaza\n";
        }
        // Standing at each first: a push up a mansard leaves him climbing it.
        for (const bool into : {false, true}) {
            index = 0;
            for (const WallSpot& spot : ledges) {
                const std::string ledge = std::string(hero) + "_roof_" + std::to_string(index);
                SweepFrom(spot, into, drags[(index + (into ? 2 : 0)) % 4],
                          ledge + (into ? "_into" : "_back"));
                ++index;
            }
        }
        Push({});
        drawn->Expect(0.99f);
    }

    void SweepFrom(const WallSpot& spot, bool into, const Drag& drag, const std::string& route) {
        const Vec3 feet = into ? spot.feet + spot.out * spot.runUp : spot.feet;
        const Vec3 facing = into ? -spot.out : spot.out;
        Push({});
        // Off a climb or a wall run the camera that follows him on the ground takes over again
        // once he stands; the drag is measured on that camera.
        const ICameraManager& cameras = game_view::Resolve<ICameraManager>();
        IThirdPersonCamera& camera = *cameras.GetCamera(CameraType::Game);
        const auto put = [&] {
            Hero()->Transform().SetPositionAndRotation(feet, LookRotation(facing));
            Hero()->Body().SetVelocity({});
        };
        // Set down off the wall, a climber would climb on along the ground, and a wall runner
        // run on: he lets go, as a player's stick would have him.
        const auto letGo = [] {
            Hero()->CombatManager().ActiveSkills().InterruptAll();
            for (const UnitAttribute going :
                 {attr::Climbing, attr::BeginClimbing, attr::WallRunning, attr::BeginWallRunning}) {
                Hero()->Attributes().TryRemove(going);
            }
        };
        // Still on the wall of the last sweep, he lets go of it there, in the air, first: set
        // down on the ground in the middle of a wall run, he would be left running with no wall
        // under him and no way to fall.
        if (cameras.PlayerCamera().Get() != &camera) {
            letGo();
            Step();
        }
        put();
        RunFor(0.3f);
        const bool stands = RunUntil(
            [&] {
                const bool isFollowed = cameras.PlayerCamera().Get() == &camera;
                if (!isFollowed) {
                    letGo();
                }
                const bool isOnGround = Hero()->State().IsOnGround();
                if (isOnGround && Distance(Hero()->Position(), feet) > 0.3f) {
                    put();
                }
                return isOnGround && isFollowed;
            },
            3.0f);
        ASSERT_TRUE(stands) << route;
        camera.SetAxisRotations({SignedAngle(axis::Forward, facing, axis::Up), 0.5f});
        // The picture eases over from the camera that showed him on the wall before the drag's
        // start is taken.
        const CameraBrain& brain = *Camera::Main()->Object().Get<CameraBrain>();
        ASSERT_TRUE(RunUntil([&] { return !brain.IsBlending(); }, 2.0f)) << route;
        RunFor(0.6f);
        const float headingBefore = camera.AxisRotations().x;
        const float drawnBefore = DrawnHeading();
        const auto figure = [] { return Hero()->Transform().GetAllInChildren<Renderer>(); };
        int unseen = 0;
        const auto judge = [&] {
            const DrawnSight::Fault fault = drawn->Judge(route, figure());
            const bool isSeen = fault == DrawnSight::Fault::None;
            unseen = isSeen ? 0 : unseen + 1;
            if (unseen > longestUnseen) {
                longestUnseen = unseen;
                worstRoute = route;
            }
        };
        // From the side of the pad that leaves it room, where nothing lies over it: a finger that
        // came down on a marker or a button at the screen's edge would press that instead.
        const CanvasSystem& canvas = Engine::Get<CanvasSystem>();
        const Handle<SceneObject> padWidget = canvas.FindWidget("CameraPad");
        const Rect pad = RectTransform::WorldRectOf(*padWidget);
        Vec2 start{drag.across > 0.0f ? pad.x + 4.0f : pad.Max().x - 4.0f, pad.Center().y};
        const auto isFree = [&](Vec2 point) {
            const Handle<SceneObject> hit = canvas.HitTest(point);
            return hit == padWidget || (hit && hit->Name() == "StickArea");
        };
        while (!isFree(start) && pad.Contains(start)) {
            start.x += drag.across > 0.0f ? 4.0f : -4.0f;
        }
        ASSERT_TRUE(isFree(start)) << route;
        const int frames = std::max(1, int(drag.seconds * 60.0f));
        const Vec2 step =
            Vec2(drag.across, drag.across * drag.slope) * ScreenWidth() / float(frames);
        Fingers hand(*this);
        Vec2 at = start;
        if (into) {
            Push(facing);
        }
        hand.Down(at, drag.pointer);
        for (int frame = 0; frame < frames; ++frame) {
            at += step;
            hand.Move(at, drag.pointer);
            // On a roof's ledge he keeps pressing at the wall as the view turns, rather than
            // running the way the view looks, off the roof.
            if (into && spot.runUp < 1.0f) {
                Push(facing);
            }
            if (frame % 2 == 0) {
                judge();
            }
        }
        // The hand rests a moment before it lets go, and the view settles.
        for (int frame = 0; frame < 15; ++frame) {
            Step();
        }
        hand.Up(at, drag.pointer);
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            if (frame % 2 == 0) {
                judge();
            }
        }
        Push({});
        const float heading = DeltaAngle(headingBefore, camera.AxisRotations().x);
        const float seen = DeltaAngle(drawnBefore, DrawnHeading());
        // Up the wall on a climb, another camera shows him, steered its own way.
        const bool isFollowed = cameras.PlayerCamera().Get() == &camera;
        if (!into && !isFollowed) {
            std::cout << route << ": he left the wall, and another camera shows him\n";
        }
        if (!into && isFollowed) {
            worstTurn = std::max(worstTurn, std::abs(seen - heading));
        }
        std::cout << route << ": dragged " << drag.across << " of the width in " << drag.seconds
                  << " s, the heading turned " << heading << ", the drawn view " << seen << "\n";
    }

    static float ScreenWidth() { return Engine::Get<Screen>().Size().x; }

    std::optional<DrawnSight> drawn;
    int longestUnseen = 0;
    std::string worstRoute;
    float worstTurn = 0.0f;
};

TEST_P(LongDragAtAWallTest, ALongDragAtAWallKeepsTheHeroWholeInThePicture) {
    for (const char* hero : Heroes) {
        Play(hero);
    }
    std::cout << "longest run of pictures without him: " << longestUnseen
              << " (every second frame), " << worstRoute << "; the drawn view ended at worst "
              << worstTurn << " degrees off the heading\n";
    EXPECT_LE(longestUnseen, 1) << worstRoute;
    EXPECT_LT(worstTurn, 10.0f);
}

/// A long stroke of the mouse that ends with the view looking straight out from the wall at his
/// back leaves the lens no room on its orbit, pressed up the wall over him. Once the hand is off
/// and he stands, the view eases round to where the lens has room again: within a second and a
/// half he is seen whole and at a fair size, not from over his head, and it stays that way.
class AfterADragIntoTheWallTest : public WholeGameTest {};

TEST_F(AfterADragIntoTheWallTest, TheViewEasesOutOfTheWallOnceTheHandRests) {
    ASSERT_NO_FATAL_FAILURE(
        LaunchIntoFight(DriveOptions{.hero = "Vornik", .level = Plazas[0].level}));
    RunFor(1.0f);
    JumpOffThePerch();
    UnitUtils::MadeInvulnerable(*Hero());
    const ICameraManager& cameras = game_view::Resolve<ICameraManager>();
    IThirdPersonCamera& camera = *cameras.GetCamera(CameraType::Game);
    // Drawn small, the picture lays the interface out afresh at its own size.
    DrawnSight drawn;
    const CanvasSystem& canvas = Engine::Get<CanvasSystem>();
    const Handle<SceneObject> padWidget = canvas.FindWidget("CameraPad");
    const Rect pad = RectTransform::WorldRectOf(*padWidget);
    Vec2 start{pad.x + 4.0f, pad.Center().y};
    while (canvas.HitTest(start) != padWidget && pad.Contains(start)) {
        start.x += 4.0f;
    }
    ASSERT_EQ(canvas.HitTest(start), padWidget);
    const float width = Engine::Get<Screen>().Size().x;
    const auto figure = [] { return Hero()->Transform().GetAllInChildren<Renderer>(); };
    const auto pitch = [] { return PitchBelowHorizon(Camera::Main()->Object().Forward()); };
    int strokes = 0;
    float steepest = 0.0f;
    int index = 0;
    for (const WallSpot& spot : WallsRound(game_view::MissionPosition())) {
        const std::string route = "wall_" + std::to_string(index++);
        const auto place = [&] {
            if (Distance(Hero()->Position(), spot.feet) > 0.3f && Hero()->State().IsOnGround()) {
                Hero()->Transform().SetPositionAndRotation(spot.feet, LookRotation(spot.out));
                Hero()->Body().SetVelocity({});
            }
        };
        const Subscription placing = Engine::Current().OnPhase(FramePhase::EndOfFrame, place);
        Hero()->Transform().SetPositionAndRotation(spot.feet, LookRotation(spot.out));
        // Looking back at the wall over his shoulder, and swept round with one stroke of the mouse
        // until the view looks straight out from it.
        const float out = SignedAngle(axis::Forward, spot.out, axis::Up);
        camera.SetAxisRotations({out - 160.0f, 0.5f});
        RunFor(1.5f);
        if (cameras.PlayerCamera().Get() != &camera) {
            continue;
        }
        const float from = camera.AxisRotations().x;
        Fingers hand(*this);
        Vec2 at = start;
        hand.Down(at, MousePointerId);
        for (int frame = 0; frame < 60 && DeltaAngle(from, camera.AxisRotations().x) < 160.0f;
             ++frame) {
            at.x += width * 0.5f / 60.0f;
            hand.Move(at, MousePointerId);
        }
        hand.Up(at, MousePointerId);
        Step();
        // Where the stroke left the lens room after all, there is nothing to ease out of.
        RunFor(0.2f);
        const float pressed = pitch();
        if (pressed < 45.0f) {
            continue;
        }
        ++strokes;
        steepest = std::max(steepest, pressed);
        RunFor(1.3f);
        // From a second and a half after the hand let go, and on for another two.
        for (int sample = 0; sample < 8; ++sample) {
            const float after = 1.5f + 0.25f * float(sample);
            EXPECT_LT(pitch(), 45.0f) << route << " at " << after << " s";
            EXPECT_EQ(drawn.Judge(route, figure()), DrawnSight::Fault::None)
                << route << " at " << after << " s";
            RunFor(0.25f);
        }
    }
    std::cout << strokes << " strokes left the view looking down on him, at worst " << steepest
              << " degrees\n";
    EXPECT_GE(strokes, 3);
    drawn.Expect(1.0f);
}

/// Revived where he fell, with his back to a wall and the view left looking out from it, the hero
/// is seen again from the lens's own orbit, not from over his head until he moves away.
class ReviveAtAWallTest : public WholeGameTest {};

TEST_F(ReviveAtAWallTest, TheViewAfterARevivalFollowsHimFromWhereTheLensHasRoom) {
    ASSERT_NO_FATAL_FAILURE(
        LaunchIntoFight(DriveOptions{.hero = "Vornik", .level = Plazas[0].level}));
    RunFor(1.0f);
    JumpOffThePerch();
    const std::vector<WallSpot> spots = WallsRound(game_view::MissionPosition());
    ASSERT_FALSE(spots.empty());
    const WallSpot& spot = spots.front();
    IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().GetCamera(CameraType::Game);
    const auto standThere = [&] {
        Hero()->Transform().SetPositionAndRotation(spot.feet, LookRotation(spot.out));
        Hero()->Body().SetVelocity({});
        camera.SetAxisRotations({SignedAngle(axis::Forward, spot.out, axis::Up), 0.5f});
    };
    const Vec3 subject = spot.feet + axis::Up * 1.4f;
    // How far the lens stands from him, and how steeply the view looks down.
    const auto view = [&] {
        const SceneObject& lens = Camera::Main()->Object();
        return std::pair{Distance(lens.Position(), subject), PitchBelowHorizon(lens.Forward())};
    };
    standThere();
    RunFor(1.0f);
    const auto [nearBefore, steepBefore] = view();
    std::cout << "before: the lens " << nearBefore << " m from him, looking down " << steepBefore
              << " degrees\n";

    KillHero();
    RunFor(4.0f);
    standThere();
    Tap("Revive");
    AwaitState("GameLoopState");
    RunFor(0.5f);
    const auto [near, steep] = view();
    std::cout << "after the revival: the lens " << near << " m from him, looking down " << steep
              << " degrees\n";
    EXPECT_GT(near, 3.4f);
    EXPECT_LT(steep, 35.0f);
    DrawnSight drawn;
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(drawn.Judge("revived", Hero()->Transform().GetAllInChildren<Renderer>()),
                  DrawnSight::Fault::None);
        RunFor(0.25f);
    }
}

INSTANTIATE_TEST_SUITE_P(Plazas, LongDragAtAWallTest, testing::ValuesIn(Plazas),
                         [](const testing::TestParamInfo<Plaza>& info) {
                             return std::string(info.param.missionPoint);
                         });

INSTANTIATE_TEST_SUITE_P(Plazas, DragBesideWallsTest, testing::ValuesIn(Plazas),
                         [](const testing::TestParamInfo<Plaza>& info) {
                             return std::string(info.param.missionPoint);
                         });

INSTANTIATE_TEST_SUITE_P(Plazas, BackToTheWallTest, testing::ValuesIn(Plazas),
                         [](const testing::TestParamInfo<Plaza>& info) {
                             return std::string(info.param.missionPoint);
                         });

} // namespace
} // namespace korvath
