#include "engine/content/content_library.h"
#include "engine/core/random.h"
#include "movement/states/abstract_movement_state.h"
#include "presentation/cameras/camera_manager.h"
#include "services/development/development_settings.h"
#include "skills/traversal/web_swinging_skill.h"
#include "support/engine/scenery.h"
#include "support/game/traversal_test.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/factory/unit_factory.h"
#include "units/factory/unit_preset.h"
#include "units/health/death_handler.h"
#include "units/health/health_system.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

class MovementTest : public TraversalTest {
protected:
    /// A preset that is not shipped is written from `json` first.
    explicit MovementTest(std::string preset = "vornik_preset", std::string json = {})
        : _preset(std::move(preset)) {
        if (!json.empty()) {
            AddAsset(_preset, std::move(json));
        }
        SpawnHero(_preset);
    }

    /// Runs at a wall 20 m high that stands 4 m ahead, until the hero is on it.
    void RunUpAWall() {
        AddBlock({0, 10, 24}, {120, 20, 40});
        stick = {0, 1};
        ASSERT_TRUE(RunUntilState("WallRunning"));
    }
    void Kill() {
        hero->State().SpendHealth(HealthOf(*hero));
        hero->Attributes().Apply(attr::Dying);
        hero->DeathHandler().RequestDeath(false);
    }
    void RandomStickForTenMinutes();
    void PushAtTheWallBehindAParapet();

    std::string _preset;
};

/// A hero who runs up walls, where one who can climb them would climb.
class WallRunTest : public MovementTest {
protected:
    WallRunTest()
        : MovementTest("wall_runner",
                       R"({"$like": "vornik_preset", "movement": {"enableWallClimbing": false}})") {
    }
};

TEST_F(MovementTest, RunsRelativeToTheCameraAndStopsWithTheStick) {
    Look(90.0f);
    stick = {-1, 0};
    RunFor(0.5f);
    const Vec3 start = hero->Position();
    RunFor(1.0f);
    EXPECT_THAT(hero->Position() - start, IsNear({0, 0, 7.5f}, 0.8f));

    stick = {};
    RunFor(0.3f);
    const Vec3 stop = hero->Position();
    RunFor(0.3f);
    EXPECT_THAT(hero->Position(), IsNear(stop));
    ExpectAtRest(*hero);
}

TEST_F(MovementTest, TheMoveSpeedSettingPacesTheHeroAndTheEnemiesAlike) {
    const Handle<IUnit> enemy = SpawnEnemy({10, 0, 5});
    const float enemyPace = enemy->Movement().MaxSpeed();
    // From the default 0.25 to the top of the slider, 1: twice the base pace in place of 1.25
    // times.
    Resolve<IDevelopmentSettings>().SetUnitsSpeed(1.0f);
    stick = {0, 1};
    RunFor(0.5f);
    const Vec3 start = hero->Position();
    RunFor(1.0f);
    EXPECT_NEAR(Distance(hero->Position(), start), 7.5f * 2.0f / 1.25f, 0.8f);
    EXPECT_NEAR(enemy->Movement().MaxSpeed() / enemyPace, 2.0f / 1.25f, 0.001f);
}

TEST_F(MovementTest, WalksOffARoofSteersInTheAirAndRunsOn) {
    AddBlock({0, 15, -20}, {10, 30, 10});
    Place({0, 30, -18});
    RunFor(1.0f);
    stick = {0, 1};
    ASSERT_TRUE(RunUntilState("FreeFall"));
    stick = {1, 0};
    ASSERT_TRUE(RunUntilState("Grounded"));
    EXPECT_GT(hero->Position().x, 5.0f);
    Step(5);
    EXPECT_NEAR(hero->Position().y, 0.0f, 0.01f);
}

TEST_F(MovementTest, LowDropEndsStandingAndHighDropCrouchedUntilTheStickMoves) {
    Place({0, 2, 0});
    RunFor(1.0f);
    EXPECT_EQ(State(), "Grounded");
    EXPECT_NEAR(hero->Position().y, 0.0f, 0.01f);

    Place({0, 20, 0});
    RunFor(2.5f);
    EXPECT_EQ(State(), "SittingCrouch");
    EXPECT_NEAR(hero->Position().y, 0.0f, 0.01f);
    stick = {0, 1};
    EXPECT_TRUE(RunUntilState("Grounded", 0.1f));
}

