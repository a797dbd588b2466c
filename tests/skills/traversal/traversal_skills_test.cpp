#include "engine/content/content_library.h"
#include "engine/physics/character_controller.h"
#include "movement/contracts/skill_arguments.h"
#include "presentation/animator/unit_ik.h"
#include "presentation/cameras/camera_manager.h"
#include "skills/contracts/player_spawn_points.h"
#include "support/game/traversal_test.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/damage_object.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/skill_models.h"
#include "units/contracts/unit_animator.h"

#include <tuple>

namespace korvath {
namespace {

class TraversalSkillsTest : public TraversalTest {
protected:
    TraversalSkillsTest() { SpawnHero(); }

    void AddPerch() {
        AddBlock({0, 5, 24.7f}, {10, 10, 10});
        AddZipPoint(perch, *hero);
        Step(2);
    }
    void RunToEnd(IActiveSkill& skill) {
        ASSERT_TRUE(RunUntil([&] { return !skill.IsUsed(); }));
    }

    const Vec3 perch{0, 10, 20};
};

TEST_F(TraversalSkillsTest, HeldZipThrowsTheHeroPastThePointAndTheNextTapPerchesHim) {
    AddPerch();
    const Handle<IThirdPersonCamera> camera = Resolve<ICameraManager>().PlayerCamera();
    const float view = camera->FOV();
    Hold("WebZip");
    ASSERT_TRUE(RunUntil([&] { return hero->Position().z > perch.z + 12.0f; }));
    EXPECT_GT(hero->Position().y, perch.y + 2.0f);
    Release("WebZip");
    RunFor(3.0f);

    Place({});
    RunFor(1.5f);
    Tap("WebZip");
    ASSERT_TRUE(RunUntilState("SittingOnPillar"));
    EXPECT_THAT(hero->Position(), IsNear(perch));
    EXPECT_THAT(hero->Transform().Up(), IsNear(axis::Up));
    EXPECT_FLOAT_EQ(camera->FOV(), view);
    ExpectAtRest(*hero);
}

TEST_F(TraversalSkillsTest, ZipFromAFallClearsTheParapetWithoutAJolt) {
    AddPerch();
    Place({0, 4, 0});
    Step(5);
    Tap("WebZip");
    for (int frame = 0; State() != "SittingOnPillar"; ++frame) {
        ASSERT_LT(frame, 180);
        const Vec3 before = hero->Position();
        Step();
        ASSERT_LT(Distance(before, hero->Position()), 0.7f);
        ASSERT_TRUE(hero->Transform().GetLayer().Name() == "OutOfStage" ||
                    hero->Has(attr::OnPillar));
    }
}

// Both wait on numbers that the content could leave at nothing.
TEST_F(TraversalSkillsTest, AZipThatNeverGathersSpeedStillArrives) {
    AddAsset("web_zip_stalled", R"({"$like": "web_zip", "zipVariants": {
        "LongGround": {"$like": "web_zip_from_ground", "accelerationPattern": [[0, 0], [1, 0]]}}})");
    IActiveSkill& zip = Learn(*hero, "web_zip_stalled");
    AddPerch();
    ASSERT_TRUE(zip.IsAvailable(zip.Family()));
    zip.Use();
    RunToEnd(zip);
    EXPECT_EQ(zip.Status(), SkillStatus::Success);
    EXPECT_THAT(hero->Position(), IsNear(perch));
}

TEST_F(TraversalSkillsTest, AWallJumpWithNoClipForItsAngleStillEnds) {
    AddAsset(
        "wall_run_jump_bare",
        R"({"$like": "wall_run_jump", "jumpConfigurations": [], "backflipConfigurations": []})");
    IActiveSkill& jump = Learn(*hero, "wall_run_jump_bare");
    jump.Use(SkillArguments{Vec3(1, 1, 0), false});
    ASSERT_TRUE(RunUntil([&] { return !jump.IsUsed(); }, 1.0f));
    EXPECT_EQ(jump.Status(), SkillStatus::Success);
    RunFor(2.0f);
    ExpectAtRest(*hero);
}

