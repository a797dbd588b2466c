/*
 * Drops the hero into the sea at three places and checks that he gets back onto the quay by
 * himself and stays there.
 */
#include "support/game/level_test.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

using WaterAreaTest = LevelTest;

TEST_F(WaterAreaTest, AHeroWhoFallsIntoTheSeaLeapsBackOntoTheQuay) {
    Build();
    Play();
    for (const Vec3& offshore : {Vec3(-224, 6, 0), Vec3(-100, 40, -214.6f), Vec3(-223, 6, -223)}) {
        PlaceHero(offshore);
        ASSERT_TRUE(RunUntil([] { return Hero().Position().y < -2.0f; }, 4.0f));
        EXPECT_TRUE(RunUntil(
            [] { return Hero().State().IsOnGround() && Hero().Position().y > -0.1f; }, 5.0f));
        // A further second shows that he stays up instead of sliding back.
        RunFor(1.0f);
        EXPECT_GT(Hero().Position().y, -0.1f);
    }
}

} // namespace
} // namespace korvath
