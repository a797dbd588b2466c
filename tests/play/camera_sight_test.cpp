#include "drive/bot/climber.h"
#include "drive/drive_options.h"
#include "drive/save_preparation.h"
#include "engine/camera/camera_stages.h"
#include "engine/canvas/canvas_element.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/scene/world.h"
#include "metagame/services/character_service.h"
#include "play/camera_drawn_sight.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/web_strands/math_web.h"
#include "presentation/web_strands/web_cone_effect.h"
#include "support/game/frame_strip.h"
#include "ui/views/system/fade_popup.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"
#include "units/unit.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

using game_view::Hero;

/// What the player sees of the hero, frame by frame.
struct Sight {
    int frames = 0;
    int chestHidden = 0;
    int behindAPost = 0;
    int lensInside = 0;
    int lensInHero = 0;
    float nearest = 1.0e9f;

    void Look() {
        const Handle<IUnit> hero = Hero();
        if (!hero || !hero->IsActive()) {
            return;
        }
        // The city's solid colliders, crates among them; no trigger, and nobody's body.
        const QueryFilter solid(LayerMask::Of({"Environment", "stage", "DestroyableObject"}),
                                Triggers::Ignore);
        const Vec3 lens = Camera::Main()->Object().Position();
        const Vec3 chest = hero->Animator().GetBone(HumanoidBone::Chest)->Position();
        ++frames;
        // What is as thin as a post the camera passes, and the picture fades out of its way.
        const float reach = Distance(lens, chest);
        bool hidden = false;
        bool thin = false;
        for (const RaycastHit& hit :
             Physics::RaycastAll({lens, (chest - lens) / reach}, reach, solid)) {
            const Vec3 size = hit.collider->WorldBounds().max - hit.collider->WorldBounds().min;
            (size.x <= 1.0f && size.z <= 1.0f ? thin : hidden) = true;
        }
        chestHidden += hidden ? 1 : 0;
        behindAPost += thin && !hidden ? 1 : 0;
        lensInside += Physics::OverlapSphere(lens, 0.05f, solid).empty() ? 0 : 1;
        const float distance = Distance(lens, chest);
        lensInHero += distance < hero->Body().Radius() + 0.2f ? 1 : 0;
        nearest = std::min(nearest, distance);
    }
};

void PrintTo(const Sight& sight, std::ostream* out) {
    *out << sight.frames << " frames, chest hidden in " << sight.chestHidden
         << " (behind a post in " << sight.behindAPost << ")"
         << ", lens inside a collider in " << sight.lensInside << ", in the hero in "
         << sight.lensInHero << ", nearest " << sight.nearest;
}

class CameraSightTest : public WholeGameTest {
protected:
    /// Every frame of a fight is looked at, from the first one of each level on, whatever steps
    /// the frames: the start of a level is over before anything else gets a turn.
    void LaunchWatching(std::string hero = {}, bool drawing = false) {
        Launch();
        if (drawing) {
            drawn.emplace();
        }
        if (!hero.empty()) {
            ASSERT_TRUE(RunUntil([] { return game_view::StateName() == "PreloadedState"; }, 30.0f));
            PrepareSave(DriveOptions{.hero = std::move(hero)});
        }
        _watching = Engine::Current().OnPhase(FramePhase::EndOfFrame, [this] {
            if (game_view::IsFighting()) {
                sight.Look();
                if (drawn && Hero()) {
                    drawn->Look(route, Hero()->Transform().GetAllInChildren<Renderer>());
                }
            }
        });
        ReachBattle();
    }

    void Watch(float seconds) { RunFor(seconds); }

    void ExpectClearView(std::string_view when) {
        SCOPED_TRACE(when);
        std::cout << when << ": " << testing::PrintToString(sight) << "\n";
        EXPECT_GT(sight.frames, 30);
        EXPECT_LE(sight.chestHidden, sight.frames / 100) << testing::PrintToString(sight);
        EXPECT_EQ(sight.lensInside, 0) << testing::PrintToString(sight);
        EXPECT_EQ(sight.lensInHero, 0) << testing::PrintToString(sight);
        sight = {};
    }