TEST_F(TraversalSkillsTest, EvadesFollowTheStickAndLeaveOtherProtectionAlone) {
    hero->Attributes().Apply(attr::Invulnerable);
    for (const Vec2& push : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, -1), Vec2(0, 0)}) {
        Place({});
        Look(0.0f);
        stick = push;
        Tap("Evade");
        stick = {};
        EXPECT_TRUE(hero->Has(attr::Evading));
        RunFor(1.0f);
        const Vec3 expected = IsZero(push) ? axis::Forward : Vec3(push.x, 0, push.y);
        EXPECT_THAT(hero->Position(), IsNear(expected * 4.0f, 1.0f));
        EXPECT_FALSE(hero->Has(attr::Evading));
    }
    EXPECT_EQ(hero->Attributes().Power(attr::Invulnerable), 1);
}

TEST_F(TraversalSkillsTest, EvadeAtAnEnemyVaultsOverHim) {
    const Handle<IUnit> enemy = SpawnEnemy({0, 0, 1.8f});
    Tap("Evade");
    RunFor(2.0f);
    EXPECT_GT(hero->Position().z, enemy->Position().z + 1.0f);
    ExpectAtRest(*hero);
    ExpectAtRest(*enemy);
}

// Two storeys: room for a hand over hand before the edge, which he sees a body's length ahead.
TEST_F(TraversalSkillsTest, HeroPushingAtAWallClimbsItAndStandsOnItsTop) {
    AddBlock({0, 3.25f, 5.6f}, {10, 6.5f, 10});
    stick = {0, 1};
    ASSERT_TRUE(RunUntilState("Climbing"));
    EXPECT_THAT(hero->Transform().Up(), IsNear(axis::Back));
    EXPECT_FALSE(hero->Body().Gravity());
    const ICameraManager& cameras = Resolve<ICameraManager>();
    EXPECT_EQ(cameras.PlayerCamera(), cameras.GetCamera(CameraType::GameClimb));

    // Hand over hand: each hand in turn is set on the wall, where it stays as the body climbs on.
    std::set<IkGoal> setOnTheWall;
    ASSERT_TRUE(RunUntil(
        [&] {
            IUnitIK& ik = hero->Animator().IK();
            for (const IkGoal hand : {IkGoal::LeftHand, IkGoal::RightHand}) {
                const IKPositionConstraint& grip = ik.GetPosition(hand);
                if (ik.Enable() && grip.Weight() > 0.3f) {
                    EXPECT_NEAR(grip.Position().z, 0.6f, 0.1f);
                    setOnTheWall.insert(hand);
                }
            }
            return State() != "Climbing";
        },
        8.0f));
    EXPECT_EQ(setOnTheWall.size(), 2u);
    ASSERT_TRUE(RunUntilState("ClimbTransitions", 8.0f));
    ASSERT_TRUE(RunUntilState("Grounded"));
    stick = {};
    RunFor(1.0f);
    EXPECT_NEAR(hero->Position().y, 6.5f, 0.05f);
    EXPECT_GT(hero->Position().z, 0.6f);
    EXPECT_THAT(hero->Transform().Up(), IsNear(axis::Up, 0.01f));
    EXPECT_FALSE(hero->Has(attr::Climbing));
    ExpectAtRest(*hero);
}

// The wall's face is at z = 0.6 and looks back along -z; the stick is at `angle` degrees off
// straight at it, to the right.
struct WallPush {
    const char* name;
    float angle;
    Vec3 start;
    /// How fast he flies along the wall as he comes to it.
    float passing;
    enum Outcome { Climbs, RunsUpIt, Neither, AnythingButAClimb } outcome;
};

class WallPushTest : public TraversalSkillsTest, public testing::WithParamInterface<WallPush> {};

TEST_P(WallPushTest, OnlyAPushSquarelyIntoTheWallTakesHoldOfIt) {
    const WallPush& push = GetParam();
    AddBlock({0, 10, 5.6f}, {80, 20, 10});
    if (push.passing > 0.0f) {
        // Set going before his fall begins, which keeps the pace that it finds.
        hero->Transform().SetPositionAndRotation(push.start, LookRotation(axis::Right));
        hero->Body().SetVelocity({push.passing, 0, 0});
    } else {
        Place(push.start);
    }
    stick = {std::sin(push.angle * DegreesToRadians), std::cos(push.angle * DegreesToRadians)};
    bool climbed = false;
    bool ranUp = false;
    (void)RunUntil(
        [&] {
            const IUnitState& state = hero->State();
            climbed = climbed || state.PrepareForClimbing() || state.IsClimbing();
            ranUp = ranUp || state.PrepareForWallRunning() || state.IsWallRunning();
            return false;
        },
        2.0f);
    if (push.outcome != WallPush::AnythingButAClimb) {
        EXPECT_EQ(climbed, push.outcome == WallPush::Climbs);
        EXPECT_EQ(ranUp, push.outcome == WallPush::RunsUpIt);
    }
    EXPECT_FALSE(climbed && push.outcome != WallPush::Climbs);
}

