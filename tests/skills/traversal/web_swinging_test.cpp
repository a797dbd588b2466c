#include "engine/content/content_library.h"
#include "skills/traversal/web_swinging_skill.h"
#include "support/game/traversal_test.h"
#include "units/factory/unit_settings.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace korvath {
namespace {

class WebSwingingTest : public TraversalTest {
protected:
    WebSwingingTest() {
        SpawnHero();
        swing = Handle(&Learn(*hero, "web_swinging")).As<WebSwingingSkill>();
    }

    bool RunUntilOnRope() {
        return RunUntil([&] { return swing->CurrentSwingPoint().has_value(); }, 3.0f);
    }

    Handle<WebSwingingSkill> swing;
};

TEST_F(WebSwingingTest, HeldButtonChainsSwingsFromAlternateHandsDownAnAvenueAtTwiceRunningSpeed) {
    AddAvenue(330.0f);
    AddSwingVolume(70.0f);
    AddBlock({0, -0.5f, 250}, {100, 1, 200});
    stick = {0, 1};
    Place({0, 0, -140});
    RunFor(1.0f);
    const float runFrom = hero->Position().z;
    RunFor(1.0f);
    const float runningSpeed = hero->Position().z - runFrom;
    ASSERT_GT(runningSpeed, 3.0f);

    Place({});
    const double start = Time::Now();
    Hold("WebSwing");
    RunFor(0.5f);
    // Written out for plotting when KORVATH_SHOTS names a folder.
    std::ostringstream path;
    path << "t,x,y,z,speed,hand\n";
    std::vector<WebSwingHand> hands;
    float nearestWall = 13.0f;
    // A frame in which he hangs still or moves twice shows as a jerk as a strand takes hold or
    // lets go. Letting go flings him, so a step may grow by some two thirds.
    float lastStep = 0.0f;
    Vec3 previous = hero->Position();
    for (bool wasOnRope = false; hero->Position().z < 300.0f; Step()) {
        ASSERT_TRUE(swing->IsUsed()) << State();
        ASSERT_GT(hero->Position().y, 2.0f);
        const std::optional<WebSwingPoint> point = swing->CurrentSwingPoint();
        if (point && !wasOnRope) {
            EXPECT_TRUE(hands.empty() || hands.back() != point->Hand) << hands.size();
            hands.push_back(point->Hand);
        }
        wasOnRope = point.has_value();
        // The towers' faces stand 13 m either side of the middle.
        nearestWall = std::min(nearestWall, 13.0f - std::abs(hero->Position().x));
        const Vec3 at = hero->Position();
        const float step = Distance(previous, at);
        if (lastStep > 0.0f) {
            EXPECT_GT(step, 0.5f * lastStep) << Time::Now() - start;
            EXPECT_LT(step, 1.8f * lastStep) << Time::Now() - start;
        }
        lastStep = step;
        previous = at;
        path << fmt::format("{:.3f},{:.2f},{:.2f},{:.2f},{:.2f},{}\n", Time::Now() - start, at.x,
                            at.y, at.z, Length(hero->Body().Velocity()),
                            point ? static_cast<int>(point->Hand) : -1);
        ASSERT_LT(Time::Now() - start, 300.0 / (2.0 * runningSpeed));
    }
    EXPECT_GE(hands.size(), 5u);
    EXPECT_GT(nearestWall, 1.0f);
    if (const char* folder = std::getenv("KORVATH_SHOTS")) {
        std::ofstream(std::string(folder) + "/web_swinging_avenue.csv") << path.str();
    }
}

TEST_F(WebSwingingTest, LettingGoOnTheWayUpFlingsTheHeroAndEndsTheSkill) {
    AddSwingVolume(70.0f);
    Hold("WebSwing");
    ASSERT_TRUE(RunUntilOnRope());
    RunFor(0.5f);
    ASSERT_TRUE(RunUntil([&] { return hero->Body().Velocity().y > 4.0f; }));
    const Vec3 position = hero->Position();
    const float speed = Length(hero->Body().Velocity());
    Release("WebSwing");
    Step();
    EXPECT_GT(Length(hero->Body().Velocity()), speed + 2.0f);

    ASSERT_TRUE(RunUntil([&] { return hero->State().IsOnGround(); }));
    EXPECT_GT(hero->Position().z - position.z, 15.0f);
    RunFor(1.0f);
    ExpectAtRest(*hero);
}

// With a fight on, a swing that comes to it lets him down there, and so does the leap that begins
// it at the fight's edge, even with the key let go at once. One begun in the fight away from its
// middle, or with no fight, carries him on as ever.
TEST_F(WebSwingingTest, ASwingThatComesToTheFightLetsTheHeroDownInItInsteadOfFlingingHimPast) {
    const struct {
        const char* what;
        std::optional<Vec3> fight;
        Vec3 start;
        float heading;
        bool endsInTheFight;
        bool isTapped = false;
        float runUp = 0.0f; ///< Seconds of running at it first.
    } cases[] = {
        {"no fight", std::nullopt, {0, 0, 0}, 0.0f, false},
        {"the fight 25 m ahead", Vec3(0, 0, 25), {0, 0, 0}, 0.0f, true},
        {"the fight 45 m ahead", Vec3(0, 0, 45), {0, 0, 0}, 0.0f, true},
        {"the fight 30 m ahead and a little aside", Vec3(8, 0, 30), {0, 0, 0}, 0.0f, true},
        {"in the fight, going from its middle", Vec3(0, 0, -4), {0, 0, 0}, 0.0f, false},
        {"the fight behind", Vec3(0, 0, -40), {0, 0, 0}, 0.0f, false},
        {"running into the fight, the key tapped",
         Vec3(0, 0, 2),
         {0, 0, -8},
         0.0f,
         true,
         true,
         1.0f},
        {"running, the fight 40 m ahead, the key tapped",
         Vec3(0, 0, 40),
         {0, 0, -8},
         0.0f,
         false,
         true,
         1.0f},
    };
    AddSwingVolume(70.0f);
    constexpr float FightGround = 10.0f;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        WebPoints().SetSwingGoal(each.fight);
        Place(each.start);
        Look(each.heading);
        RunFor(0.5f);
        stick = {0, 1};
        RunFor(each.runUp);
        // The button held all the way, as a player holds it towards the fight.
        Hold("WebSwing");
        if (each.isTapped) {
            Step(2);
        } else {
            ASSERT_TRUE(RunUntilOnRope());
            (void)RunUntil([&] { return !swing->IsUsed(); }, 4.0f);
        }
        Release("WebSwing");
        stick = {};
        ASSERT_TRUE(RunUntil([&] { return hero->State().IsOnGround(); }, 10.0f));
        RunFor(1.0f);
        const Vec3 landed = hero->Position();
        const Vec3 fight = each.fight.value_or(Vec3(0, 0, 25));
        const float off = Length(Horizontal(landed - fight));
        // A leap is aimed at the middle; a swing lets go over the ground.
        const float within = each.isTapped ? 3.0f : FightGround;
        if (each.endsInTheFight) {
            EXPECT_LT(off, within) << testing::PrintToString(landed);
        } else {
            EXPECT_GT(off, within) << testing::PrintToString(landed);
        }
    }
    WebPoints().SetSwingGoal(std::nullopt);
}

