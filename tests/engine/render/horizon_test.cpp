/*
 * Adds boxes to a horizon around an eye point, then asks whether other boxes are hidden behind
 * them.
 */
#include "engine/render/horizon.h"

#include <gtest/gtest.h>

namespace korvath {
namespace {

TEST(HorizonTest, ARowOfHousesHidesOnlyWhatIsWhollyBehindAndBelowIt) {
    // To the south, where the directions wrap round.
    Horizon horizon({0, 2, 0});
    horizon.Add({{-10, 0, -30}, {0, 20, -20}});
    horizon.Add({{0, 0, -30}, {10, 20, -20}});

    EXPECT_TRUE(horizon.Hides({{-15, 0, -70}, {15, 25, -60}}));
    // From height 2 its top rises 58 over 60, steeper than the roofs' front edge at 18 over 20.
    EXPECT_FALSE(horizon.Hides({{-15, 0, -70}, {15, 60, -60}})) << "rises over the roofs";
    EXPECT_FALSE(horizon.Hides({{-15, 0, -70}, {35, 25, -60}})) << "shows round the corner";
    EXPECT_FALSE(horizon.Hides({{-1, 0, 60}, {1, 1, 62}})) << "is on the other side";
}

TEST(HorizonTest, TheRoofUnderfootHidesNothing) {
    Horizon horizon({0, 22, 0});
    horizon.Add({{-10, 0, -10}, {10, 20, 10}});
    // The roof's edge slopes down 2 over 10, the target's top only 21 over 200, so it shows above
    // the edge.
    EXPECT_FALSE(horizon.Hides({{-1, 0, 200}, {1, 1, 202}}));
}

} // namespace
} // namespace korvath
