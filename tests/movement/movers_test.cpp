/*
 * Runs a thrower and a magic jumper through simulated time and checks where they stand at chosen
 * moments. One call starts each mover and the scene's steps then carry it on, so every position
 * check depends on how long the scene has run before it. The length of a curve is checked apart,
 * with no scene.
 */
#include "movement/movement_utility.h"
#include "movement/movers/magic_jump_controller.h"
#include "movement/movers/throw_controller.h"
#include "support/game/arena_test.h"
#include "units/body/unit_body.h"

namespace korvath {
namespace {

using MoversTest = ArenaTest;

TEST_F(MoversTest, ThrowLeavesFromTheHandAndEndsOnItsTargetOnce) {
    const Curve arc{{{0, 0}, {0.5f, 1}, {1, 0}}};
    const Handle<SceneObject> bottle = SceneObject::Create("Bottle", SceneObject::Create("Hand"));
    const Handle<ThrowController> thrower = bottle->Add<ThrowController>();
    int arrivals = 0;
    // The second throw must replace this one. The step of 100 sets the callbacks apart: had this
    // one run as well, the count would end at 101.
    thrower->Throw(arc, 0.1f, 4.0f, {-9, 0, 0}, false, [&] { arrivals += 100; });
    bottle->SetPosition({0, 1.5f, 0});
    thrower->Throw(arc, 1.0f, 4.0f, {6, 0, 8}, true, [&] { ++arrivals; });
    Step();
    EXPECT_THAT(bottle->Position(), IsNear({0, 1.5f, 0}, 0.5f));
    EXPECT_FALSE(bottle->Parent());
    EXPECT_TRUE(RunUntil([&] { return bottle->Position().y > 3.9f; }, 0.5f));
    RunFor(1.0f);
    EXPECT_THAT(bottle->Position(), IsNear({6, 0, 8}));
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(thrower->IsActive());
}

TEST_F(MoversTest, MagicJumpHangsThenComesDownWhereItsTargetLastStood) {
    const Handle<IUnit> target = SpawnEnemy({0, 0, 3});
    const Handle<IUnit> jumper = SpawnEnemy({0, 0, -3});
    jumper->SetIsActive(false);
    jumper->Body().SetGravity(false);
    const auto mover = jumper->Transform().GetOrAdd<MagicJumpController>();
    mover->aimObject = SceneObject::Create("Aim", jumper->Transform());
    mover->Jump(target->Body(), {5.0f, 0.3f, 0.4f, 0.3f, 0.5f}, 1.0f);
    RunFor(0.4f);
    EXPECT_THAT(jumper->Position(), IsNear({0, 5, -3}, 0.1f));
    EXPECT_FALSE(mover->aimObject->IsActiveSelf());

    // The target moves while the jumper still hangs, and then loses its body, so the landing must
    // use the last place seen.
    target->Transform().SetPosition({2, 0, 0});
    RunFor(0.2f);
    EXPECT_THAT(mover->aimObject->Position(), IsNear({2, 0, 0}, 0.1f));
    target->Body().Destroy();
    RunFor(0.5f);
    EXPECT_THAT(jumper->Position(), IsNear({2, 0, 0}, 0.1f));
    EXPECT_FALSE(mover->aimObject->IsActiveSelf());
}

TEST(BezierCurvePathTest, LengthIsMeasuredInStraightPieces) {
    const auto length = [](int pieces) {
        return BezierCurvePathUtility::GetPathLength({0, 0, 0}, {0, 4, 0}, {8, 4, 0}, {8, 0, 0},
                                                     pieces);
    };
    EXPECT_EQ(length(1), 0.0f);
    // The curve's midpoint is (4, 3, 0), so two straight pieces of 5 make 10. More pieces follow
    // the bend closer and measure longer.
    EXPECT_FLOAT_EQ(length(2), 10.0f);
    EXPECT_GT(length(30), 11.0f);
}

} // namespace
} // namespace korvath