INSTANTIATE_TEST_SUITE_P(
    TraversalSkillsTest, WallPushTest,
    testing::Values(WallPush{"HeadOn", 0, {0, 0, -1}, 0, WallPush::Climbs},
                    WallPush{"TwentyDegreesOff", 20, {-1, 0, -2}, 0, WallPush::Climbs},
                    WallPush{"AtFortyFive", 45, {-5, 0, -3.5f}, 0, WallPush::AnythingButAClimb},
                    WallPush{"AGlance", 40, {-5, 0, -3.5f}, 0, WallPush::RunsUpIt},
                    WallPush{"AlongIt", 90, {-20, 0, 0.15f}, 0, WallPush::Neither},
                    WallPush{"FlyingPastIt", 0, {-20, 2, -0.5f}, 9, WallPush::AnythingButAClimb}),
    [](const testing::TestParamInfo<WallPush>& info) { return std::string(info.param.name); });

// A push at the wall he stands at takes hold of it after a moment; a tap is only a tap.
TEST_F(TraversalSkillsTest, AClimberTakesHoldOfAWallOnlyOnceHeHasPushedAtItForAMoment) {
    AddBlock({0, 10, 5.6f}, {10, 20, 10});
    Place({0, 0, 0.1f});
    stick = {0, 1};
    RunFor(0.1f);
    stick = {};
    RunFor(1.0f);
    EXPECT_FALSE(hero->State().PrepareForClimbing() || hero->State().IsClimbing()) << State();

    Place({0, 0, 0.1f});
    stick = {0, 1};
    float pushed = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            pushed += FrameSeconds;
            return hero->State().PrepareForClimbing() || hero->State().IsClimbing();
        },
        1.0f));
    EXPECT_GE(pushed, 0.15f);
    EXPECT_LE(pushed, 0.3f);
}

// The camera looks along the wall, as round a corner: up on the stick is still up the wall, and
// right is the climber's right.
TEST_F(TraversalSkillsTest, UpOnTheStickIsUpTheWallWhereverTheCameraLooks) {
    AddBlock({0, 15, 5.6f}, {30, 30, 10});
    stick = {0, 1};
    ASSERT_TRUE(RunUntilState("Climbing"));
    IThirdPersonCamera& camera = *Resolve<ICameraManager>().PlayerCamera();
    for (const auto& [way, climbed] :
         {std::pair{Vec2(0, 1), axis::Up}, std::pair{Vec2(1, 0), axis::Right}}) {
        SCOPED_TRACE(testing::Message() << way.x << ", " << way.y);
        stick = way;
        RunFor(0.3f);
        const Vec3 from = hero->Position();
        (void)RunUntil(
            [&] {
                camera.SetAxisRotations({90.0f, camera.AxisRotations().y});
                return false;
            },
            1.0f);
        ASSERT_EQ(State(), "Climbing");
        const Vec3 moved = hero->Position() - from;
        EXPECT_GT(Dot(moved, climbed), 1.5f);
        EXPECT_LT(Length(moved - climbed * Dot(moved, climbed)), 0.3f);
    }
}

// Four storeys of 3.25 m, from the first push at its foot to standing on its roof.
TEST_F(TraversalSkillsTest, AClimberIsUpAFourStoreyFrontInAFewSeconds) {
    AddBlock({0, 6.5f, 5.6f}, {10, 13, 10});
    Place({0, 0, 0});
    stick = {0, 1};
    float took = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            took += FrameSeconds;
            return State() == "Grounded" && hero->Position().y > 12.9f;
        },
        10.0f));
    EXPECT_GT(took, 2.5f);
    EXPECT_LT(took, 6.0f);
    RecordProperty("seconds", std::to_string(took));
    std::printf("A four-storey front took %.2f s\n", took);
}