// In open air the strand anchors on the scenery nearest the point ahead and above him, but never on
// scenery behind him, which would swing him back the way he came.
TEST_F(WebSwingingTest, ASwingInOpenAirCarriesTheHeroOnPastABlockBehindAndAboveHim) {
    AddSwingVolume(70.0f);
    // He jumps to some 12 m before he shoots: this is within a strand's length of the point he
    // aims at then.
    AddBlock({0, 30, -3}, {20, 8, 4});
    Hold("WebSwing");
    ASSERT_TRUE(RunUntilOnRope());
    const float from = hero->Position().z;
    EXPECT_GT(swing->CurrentSwingPoint()->Position.z, from + 10.0f);
    ASSERT_TRUE(RunUntil([&] { return !swing->CurrentSwingPoint(); }, 4.0f));
    EXPECT_GT(hero->Position().z - from, 20.0f);

    // Scenery ahead is still where it hangs.
    Release("WebSwing");
    ASSERT_TRUE(RunUntil([&] { return hero->State().IsOnGround(); }));
    Place({});
    AddBlock({0, 30, 30}, {8, 4, 4});
    Hold("WebSwing");
    ASSERT_TRUE(RunUntilOnRope());
    EXPECT_NEAR(swing->CurrentSwingPoint()->Position.z, 28.0f, 0.01f);
}