    /// Turns the camera's heading towards `direction` by at most `most` degrees, as a drag does.
    static void TurnCamera(Vec3 direction, float most = 3.0f) {
        IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
        const Vec2 axes = camera.AxisRotations();
        const float wanted = SignedAngle(axis::Forward, Horizontal(direction), axis::Up);
        camera.SetAxisRotations({axes.x + Clamp(DeltaAngle(axes.x, wanted), -most, most), axes.y});
    }

    /// The wall of the plaza nearest its middle, seen from there.
    static std::optional<RaycastHit> PlazaWall() {
        const Vec3 middle = game_view::MissionPosition();
        std::optional<RaycastHit> wall;
        for (float angle = 0.0f; angle < 360.0f; angle += 22.5f) {
            const Ray ray{middle + axis::Up, Euler(0.0f, angle, 0.0f) * axis::Forward};
            if (const auto hit = Physics::Raycast(ray, 60.0f, LayerMask::Of({"Environment"}));
                hit && std::abs(hit->normal.y) < 0.1f &&
                (!wall || hit->distance < wall->distance)) {
                wall = hit;
            }
        }
        return wall;
    }

public:
    struct Corner {
        Vec3 feet;
        Vec3 out; ///< Out of the corner, level.
    };

protected:
    Sight sight;
    /// What the player sees of him in the picture, where a test draws it.
    std::optional<DrawnSight> drawn;
    std::string route = "fight";

private:
    Subscription _watching;
};

TEST_F(CameraSightTest, TheLensStaysOutOfTheHeroAtEveryLevelsStartTheFirstSwingAndARetry) {
    route = "level_start";
    LaunchWatching({}, true);
    Watch(1.0f);
    ExpectClearView("the first level's start");

    Engine::Get<Input>().SendKey(Key::Space, true);
    Watch(2.5f);
    Engine::Get<Input>().SendKey(Key::Space, false);
    Watch(2.0f);
    ExpectClearView("the first swing");

    for (const char* level :
         {"the second level's start", "the third level's start", "the fourth level's start"}) {
        KillAllEnemies();
        sight = {};
        ReachBattle();
        Watch(1.5f);
        ExpectClearView(level);
    }

    KillHero();
    sight = {};
    Tap("Retry");
    ReachBattle();
    Watch(1.5f);
    ExpectClearView("a retry");
    drawn->Expect(0.97f);
}

TEST_F(CameraSightTest, ARestartFadesInOnTheHeroOnHisPerch) {
    LaunchWatching({}, true);
    JumpOffThePerch();
    // Away from the perch, as a player is when he gives up on a fight.
    Hero()->Transform().SetPosition(game_view::MissionPosition() + axis::Right * 6.0f);
    RunFor(1.0f);
    int judged = 0;
    int unseen = 0;
    const Subscription watching = Engine::Current().OnPhase(FramePhase::EndOfFrame, [&] {
        for (const Handle<FadePopupView>& fade : World::Current().FindAll<FadePopupView>()) {
            // Under a darker cover the drawn measure cannot tell him from what is behind him.
            if (Hero() && fade->Object().IsActiveInHierarchy() &&
                fade->Object().Get<CanvasGroup>()->alpha <= 0.5f) {
                ++judged;
                unseen +=
                    drawn->Judge("restart", Hero()->Transform().GetAllInChildren<Renderer>()) ==
                            DrawnSight::Fault::None
                        ? 0
                        : 1;
            }
        }
    });
    for (const char* widget : {"Pause", "Settings", "Restart"}) {
        Tap(widget);
    }
    RunFor(4.0f);
    std::cout << "the fade uncovered " << judged << " frames, the hero not seen in " << unseen
              << "\n";
    EXPECT_GT(judged, 5);
    EXPECT_EQ(unseen, 0);
}

/// Each of the heroes who climb.
class ClimberSightTest : public CameraSightTest, public testing::WithParamInterface<const char*> {};