TEST_F(MovementTest, CrouchLeftOverFromAnInterruptedLandingYieldsToTheStick) {
    Tap("Attack");
    hero->Attributes().Apply(attr::Crouch);
    ASSERT_TRUE(RunUntilState("SittingCrouch"));
    stick = {0, 1};
    EXPECT_TRUE(RunUntilState("Grounded", 0.1f));
}

TEST_F(MovementTest, OnlyASkillThatLetsTheHeroRunKeepsItRunning) {
    AddAsset("running_combo", R"({"$like": "vornik_combo", "allowRun": true})");
    struct Case {
        const char* skill;
        bool forceMoving;
        const char* state;
    };
    for (const auto& [skill, forceMoving, expected] :
         {Case{"running_combo", false, "Grounded"}, Case{"vornik_combo", false, "Empty"},
          Case{"vornik_combo", true, "Grounded"}}) {
        stick = {0, 1};
        ASSERT_TRUE(RunUntilState("Grounded"));
        RunFor(0.5f);
        if (forceMoving) {
            hero->Attributes().Apply(attr::ForceMoving);
        }
        IActiveSkill& used = Learn(*hero, skill);
        used.Use();
        ASSERT_EQ(used.Status(), SkillStatus::Running) << skill;
        Step(2);
        const Vec3 start = hero->Position();
        Step(6);
        EXPECT_EQ(State(), expected) << skill << forceMoving;
        EXPECT_EQ(Distance(hero->Position(), start) > 0.3f, expected == std::string("Grounded"))
            << skill << forceMoving;
        used.Interrupt();
        if (forceMoving) {
            hero->Attributes().Remove(attr::ForceMoving);
        }
    }
}

TEST_F(MovementTest, PerchIgnoresTheStickUntilASkillIsUsed) {
    Tap("Attack");
    hero->Attributes().Apply(attr::OnPillar);
    ASSERT_TRUE(RunUntilState("SittingOnPillar"));
    const Vec3 perch = hero->Position();
    stick = {0, 1};
    Look(90.0f);
    EXPECT_THAT(hero->Position(), IsNear(perch));
    EXPECT_THAT(hero->Body().Forward(), IsNear(axis::Right, 0.1f));
    Tap("WebSwing");
    EXPECT_TRUE(RunUntilState("Grounded"));
}

TEST_F(MovementTest, FallingAlongAWallIsNotStandingOnIt) {
    // The fight's limits stop the body as walls do, though they are no ground to walk on.
    for (const char* layer : {"Environment", "AreaCollider"}) {
        SCOPED_TRACE(layer);
        const Handle<SceneObject> wall = AddBlock({0, 20, 5.48f}, {10, 40, 10});
        wall->SetLayer(Layer::Named(layer));
        Place({0, 30, 0});
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            ASSERT_FALSE(hero->State().IsOnGround()) << frame;
        }
        wall->Destroy();
        Step();
    }
}

TEST_F(MovementTest, AFightsLimitThatHoldsTheHeroUpIsGroundHeStandsOn) {
    const Handle<SceneObject> limit = AddBlock({0, 1.5f, 0}, {6, 3, 6});
    limit->SetLayer(Layer::Named("AreaCollider"));
    Place({0, 5, 0});
    ASSERT_TRUE(RunUntilState("Grounded")) << State();
    EXPECT_NEAR(hero->Position().y, 3.0f, 0.1f);
    RunFor(0.5f);
    EXPECT_TRUE(hero->State().IsOnGround()) << State();
    EXPECT_EQ(State(), "Grounded");
    // Walked off its edge, he falls.
    stick = {1, 0};
    ASSERT_TRUE(RunUntilState("FreeFall", 3.0f)) << State();
    EXPECT_FALSE(hero->State().IsOnGround());
}

TEST_F(MovementTest, GroundThatGoesOrIsLeftIsNoLongerStoodOn) {
    AddBlock({0, 5, 0}, {6, 10, 6});
    const Handle<SceneObject> second = AddBlock({20, 5, 0}, {6, 10, 6});
    Place({0, 10, 0});
    RunFor(0.5f);
    ASSERT_TRUE(hero->State().IsOnGround());
    Place({20, 10, 0});
    Step();
    EXPECT_TRUE(hero->State().IsOnGround());
    second->SetActive(false);
    Step();
    EXPECT_FALSE(hero->State().IsOnGround());
    second->SetActive(true);
    Place({20, 30, 0});
    Step();
    EXPECT_FALSE(hero->State().IsOnGround());
}