TEST_F(WebSwingingTest, HoldingIntoAWallStartsAWallRunAndLettingGoJumpsOff) {
    AddSwingVolume(70.0f);
    AddBlock({0, 50, 50}, {100, 100, 20});
    stick = {0, 1};
    Hold("WebSwing");
    ASSERT_TRUE(RunUntilState("WallRunning", 8.0f));
    EXPECT_FALSE(swing->IsUsed());
    EXPECT_FALSE(hero->Has(attr::PlayingWebJumpAnimation));
    const float height = hero->Position().y;
    RunFor(1.0f);
    EXPECT_GT(hero->Position().y, height + 8.0f);
    Release("WebSwing");
    EXPECT_TRUE(RunUntilState("FreeFall", 0.1f));
}

TEST_F(WebSwingingTest, SnaggingOnAFenceNeverSnatchesTheHeroPastIt) {
    AddSwingVolume(70.0f);
    AddBlock({0, 6, 30}, {3, 12, 0.5f})->SetLayer(Layer::Named("stage"));
    stick = {0, 1};
    Hold("WebSwing");
    for (int frame = 0; frame < 6 * 60; ++frame) {
        const Vec3 before = hero->Position();
        Step();
        ASSERT_LT(Distance(before, hero->Position()), 1.6f) << frame;
    }
}

TEST_F(WebSwingingTest, WithNothingToHangFromItIsOnlyAJump) {
    Hold("WebSwing");
    ASSERT_TRUE(RunUntil([&] { return hero->Position().y > 5.0f; }));
    ASSERT_TRUE(RunUntil([&] { return !swing->IsUsed(); }));
    RunFor(1.0f);
    EXPECT_NEAR(hero->Position().y, 0.0f, 0.01f);
    EXPECT_FALSE(hero->Has(attr::PlayingWebJumpAnimation));
    ExpectAtRest(*hero);
}

TEST_F(WebSwingingTest, UnaidedPendulumKeepsItsLengthAndReachesTheSpeedOfItsDrop) {
    const auto& model = ContentLibrary::Current().Load<WebSwingingSkillModel>("web_swinging");
    const SwingDebugSettings plain{.ApplyFloorForce = false, .ApplyBuildingForce = false};
    const Vec3 pivot(0, 30, 0);
    Place(pivot + AngleAxis(60.0f, axis::Right) * axis::Down * 10.0f);
    hero->Body().SetVelocity({0, -0.01f, 0});
    Pendulum pendulum(model, *hero, pivot, plain);
    EXPECT_NEAR(pendulum.Angle(), -60.0f, 0.5f);
    for (int step = 0; pendulum.Angle() < 0.0f; ++step) {
        ASSERT_LT(step, 200);
        pendulum.CalculateForces(0.01f);
        pendulum.UpdatePosition(0.01f, axis::Forward, {});
        ASSERT_NEAR(Distance(hero->Position(), pivot), 10.0f, 0.1f);
    }
    const float drop = 5.0f;
    EXPECT_NEAR(Length(hero->Body().Velocity()),
                std::sqrt(2.0f * hero->Settings().GravityAcceleration() * drop), 0.6f);
}

TEST_F(WebSwingingTest, PendulumBegunAtOrStraightUnderItsPivotStaysFinite) {
    const auto& model = ContentLibrary::Current().Load<WebSwingingSkillModel>("web_swinging");
    const SwingDebugSettings switches;
    for (const float rope : {0.0f, 10.0f}) {
        Place({0, 20, 0});
        const Vec3 pivot = hero->Position() + axis::Up * rope;
        Pendulum pendulum(model, *hero, pivot, switches);
        for (int step = 0; step < 50; ++step) {
            pendulum.CalculateForces(0.02f);
            pendulum.UpdatePosition(0.02f, axis::Forward, {});
        }
        // The rope only ever shortens, and is never shorter than a metre.
        const Vec3 at = hero->Position();
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << rope;
        EXPECT_LE(Distance(at, pivot), std::max(rope, 1.0f) + 0.05f) << rope;
    }
}

} // namespace
} // namespace korvath