// A fire escape's floor juts 0.9 m from the wall above him, on the layer of the city's props. He
// climbs up to it and no further, or round it: no part of him passes into it.
TEST_F(TraversalSkillsTest, AClimberIsStoppedByWhatJutsFromTheWallAndNeverPassesThroughIt) {
    AddBlock({0, 10, 5.6f}, {10, 20, 10});
    const Handle<SceneObject> floor = AddBlock({0, 5.05f, 0.15f}, {3, 0.1f, 0.9f});
    floor->SetLayer(Layer::Named("stage"));
    stick = {0, 1};
    ASSERT_TRUE(RunUntilState("Climbing"));
    float highest = 0.0f;
    (void)RunUntil(
        [&] {
            // From his feet on the wall to the crown of his head, 1.7 m along the wall.
            const float head =
                hero->Position().y + Dot(hero->Transform().Forward(), axis::Up) * 1.7f;
            // He may go round it; beneath it he must stay.
            if (std::abs(hero->Position().x) < 1.5f + hero->Body().Radius()) {
                highest = std::max(highest, head);
            }
            // Once he lets go, the push would run him up the wall.
            if (!hero->State().IsClimbing() && !hero->CombatManager().ActiveSkills().HasActive()) {
                stick = {};
            }
            EXPECT_FALSE(IsBuriedIn(LayerMask::Of({"stage"})));
            return false;
        },
        4.0f);
    EXPECT_LT(highest, 5.0f + 0.05f) << "his head went into the floor above him";
    EXPECT_GT(highest, 4.0f) << "he climbed up to it";
}

TEST_F(TraversalSkillsTest, ClimberTurnsACornerOntoTheNextWall) {
    AddBlock({0, 10, 5}, {10, 20, 10});
    Place({4.0f, 0, -1});
    stick = {0, 1};
    ASSERT_TRUE(RunUntilState("Climbing"));
    stick = {1, 0};
    ASSERT_TRUE(RunUntilState("ClimbTransitions", 4.0f));
    ASSERT_TRUE(RunUntilState("Climbing"));
    EXPECT_THAT(hero->Transform().Up(), IsNear(axis::Right, 0.01f));
    // Still climbing, so the climbing state, not the turn, decides when he may fall.
    EXPECT_FALSE(hero->Body().Gravity());
}

// Beside the wall a block juts out 4 m, further than he looks ahead for a step: climbing across
// into the corner, he lets go of the wall when his body meets the block, rather than hang there
// pushing into it.
TEST_F(TraversalSkillsTest, AClimberWhoMeetsABlockBesideTheWallLetsGo) {
    AddBlock({0, 10, 5.6f}, {20, 20, 10});
    AddBlock({4.5f, 10, -1.4f}, {3, 20, 4});
    stick = {0, 1};
    ASSERT_TRUE(RunUntilState("Climbing"));
    RunFor(0.4f);
    stick = {1, 0};
    float pushed = 0.0f;
    const bool isOff = RunUntil(
        [&] {
            pushed += FrameSeconds;
            return !hero->State().IsClimbing();
        },
        3.0f);
    EXPECT_TRUE(isOff) << "he hangs in the corner, pushing into the block, at x "
                       << hero->Position().x;
    EXPECT_LT(hero->Body().CharacterController().Shape().center.x, 3.0f);
    stick = {};
    RunFor(1.5f);
    EXPECT_FALSE(IsBuriedIn(LayerMask::Of({"Environment"})));
}

TEST_F(TraversalSkillsTest, ClimberWithTheStickReleasedHangsOnByAllFourLimbs) {
    AddBlock({0, 10, 5.6f}, {10, 20, 10});
    stick = {0, 1};
    ASSERT_TRUE(RunUntilState("Climbing"));
    RunFor(1.0f);
    stick = {};
    RunFor(0.1f);
    const Vec3 held = hero->Position();
    RunFor(1.2f);
    EXPECT_EQ(State(), "Climbing");
    EXPECT_THAT(hero->Position(), IsNear(held, 0.01f));
    IUnitIK& ik = hero->Animator().IK();
    for (const IkGoal limb :
         {IkGoal::LeftFoot, IkGoal::RightFoot, IkGoal::LeftHand, IkGoal::RightHand}) {
        EXPECT_NEAR(ik.GetPosition(limb).Weight(), 0.4f, 0.02f) << static_cast<int>(limb);
        EXPECT_NEAR(ik.GetPosition(limb).Position().z, 0.6f, 0.1f) << static_cast<int>(limb);
    }
}