TEST_P(ClimberSightTest, AClimberWhoPushesUpAWallAndRunsAboutTheRoofStaysInSight) {
    LaunchWatching(GetParam());
    JumpOffThePerch();
    ASSERT_EQ(game_view::Resolve<ICharacterService>().GetSelected().value().Id(),
              CharacterId(GetParam()));
    const std::optional<RaycastHit> wall = Climber::FindWall(*Hero());
    ASSERT_TRUE(wall);
    const Vec3 foot{wall->point.x, Hero()->Position().y, wall->point.z};
    const std::optional<RaycastHit> top =
        Physics::Raycast({wall->point - wall->normal * 0.3f + axis::Up * 60.0f, axis::Down}, 60.0f,
                         LayerMask::Of({"Environment"}));
    ASSERT_TRUE(top);
    Hero()->Transform().SetPositionAndRotation(foot + wall->normal * 1.5f,
                                               LookRotation(-wall->normal));
    sight = {};
    drawn.emplace();
    route = std::string("climb_") + GetParam();
    // Squarely into the wall, whatever it takes for the hero to take hold of it, until he is on
    // the roof.
    const bool isOnRoof = RunUntil(
        [&] {
            TurnCamera(-wall->normal);
            Push(-wall->normal);
            return std::abs(Hero()->Position().y - top->point.y) < 0.3f &&
                   Hero()->State().IsOnGround();
        },
        40.0f);
    Push({});
    ASSERT_TRUE(isOnRoof) << Hero()->GetInfo();
    ExpectClearView("up the wall");

    // Then about the roof, from one point of its rim to another, 0.8 m in from the edge, the
    // camera dragged round to look where he runs.
    const Bounds roof = top->collider->WorldBounds();
    route = std::string("roof_") + GetParam();
    Random random(5);
    for (int leg = 0; leg < 10; ++leg) {
        const Vec3 rim{random.Range(roof.min.x + 0.8f, roof.max.x - 0.8f), 0.0f,
                       random.Range(roof.min.z + 0.8f, roof.max.z - 0.8f)};
        const bool alongX = leg % 2 == 0;
        const Vec3 goal =
            alongX ? Vec3(rim.x, 0.0f,
                          random.Range(0.0f, 1.0f) < 0.5f ? roof.min.z + 0.8f : roof.max.z - 0.8f)
                   : Vec3(random.Range(0.0f, 1.0f) < 0.5f ? roof.min.x + 0.8f : roof.max.x - 0.8f,
                          0.0f, rim.z);
        for (int step = 0; step < 120; ++step) {
            const Vec3 way = goal - Horizontal(Hero()->Position());
            if (Length(way) < 0.4f) {
                break;
            }
            TurnCamera(way, 2.5f);
            Push(way);
            Step();
        }
    }
    // A push at what stands on the roof, such as a mansard, may have taken him up onto it.
    EXPECT_GT(Hero()->Position().y, top->point.y - 0.5f) << "still on the roof";
    Push({});
    ExpectClearView("about the roof");
    drawn->Expect(0.97f);
}