TEST_F(WallRunTest, RunsUpAWallAndVaultsOntoItsRoof) {
    RunUpAWall();
    EXPECT_THAT(hero->Transform().Up(), IsNear(axis::Back));
    ASSERT_TRUE(RunUntilState("FreeFall"));
    ASSERT_TRUE(RunUntilState("Grounded"));
    EXPECT_NEAR(hero->Position().y, 20.0f, 0.4f);
    EXPECT_THAT(hero->Transform().Up(), IsNear(axis::Up));
}

TEST_F(WallRunTest, RunsAlongAWallAndJumpsOffIt) {
    RunUpAWall();
    RunFor(0.4f);
    stick = {1, 0};
    RunFor(0.8f);
    const Vec3 start = hero->Position();
    RunFor(1.0f);
    EXPECT_THAT(hero->Position() - start, IsNear({11, 0, 0}, 1.0f));

    Tap("WebSwing");
    ASSERT_TRUE(RunUntilState("FreeFall", 0.1f));
    RunFor(0.5f);
    EXPECT_LT(hero->Position().z, 2.5f);
    stick = {};
    RunFor(3.0f);
    EXPECT_TRUE(hero->State().IsOnGround());
}

// Leaning a little to the side on the way up, the runner comes to the wall's corner long before
// its top: he goes on up beside the corner, onto the roof, rather than leap off it half way.
TEST_F(WallRunTest, RunsUpBesideAWallsCornerOntoItsRoof) {
    AddBlock({-2.0f, 10, 24}, {4.6f, 20, 40});
    stick = {0, 1};
    ASSERT_TRUE(RunUntilState("WallRunning"));
    stick = {0.15f, 1};
    ASSERT_TRUE(RunUntilState("FreeFall", 3.0f));
    EXPECT_GT(hero->Position().y, 18.0f);
    ASSERT_TRUE(RunUntilState("Grounded"));
    EXPECT_NEAR(hero->Position().y, 20.0f, 0.4f);
}

// Swung into a wall with the button held, he runs up it, leaps over its top and, the button still
// held, goes on swinging on the far side without a fresh press.
TEST_F(WallRunTest, TheSwingButtonHeldThroughTheLeapOffAWallsTopSwingsOn) {
    const Handle<WebSwingingSkill> swing =
        Handle(&Learn(*hero, "web_swinging")).As<WebSwingingSkill>();
    AddSwingVolume(70.0f);
    AddBlock({0, 15, 40}, {100, 30, 1});
    stick = {0, 1};
    Hold("WebSwing");
    ASSERT_TRUE(RunUntilState("WallRunning", 8.0f));
    ASSERT_TRUE(RunUntil([&] { return !hero->State().IsWallRunning(); }, 5.0f));
    EXPECT_GT(hero->Position().y, 25.0f);
    // Not from the street, where he would have come down without it.
    float lowest = hero->Position().y;
    EXPECT_TRUE(RunUntil(
        [&] {
            lowest = std::min(lowest, hero->Position().y);
            return swing->CurrentSwingPoint().has_value();
        },
        3.0f));
    EXPECT_GT(lowest, 10.0f);
    EXPECT_GT(hero->Position().z, 40.0f);
}

TEST_F(WallRunTest, BackflipLeavesTheWallThoughTheStickStillPushesAtIt) {
    RunUpAWall();
    RunFor(0.5f);
    Tap("WebSwing");
    RunFor(0.5f);
    EXPECT_EQ(State(), "FreeFall");
    EXPECT_LT(hero->Position().z, 1.0f);
}

TEST_F(MovementTest, WallRunThatFindsNoWallGivesTheBodyBack) {
    hero->Attributes().Apply(attr::BeginWallRunning);
    ASSERT_TRUE(RunUntilState("BeginWallRunning", 0.1f));
    EXPECT_TRUE(RunUntilState("Grounded", 0.2f));
}

TEST_F(MovementTest, WallRunAskedForDuringALandingDoesNotTrapTheHero) {
    Place({0, 3, 0});
    ASSERT_TRUE(RunUntil([&] { return hero->Has(attr::Landing); }));
    hero->Attributes().Apply(attr::BeginWallRunning);
    EXPECT_TRUE(RunUntilState("Grounded", 1.0f));
}