// The wall juts out towards him by less or more than the highest step he follows, from 2.5 m up,
// where his body lies as he takes hold, or from 3.5 m up. He follows a low step and lets go at a
// high one; under a high one that taking hold would put him in, he does not take hold at all, and
// runs up the wall instead.
TEST_F(TraversalSkillsTest, ClimberFollowsALowStepInTheWallAndLetsGoAtAHighOne) {
    enum class Meets { Follows, LetsGo, NoHold };
    AddBlock({0, 10, 5.6f}, {40, 20, 10});
    for (const auto& [x, jut, from, meets] : {std::tuple{-8.0f, 0.3f, 2.5f, Meets::Follows},
                                              {8.0f, 1.0f, 3.5f, Meets::LetsGo},
                                              {0.0f, 1.0f, 2.5f, Meets::NoHold}}) {
        SCOPED_TRACE(testing::Message() << jut << " from " << from);
        AddBlock({x, from + 4.0f, 0.6f - jut / 2.0f}, {4, 8, jut});
        Place({x, 0, -1.5f});
        stick = {0, 1};
        if (meets == Meets::NoHold) {
            bool wasRunning = false;
            EXPECT_FALSE(RunUntil(
                [&] {
                    wasRunning = wasRunning || hero->State().IsWallRunning();
                    return State() == "Climbing";
                },
                1.5f))
                << "his body would be in the step";
            EXPECT_TRUE(wasRunning) << "the push is not lost";
        } else {
            ASSERT_TRUE(RunUntilState("Climbing"));
            ASSERT_TRUE(
                RunUntil([&] { return hero->Position().y > 3.5f || State() != "Climbing"; }, 6.0f));
            EXPECT_EQ(State() == "Climbing", meets == Meets::Follows);
            if (meets == Meets::Follows) {
                EXPECT_GT(hero->Position().z, 0.6f - jut - 0.3f) << "close to the step";
                EXPECT_LT(hero->Position().z, 0.6f - jut) << "not in it";
            }
        }
        stick = {};
        RunFor(2.0f);
        stick = {0, -1};
        RunFor(4.0f);
    }
}

TEST_F(TraversalSkillsTest, ClimberLetsGoWhenTheStickPullsBackOrWhenHit) {
    AddBlock({0, 10, 5.6f}, {10, 20, 10});
    stick = {0, 1};
    ASSERT_TRUE(RunUntilState("Climbing"));
    RunFor(2.0f);
    stick = {-1, -1};
    RunFor(0.5f);
    EXPECT_EQ(State(), "Climbing") << "a way back and aside goes aside";
    stick = {0, -1};
    ASSERT_TRUE(RunUntilState("Grounded", 3.0f));
    EXPECT_FALSE(hero->Has(attr::Climbing));
    EXPECT_THAT(hero->Transform().Up(), IsNear(axis::Up, 0.01f));

    stick = {0, 1};
    ASSERT_TRUE(RunUntilState("Climbing"));
    RunFor(2.0f);
    stick = {};
    const float height = hero->Position().y;
    const Handle<IUnit> enemy = SpawnEnemy({0, 0, -3});
    DamageObject blow;
    blow.data.damage = 1.0f;
    blow.TemporaryData.Inflictor = enemy;
    blow.TemporaryData.Priority = 9;
    hero->CombatManager().TakeHit(blow);
    ASSERT_TRUE(RunUntil([&] { return !hero->Has(attr::Climbing); }, 0.5f));
    EXPECT_TRUE(hero->Body().Gravity());
    ASSERT_TRUE(RunUntilState("Grounded"));
    EXPECT_LT(hero->Position().y, height - 1.0f);
}