INSTANTIATE_TEST_SUITE_P(Climbers, ClimberSightTest, testing::Values("Vornik", "Zeffa"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

TEST_F(CameraSightTest, InAFightWithHisBackToAWallTheViewStillShowsThePlazaAhead) {
    LaunchWatching();
    JumpOffThePerch();
    drawn.emplace();
    route = "wall_fight";
    // The plaza's wall nearest its middle, and the shop front with awnings beside the perch.
    const std::optional<RaycastHit> walls[] = {PlazaWall(), Climber::FindWall(*Hero())};
    FrameStrip strip("camera_fight_against_a_wall");
    for (const std::optional<RaycastHit>& wall : walls) {
        ASSERT_TRUE(wall);
        const Vec3 out = Normalized(Horizontal(wall->normal));
        const Vec3 feet =
            Vec3(wall->point.x, game_view::MissionPosition().y, wall->point.z) + out * 1.3f;
        Hero()->Transform().SetPositionAndRotation(feet, LookRotation(out));
        RunFor(0.1f);
        sight = {};
        float steepest = -90.0f;
        int framesLookingOut = 0;
        Input& input = Engine::Get<Input>();
        for (int step = 0; step < 60 * 10; ++step) {
            // Back to the wall, facing the plaza, as the enemies come. His blows carry him out
            // into the plaza, and a player who wants to fight there steps back.
            TurnCamera(out);
            if (step % 30 == 0 && Dot(Hero()->Position() - feet, out) > 0.8f &&
                Hero()->State().IsOnGround()) {
                Hero()->Transform().SetPosition(feet);
            }
            input.SendKey(Key::J, step % 20 < 3);
            Step();
            const Vec3 view = Camera::Main()->Object().Forward();
            const bool looksOut = Dot(Horizontal(view), out) > 0.9f * Length(Horizontal(view));
            if (looksOut && Dot(Hero()->Position() - wall->point, out) < 2.5f) {
                steepest = std::max(steepest, PitchBelowHorizon(view));
                ++framesLookingOut;
            }
            if (step % 100 == 0) {
                strip.Take();
            }
        }
        input.SendKey(Key::J, false);
        std::cout << framesLookingOut << " frames out over the plaza from the wall, " << steepest
                  << " degrees down at most\n";
        ExpectClearView("a fight against a wall");
        EXPECT_GT(framesLookingOut, 200);
        // The wall leaves the lens no room behind him at its distance: it goes up the wall and
        // looks down on him and the ground round him, never straight down.
        EXPECT_LE(steepest, 72.0f);
    }
    drawn->Expect(0.97f);
}

/// The inner corner between the first plaza's clock tower and the front it stands against: the
/// tallest block near the plaza's middle, and the wall that meets one of its faces.
std::optional<CameraSightTest::Corner> TowerCorner() {
    const Vec3 middle = game_view::MissionPosition();
    const QueryFilter walls(LayerMask::Of({"Environment"}), Triggers::Ignore);
    Handle<Collider> tower;
    for (const Handle<Collider>& each : World::Current().FindAll<Collider>()) {
        const Bounds bounds = each->WorldBounds();
        const Vec3 size = bounds.Size();
        if (size.y > 18.0f && size.x < 8.0f && size.z < 8.0f &&
            Length(Horizontal(bounds.Center() - middle)) < 30.0f &&
            (!tower || size.y > tower->WorldBounds().Size().y)) {
            tower = each;
        }
    }
    if (!tower) {
        return std::nullopt;
    }
    const Bounds bounds = tower->WorldBounds();
    for (const Vec3& normal : {axis::Right, -axis::Right, axis::Forward, -axis::Forward}) {
        const Vec3 face = Vec3(bounds.Center().x, middle.y + 1.0f, bounds.Center().z) +
                          normal * (Dot(bounds.Size(), glm::abs(normal)) * 0.5f + 1.0f);
        for (const Vec3& along : {Cross(axis::Up, normal), -Cross(axis::Up, normal)}) {
            const auto front = Physics::Raycast({face, along}, 8.0f, walls);
            if (front && Dot(front->normal, -along) > 0.95f) {
                const Vec3 feet = front->point - along * 1.0f;
                return CameraSightTest::Corner{{feet.x, middle.y, feet.z},
                                               Normalized(normal - along)};
            }
        }
    }
    return std::nullopt;
}

TEST_F(CameraSightTest, InTheCornerByTheClockTowerTheFightIsNotSeenFromAbove) {
    LaunchWatching();
    JumpOffThePerch();
    const std::optional<Corner> corner = TowerCorner();
    ASSERT_TRUE(corner);
    Hero()->Transform().SetPositionAndRotation(corner->feet, LookRotation(corner->out));
    RunFor(0.1f);
    sight = {};
    drawn.emplace();
    route = "tower_corner";
    Input& input = Engine::Get<Input>();
    float steepest = -90.0f;
    int fromAbove = 0;
    int longestFromAbove = 0;
    // Looking out of the corner as the enemies come, for six seconds; then the view swept round
    // him into both walls and back.
    for (int step = 0; step < 60 * 9; ++step) {
        if (step < 60 * 6) {
            TurnCamera(corner->out, 3.0f);
        } else {
            TurnCamera(Euler(0.0f, step < 60 * 7.5 ? 100.0f : -100.0f, 0.0f) * corner->out, 4.0f);
        }
        if (step % 30 == 0 && Distance(Hero()->Position(), corner->feet) > 0.8f &&
            Hero()->State().IsOnGround()) {
            Hero()->Transform().SetPosition(corner->feet);
        }
        input.SendKey(Key::J, step % 20 < 3);
        Step();
        const float pitch = PitchBelowHorizon(Camera::Main()->Object().Forward());
        steepest = std::max(steepest, pitch);
        fromAbove = pitch > 65.0f ? fromAbove + 1 : 0;
        longestFromAbove = std::max(longestFromAbove, fromAbove);
    }
    input.SendKey(Key::J, false);
    std::cout << "in the tower's corner the view looked " << steepest
              << " degrees down at most, more than 65 for " << longestFromAbove
              << " frames on end\n";
    ExpectClearView("the tower's corner");
    drawn->Expect(0.97f);
    // The corner leaves the lens no room behind him, so it looks down on him from up the walls;
    // not straight down, and not for long so steeply that the plaza's fight drops out of the top
    // of the picture.
    EXPECT_LE(steepest, 72.0f);
    EXPECT_LT(longestFromAbove, 30);
}

TEST_F(CameraSightTest, RandomStickJumpsAndSwingsThatLeaveTheStreetsKeepTheHeroInSight) {
    LaunchWatching();
    JumpOffThePerch();
    sight = {};
    Random random(3);
    Input& input = Engine::Get<Input>();
    Vec3 way = axis::Forward;
    bool jumping = false;
    for (int step = 0; step < 60 * 40; ++step) {
        if (step % 50 == 0) {
            way = Euler(0.0f, random.Range(-180.0f, 180.0f), 0.0f) * axis::Forward;
            jumping = random.Range(0.0f, 1.0f) < 0.35f;
        }
        TurnCamera(way, 2.0f);
        Push(way);
        input.SendKey(Key::Space, jumping && step % 50 < 35);
        Step();
    }
    Push({});
    input.SendKey(Key::Space, false);
    ExpectClearView("random stick");
}

TEST_F(CameraSightTest, EveryStrandOfASwingRunsFromTheHerosHandToSomethingSolid) {
    LaunchToBattle();
    const Subscription seen = Engine::Current().Watch();
    const auto& spawner = dynamic_cast<const MathWebSpawner&>(game_view::Resolve<IWebSpawner>());
    IUnitAnimator& animator = Hero()->Animator();
    const std::array hands{animator.GetBone(HumanoidBone::LeftHand),
                           animator.GetBone(HumanoidBone::RightHand)};
    const QueryFilter anything(QueryFilter().layers, Triggers::Ignore);
    int strandFrames = 0;
    // From the perch and along the street, swing after swing, with a pause between.
    Engine::Get<Input>().SendKey(Key::W, true);
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Engine::Get<Input>().SendKey(Key::Space, frame % 100 < 70);
        Step();
        for (const Handle<MathWeb>& web : spawner.Webs()) {
            const std::vector<Vec3>& points = web->Line->points;
            if (points.size() < 2) {
                continue;
            }
            ++strandFrames;
            const float fromHand = std::min(Distance(points.front(), hands[0]->Position()),
                                            Distance(points.front(), hands[1]->Position()));
            ASSERT_LT(fromHand, 0.3f) << frame;
            if (web->State() != WebState::Spawn) {
                const Vec3 tip = points.back();
                const float reach = web->WebCone->Height() + 0.5f;
                ASSERT_FALSE(Physics::OverlapSphere(tip, reach, anything).empty())
                    << "A strand ends in the air at " << testing::PrintToString(tip) << " in frame "
                    << frame;
            }
        }
    }
    Engine::Get<Input>().SendKey(Key::W, false);
    EXPECT_GT(strandFrames, 120);
}

} // namespace
} // namespace korvath