// A post stands a little aside from the line straight out from the wall, where a runner's
// shoulder would be once he lay along the wall. The run still starts, from a foot a little along
// the wall, out of the post's way: from his feet to his head he never lies in it.
TEST_F(WallRunTest, AWallRunBesideAPostStartsClearOfIt) {
    AddBlock({0, 10, 5.6f}, {10, 20, 10});
    for (const float postX : {4.0f, 0.375f}) {
        SCOPED_TRACE(postX);
        const Vec3 postSize{0.45f, 1.4f, 0.5f};
        const Vec3 postCenter{postX, 0.7f, -1.05f};
        const Handle<SceneObject> post = AddBlock(postCenter, postSize);
        Place({0, 0, 0});
        stick = {0, 1};
        ASSERT_TRUE(RunUntilState("WallRunning", 1.5f));
        float nearest = 1.0e9f;
        for (int frame = 0; frame < 20 && State() == "WallRunning"; ++frame) {
            for (float reach = 0.2f; reach <= 1.6f; reach += 0.2f) {
                const Vec3 along = hero->Position() + hero->Transform().Up() * reach;
                const Vec3 inPost =
                    glm::clamp(along, postCenter - postSize * 0.5f, postCenter + postSize * 0.5f);
                nearest = std::min(nearest, Distance(along, inPost));
            }
            Step();
        }
        EXPECT_GT(nearest, hero->Body().Radius() * 0.8f);
        stick = {};
        post->Destroy();
        RunFor(3.0f);
    }
}

// A parapet a metre tall stands 1.4 m out from the wall, and the hero stands in the gap behind it.
// Lying out from the wall at his chest's height he would be in the parapet, so he takes to the
// wall a little higher, over it, rather than push at the wall for ever.
void MovementTest::PushAtTheWallBehindAParapet() {
    AddBlock({0, 10, 5.6f}, {20, 20, 10});
    const Vec3 parapetCenter{0, 0.5f, -1.4f};
    const Vec3 parapetSize{6, 1, 1.2f};
    AddBlock(parapetCenter, parapetSize)->SetLayer(UnitUtils::StageLayer());
    Place({0, 0, 0.1f});
    stick = {0, 1};
    ASSERT_TRUE(
        RunUntil([&] { return hero->State().IsWallRunning() || hero->State().IsClimbing(); }, 0.5f))
        << State();
    for (int frame = 0; frame < 20; ++frame) {
        for (float reach = 0.2f; reach <= 1.6f; reach += 0.2f) {
            const Vec3 along = hero->Position() + hero->Transform().Up() * reach;
            const Vec3 inParapet = glm::clamp(along, parapetCenter - parapetSize * 0.5f,
                                              parapetCenter + parapetSize * 0.5f);
            ASSERT_GT(Distance(along, inParapet), hero->Body().Radius() * 0.8f) << frame;
        }
        Step();
    }
}

TEST_F(MovementTest, AClimberTakesToTheWallBehindAParapet) {
    PushAtTheWallBehindAParapet();
}

TEST_F(WallRunTest, AWallRunnerTakesToTheWallBehindAParapet) {
    PushAtTheWallBehindAParapet();
}

TEST_F(WallRunTest, RebuildingTheSkillsOnAWallOrInAFallLeaksNothing) {
    const auto rebuild = [&] {
        const auto& preset = ContentLibrary::Current().Load<UnitPreset>(_preset);
        Resolve<IUnitFactory>().InitUnitSkillsManagers(preset, *hero);
        hero->Initialize(preset);
    };
    RunUpAWall();
    RunFor(0.2f);
    stick = {};
    rebuild();
    ASSERT_TRUE(RunUntilState("FreeFall"));
    rebuild();
    RunFor(2.0f);
    ExpectAtRest(*hero);
    EXPECT_THAT(hero->Transform().Up(), IsNear(axis::Up));

    stick = {0, 1};
    EXPECT_TRUE(RunUntilState("WallRunning"));
}