// A haul onto a roof or a turn onto a surface that would carry the climber into a wall, as where
// blocks meet or something stands at the edge, lets go of the wall instead. Here the surface is
// made up, and either way would end inside the wall that he climbs.
TEST_F(TraversalSkillsTest, AClimberLetsGoRatherThanBeCarriedIntoAWall) {
    AddBlock({0, 10, 5.6f}, {10, 20, 10});
    for (const auto& [skillId, normal] :
         {std::pair{"climb_on_roof", axis::Up}, std::pair{"climb_on_surface", axis::Right}}) {
        SCOPED_TRACE(skillId);
        Place({0, 0, 0});
        stick = {0, 1};
        ASSERT_TRUE(RunUntilState("Climbing"));
        RunFor(1.0f);
        stick = {};
        const Vec3 at = hero->Position();
        RaycastHit surface;
        surface.point = {at.x + 0.5f, at.y + 1.0f, 1.5f};
        surface.normal = normal;
        IActiveSkill& skill = hero->CombatManager().ActiveSkills().Get(
            &ContentLibrary::Current().Load<ActiveSkillModel>(skillId));
        skill.Use({ClimbTransition{{at.x, at.y + 1.0f, 0.6f}, surface, {}, {}}});
        bool wasInTheWall = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                wasInTheWall = wasInTheWall || IsBuriedIn(LayerMask::Of({"Environment"}));
                return !skill.IsUsed();
            },
            1.0f));
        EXPECT_FALSE(wasInTheWall);
        EXPECT_FALSE(hero->Has(attr::Climbing));
        EXPECT_TRUE(hero->Body().Gravity());
        EXPECT_THAT(hero->Transform().Up(), IsNear(axis::Up, 0.01f));
        ASSERT_TRUE(RunUntilState("Grounded"));
        EXPECT_LT(hero->Position().z, 0.6f - hero->Body().Radius() + 0.05f) << "out of the wall";
    }
}

// A ledge juts out of the wall too far to climb past: he lets go below it, and stands up clear of
// it.
TEST_F(TraversalSkillsTest, AClimberWhoLetsGoUnderALedgeStandsUpClearOfIt) {
    AddBlock({0, 10, 5.6f}, {10, 20, 10});
    AddBlock({0, 3.75f, 0.3f}, {10, 0.5f, 0.6f});
    stick = {0, 1};
    ASSERT_TRUE(RunUntilState("Climbing"));
    ASSERT_TRUE(RunUntil([&] { return !hero->Has(attr::Climbing); }, 6.0f));
    stick = {};
    bool wasInTheLedge = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            wasInTheLedge = wasInTheLedge || IsBuriedIn(LayerMask::Of({"Environment"}));
            return State() == "Grounded";
        },
        4.0f));
    EXPECT_FALSE(wasInTheLedge);
    EXPECT_THAT(hero->Transform().Up(), IsNear(axis::Up, 0.01f));
}

TEST_F(TraversalSkillsTest, FlightRisesWithTheButtonHoldsStillInAPauseAndEndsOnLanding) {
    IActiveSkill& flight = Learn(*hero, "steered_flight");
    for (int use = 0; use < 2; ++use) {
        const Vec3 start = hero->Position();
        flight.Use();
        stick = {0, 1};
        RunFor(1.0f);
        EXPECT_GT(hero->Position().y, 5.0f);
        EXPECT_GT(hero->Position().z, start.z + 8.0f);

        Time::SetScale(0.0f);
        const Vec3 paused = hero->Position();
        Step(10);
        EXPECT_EQ(hero->Position(), paused);
        Time::SetScale(1.0f);
        stick = {};
        Release("WebSwing");
        RunToEnd(flight);
        RunFor(0.5f);
        ExpectAtRest(*hero);
    }
}

// The stick held all the way, and the button for a few seconds, as a player flies at the fight: he
// comes down in it rather than on past it, however high he has risen. Away from the fight, or from
// within its ground, he flies where he is steered.
TEST_F(TraversalSkillsTest, AFlightHeldTowardsTheFightComesDownInIt) {
    struct Case {
        const char* what;
        Vec3 fight;
        bool endsInTheFight;
        bool isWalledOff = false; ///< By a wall a storey lower than he flies, on the way.
    };
    const Case cases[] = {
        {"the fight 40 m ahead", {0, 0, 40}, true},
        {"the fight 90 m ahead", {0, 0, 90}, true},
        {"the fight 40 m ahead and aside", {20, 0, 40}, true},
        {"the fight behind", {0, 0, -40}, false},
        {"begun in the fight", {0, 0, 6}, false},
        {"the fight 45 m ahead, beyond a wall", {0, 0, 45}, true, true},
    };
    constexpr float FightGround = 10.0f;
    IActiveSkill& flight = Learn(*hero, "steered_flight");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        WebPoints().SetSwingGoal(each.fight);
        const Handle<SceneObject> wall =
            each.isWalledOff ? AddBlock({0, 6, 28}, {30, 12, 4}) : Handle<SceneObject>();
        Place({});
        RunFor(0.5f);
        flight.Use();
        stick = {0, 1};
        RunFor(3.0f);
        Release("WebSwing");
        RunToEnd(flight);
        stick = {};
        const float off = Length(Horizontal(hero->Position() - each.fight));
        if (each.endsInTheFight) {
            EXPECT_LT(off, FightGround) << testing::PrintToString(hero->Position());
        } else {
            EXPECT_GT(off, 2.0f * FightGround) << testing::PrintToString(hero->Position());
        }
        if (wall) {
            wall->Destroy();
        }
    }
    WebPoints().SetSwingGoal(std::nullopt);
}