// The swing button pressed at any moment of taking hold of a wall, up to the frame in which he is
// on it, either swings him off it or is left to the climb. Pressed in that very frame, it had left
// him lying on the wall with the swing running, neither climbing nor swinging, the stick moving
// him up and back down on the spot for as long as the button was held.
TEST_F(MovementTest, ASwingPressedAsAClimberTakesHoldNeverLeavesHimOnTheSpot) {
    AddBlock({0, 10, 5.6f}, {20, 20, 10});
    for (int frame = 0; frame <= 20; ++frame) {
        SCOPED_TRACE(frame);
        Place({0, 0, -1.5f});
        stick = {0, 1};
        ASSERT_TRUE(RunUntil([&] { return hero->State().PrepareForClimbing(); }, 1.0f)) << State();
        Step(frame);
        Hold("WebSwing");
        RunFor(0.5f);
        EXPECT_FALSE(hero->State().IsClimbing() && HasActiveSkills(*hero)) << State();
        // Pulled back, a climber lets go.
        Release("WebSwing");
        stick = {0, -1};
        ASSERT_TRUE(
            RunUntil([&] { return State() == "Grounded" && !HasActiveSkills(*hero); }, 8.0f))
            << State();
        stick = {};
        RunFor(0.5f);
    }
}

TEST_F(MovementTest, HeroKilledInTheAirLiesOnTheGroundAndWalksOnOnceRevived) {
    Place({0, 10, 0});
    Kill();
    ASSERT_TRUE(RunUntilState("Dead"));
    RunFor(2.0f);
    EXPECT_NEAR(hero->Position().y, 0.0f, 0.01f);

    hero->Transform().SetPosition({0, 5, 0});
    hero->DeathHandler().Revive();
    stick = {0, 1};
    EXPECT_TRUE(RunUntilState("FreeFall", 0.2f));
    EXPECT_TRUE(RunUntilState("Grounded"));
}

TEST_F(MovementTest, EnemyLeftInTheAirFallsAndWalksOnAndNeverTakesToAWall) {
    AddBlock({10, 5, 14}, {10, 10, 10});
    const Handle<IUnit> enemy = SpawnEnemy({10, 0, 5});
    enemy->Transform().SetPosition({10, 6, 5});
    for (int frame = 0; frame < 300; ++frame) {
        enemy->Movement().Move({0, 1}, true);
        Step();
    }
    EXPECT_THAT(Vec3(10, enemy->Position().y, enemy->Position().z), IsNear({10, 0, 8.52f}, 0.05f));
    EXPECT_FALSE(enemy->Has(attr::BeginWallRunning));
}

// The wall's face is at z = 0.6 and looks back along -z. The camera is held at `heading`, and the
// stick is `angle` degrees off up, to the right. A push within 30 degrees of square takes hold of
// the wall at any pace: a push a little off square slides him along the wall, and that is no
// passing it. It must come from up on the stick, with or without a side: with the camera along
// the wall, the side alone goes along it once he is on it, and pushing so takes no hold.
struct StickAtWall {
    const char* name;
    const char* preset;
    float heading;
    float angle;
    Vec3 start;
    /// The move speed setting; nought leaves the default.
    float pace;
    bool climbs;
};

class StickAtWallTest : public MovementTest, public testing::WithParamInterface<StickAtWall> {
protected:
    StickAtWallTest() : MovementTest(GetParam().preset) {}
};

TEST_P(StickAtWallTest, OnlyAPushSquarelyIntoAWallTakesHoldOfItAtAnyPace) {
    const StickAtWall& push = GetParam();
    AddBlock({0, 10, 5.6f}, {80, 20, 10});
    if (push.pace > 0.0f) {
        Resolve<IDevelopmentSettings>().SetUnitsSpeed(push.pace);
    }
    Place(push.start);
    Look(push.heading);
    IThirdPersonCamera& camera = *Resolve<ICameraManager>().PlayerCamera();
    stick = {std::sin(push.angle * DegreesToRadians), std::cos(push.angle * DegreesToRadians)};
    bool climbed = false;
    (void)RunUntil(
        [&] {
            camera.SetAxisRotations({push.heading, camera.AxisRotations().y});
            climbed = climbed || hero->State().PrepareForClimbing() || hero->State().IsClimbing();
            return false;
        },
        2.0f);
    EXPECT_EQ(climbed, push.climbs) << State();
}

constexpr Vec3 atTheWall{0, 0, 0.1f};
constexpr Vec3 runningIn{-1, 0, -2};