TEST_F(TraversalSkillsTest, AJumpSteeredByTheStickGainsNoSpeedInAPause) {
    IActiveSkill& jump = Learn(*hero, "hero_jump");
    stick = {0, 1};
    jump.Use();
    ASSERT_TRUE(RunUntil([&] { return hero->Position().y > 1.0f; }, 1.0f));
    Time::SetScale(0.0f);
    const Vec3 velocity = hero->Body().Velocity();
    const Vec3 paused = hero->Position();
    Step(30);
    EXPECT_EQ(hero->Body().Velocity(), velocity);
    EXPECT_EQ(hero->Position(), paused);
    Time::SetScale(1.0f);
    stick = {};
    RunToEnd(jump);
    RunFor(1.0f);
    ExpectAtRest(*hero);
}

TEST_F(TraversalSkillsTest, LeavingWaterLeapsTowardsTheFarthestSpawnPoint) {
    struct SpawnPoints final : Component, IPlayerSpawnPoints {
        std::vector<Vec3> Positions() const override { return {{0, 0, 5}, {-20, 0, 0}}; }
    };
    SceneObject::Create("SpawnPoints")->Add<SpawnPoints>();
    IActiveSkill& leap = Learn(*hero, "leave_water");
    leap.Use();
    RunToEnd(leap);
    EXPECT_THAT(hero->Position(), IsNear({-6.2f, 6.7f, 0}, 1.0f));
}

/// The leap out of water towards a spawn point on -x, with the camera looking the other way and
/// the stick pushed ahead, as it is by a hero who ran into the water.
class LeapOutOfWaterTest : public TraversalSkillsTest {
protected:
    void Leap(Vec3 from) {
        struct SpawnPoints final : Component, IPlayerSpawnPoints {
            std::vector<Vec3> Positions() const override { return {{-20, 0, 0}}; }
        };
        SceneObject::Create("SpawnPoints")->Add<SpawnPoints>();
        Look(90.0f);
        Place(from);
        IActiveSkill& leap = Learn(*hero, "leave_water");
        stick = {0, 1};
        leap.Use();
        RunToEnd(leap);
    }

    bool IsHeadingBack() const { return hero->Body().Velocity().x > 0.0f; }
};

// Its clip ends high in the air; the fall from there keeps the leap's heading until he lands, and
// then the stick moves him again.
TEST_F(LeapOutOfWaterTest, TheFallAfterItIsNotSteeredUntilItLands) {
    Leap({});
    ASSERT_GT(hero->Position().y, 3.0f);
    bool wasSteered = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            wasSteered = wasSteered || IsHeadingBack();
            return hero->State().IsOnGround();
        },
        3.0f));
    EXPECT_FALSE(wasSteered);
    const float landed = hero->Position().x;
    EXPECT_LT(landed, -8.0f);
    RunFor(1.5f);
    EXPECT_GT(hero->Position().x, landed + 2.0f);
    stick = {};
    RunFor(0.5f);
    ExpectAtRest(*hero);
}

// From high enough the fall would last many seconds; the stick steers it again after a few.
TEST_F(LeapOutOfWaterTest, TheStickSteersALongFallAgainAfterAFewSeconds) {
    Leap({0, 200, 0});
    RunFor(2.5f);
    EXPECT_FALSE(IsHeadingBack());
    EXPECT_TRUE(RunUntil([this] { return IsHeadingBack(); }, 1.5f));
    EXPECT_GT(hero->Position().y, 20.0f);
}

} // namespace
} // namespace korvath