INSTANTIATE_TEST_SUITE_P(
    MovementTest, StickAtWallTest,
    testing::Values(StickAtWall{"Up", "vornik_preset", 0, 0, runningIn, 0, true},
                    StickAtWall{"UpAndAside", "vornik_preset", 315, 45, runningIn, 0, true},
                    StickAtWall{"ZeffaUp", "zeffa_preset", 0, 0, runningIn, 0, true},
                    StickAtWall{"TwentyNineAtIt", "vornik_preset", 0, 29, atTheWall, 0, true},
                    StickAtWall{"TwentyNineRunningIn", "vornik_preset", 0, 29, runningIn, 0, true},
                    StickAtWall{"ThirtyOneAtIt", "vornik_preset", 0, 31, atTheWall, 0, false},
                    StickAtWall{"TwentyFiveAtTopPace", "vornik_preset", 0, 25, runningIn, 1, true},
                    StickAtWall{"ThirtyOneAtTopPace", "vornik_preset", 0, 31, atTheWall, 1, false},
                    StickAtWall{"ZeffaTwentyNine", "zeffa_preset", 0, 29, runningIn, 0, true},
                    StickAtWall{"RightAlone", "vornik_preset", 270, 90, runningIn, 0, false},
                    StickAtWall{"LeftAlone", "vornik_preset", 90, 270, runningIn, 0, false},
                    StickAtWall{"RightAloneAtIt", "vornik_preset", 270, 90, atTheWall, 0, false},
                    StickAtWall{"ZeffaRightAlone", "zeffa_preset", 270, 90, runningIn, 0, false},
                    StickAtWall{"ZeffaLeftAlone", "zeffa_preset", 90, 270, runningIn, 0, false},
                    StickAtWall{"ZeffaUpAndAside", "zeffa_preset", 315, 45, runningIn, 0, true}),
    [](const testing::TestParamInfo<StickAtWall>& info) { return std::string(info.param.name); });

TEST_F(MovementTest, PauseFreezesAFallHoweverTheStickIsPushed) {
    Place({0, 30, 0});
    Step(10);
    Time::SetScale(0.0f);
    Step();
    const Vec3 position = hero->Position();
    stick = {0, 1};
    Step(200);
    EXPECT_EQ(hero->Position(), position);
    stick = {};
    Time::SetScale(1.0f);
    Step(3);
    EXPECT_LT(Length(Horizontal(hero->Body().Velocity())), 1.0f);
}

TEST_F(MovementTest, TenMinutesOfRandomStickNeverTrapOrBuryAClimber) {
    RandomStickForTenMinutes();
}

TEST_F(WallRunTest, TenMinutesOfRandomStickNeverTrapOrBuryAWallRunner) {
    RandomStickForTenMinutes();
}

void MovementTest::RandomStickForTenMinutes() {
    for (const Vec3& side : {axis::Left, axis::Right, axis::Forward, axis::Back}) {
        AddBlock(side * 31.0f, Vec3(64, 400, 64) - glm::abs(side) * 62.0f)
            ->SetLayer(Layer::Named("AreaCollider"));
    }
    Random random(11);
    for (int block = 0; block < 30; ++block) {
        const Vec3 place(random.Range(-25.0f, 25.0f), 0.0f,
                         Sign(random.Range(-1.0f, 1.0f)) * random.Range(8.0f, 25.0f));
        const float height = block % 2 == 0 ? random.Range(0.2f, 3.0f) : random.Range(6.0f, 30.0f);
        AddBlock(place, {random.Range(1.0f, 9.0f), height, random.Range(1.0f, 9.0f)})
            ->SetEulerAngles({0, block % 3 * 20, 0});
    }
    scenery::AddRamp({-15, 0, -5}, 25.0f);

    const QueryFilter solids(LayerMask::Of({"Environment", "AreaCollider"}));
    Vec3 anchor = hero->Position();
    int framesNearAnchor = 0;
    for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
        if (frame % 50 == 0) {
            stick = Normalized(random.InsideUnitCircle());
        }
        Step();
        ASSERT_FALSE(IsBuriedIn(solids)) << frame << State();
        ASSERT_GT(hero->Position().y, -0.1f) << frame << State();
        if (Distance(anchor, hero->Position()) > 1.0f) {
            anchor = hero->Position();
            framesNearAnchor = 0;
        }
        ASSERT_LT(++framesNearAnchor, 10 * 60) << frame << State();
    }
}

} // namespace
} // namespace korvath
