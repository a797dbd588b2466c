/*
 * Checks the shape queries on layouts worked out by hand and then against one another on random
 * shapes. In the random trials StaysClear and SurelyOverlap are treated as one-sided answers: a
 * yes has to agree with Sweep and Separation, while a no is not held against them.
 */
#include "engine/physics/convex_shape.h"

#include "support/engine/engine_test.h"

#include <gtest/gtest.h>

#include <random>

namespace korvath {
namespace {

const Quat tilted = glm::angleAxis(glm::radians(35.0f), glm::normalize(Vec3(1, 2, 0.5f)));

TEST(ConvexShapeTest, BoundsHoldTheWholeShapeTurnedOrNot) {
    const ConvexShape capsule = ConvexShape::Capsule({1, 0, 2}, {1, 3, 2}, 0.5f);
    EXPECT_EQ(capsule.WorldBounds().min, Vec3(0.5f, -0.5f, 1.5f));
    EXPECT_EQ(capsule.WorldBounds().max, Vec3(1.5f, 3.5f, 2.5f));
    ConvexShape crate = ConvexShape::Box({0, 1, 0}, {1, 2, 3}, Quat(1, 0, 0, 0));
    // The radius rounds the box outward, so it adds to each side: 1 + 2 + 0.25 = 3.25 at the top.
    crate.radius = 0.25f;
    EXPECT_EQ(crate.WorldBounds().min, Vec3(-1.25f, -1.25f, -3.25f));
    EXPECT_EQ(crate.WorldBounds().max, Vec3(1.25f, 3.25f, 3.25f));
    // A quarter turn about the height swaps the other two sizes.
    crate.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
    EXPECT_THAT(crate.WorldBounds().min, IsNear({-3.25f, -1.25f, -1.25f}));
    EXPECT_THAT(crate.WorldBounds().max, IsNear({3.25f, 3.25f, 1.25f}));
}

TEST(ConvexShapeTest, PathsThatKeepClearAreToldFromThoseThatComeNear) {
    const ConvexShape crate = ConvexShape::Box({0, 0, 0}, {1, 1, 1}, tilted);
    const ConvexShape cube = ConvexShape::Box({0, 0, 0}, {1, 1, 1}, Quat(1, 0, 0, 0));
    const ConvexShape wall = ConvexShape::Box({0, 0, 0}, {5, 3, 0.2f}, Quat(1, 0, 0, 0));
    const ConvexShape ball = ConvexShape::Sphere({-6, 0, 2}, 0.5f);
    const Vec3 slant = glm::normalize(Vec3(1, 0, -1));
    // The outcomes show the margin that StaysClear keeps: a gap of 5 cm counts as near though the
    // ball would not touch, while 15 cm at the corner and some 24 cm at the wall count as clear.
    const struct {
        const char* what;
        ConvexShape shape;
        Vec3 direction;
        float distance;
        const ConvexShape& obstacle;
        bool staysClear;
    } cases[] = {
        {"passes a wall a metre off", ball, axis::Right, 12, wall, true},
        {"passes a wall 5 cm off", ConvexShape::Sphere({-6, 0, 0.75f}, 0.5f), axis::Right, 12, wall,
         false},
        {"stops short of it", ball, slant, 1.5f, wall, true},
        {"goes through it", ball, slant, 4, wall, false},
        // The corner is 35 cm from the centre's way, within the bounds that the ball sweeps.
        {"slants past a corner", ConvexShape::Sphere({-3.5f, 0, -1}, 0.2f),
         glm::normalize(Vec3(1, 0, 1)), 6, cube, true},
        {"slants into a corner", ConvexShape::Sphere({-3.5f, 0, -1}, 0.3f),
         glm::normalize(Vec3(1, 0, 1)), 6, cube, false},
        {"starts inside", ConvexShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.3f), axis::Up, 1, crate,
         false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(StaysClear(test.shape, test.direction, test.distance, test.obstacle),
                  test.staysClear)
            << test.what;
        if (test.staysClear) {
            // A path said to be clear must give no hit; where the answer is no, Sweep may say
            // either, so it is not asked.
            EXPECT_FALSE(Sweep(test.shape, test.direction, test.distance, test.obstacle))
                << test.what;
        }
    }
}

TEST(ConvexShapeTest, ASweepNeverHitsWhatItsPathIsSaidToKeepClearOfNorMissesASureOverlap) {
    // The seed is fixed, but the standard leaves the distribution's method to the library, so the
    // shapes may differ between builds; the checks hold for whatever shapes come.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    const auto anyVector = [&](float scale) {
        return Vec3(spread(random), spread(random), spread(random)) * scale;
    };
    const auto anyTurn = [&] {
        return glm::normalize(Quat(spread(random), spread(random), spread(random), spread(random)));
    };
    const auto anyShape = [&](int kind) {
        const Vec3 center = anyVector(4.0f);
        switch (kind % 3) {
        case 0:
            return ConvexShape::Sphere(center, 0.2f + std::abs(spread(random)));
        case 1:
            return ConvexShape::Capsule(center, center + anyVector(2.0f),
                                        0.1f + std::abs(spread(random)));
        default:
            // The 0.05 keeps a box from being flat, as the least radii above keep balls and
            // capsules from being points or lines.
            return ConvexShape::Box(center, glm::abs(anyVector(2.0f)) + 0.05f, anyTurn());
        }
    };
    int cleared = 0;
    int overlapping = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const ConvexShape shape = anyShape(trial);
        // With the kinds taken by remainder of three, trial and trial / 3 go through the nine
        // pairings in nine trials: trial 5 sets a box against a capsule.
        const ConvexShape obstacle = anyShape(trial / 3);
        const Vec3 direction = glm::normalize(anyVector(1.0f));
        const float distance = 10.0f * std::abs(spread(random));
        if (StaysClear(shape, direction, distance, obstacle)) {
            ++cleared;
            EXPECT_FALSE(Sweep(shape, direction, distance, obstacle)) << trial;
            // The path includes its start, so a clear path also means that the two are apart now.
            EXPECT_GT(Separation(shape, obstacle).distance, 0.0f) << trial;
        }
        if (SurelyOverlap(shape, obstacle)) {
            ++overlapping;
            EXPECT_LT(Separation(shape, obstacle).distance, 0.0f) << trial;
        }
    }
    // Most of these shapes lie near one another; the test must still spare a fair share of them.
    EXPECT_GT(cleared, 600);
    // Without these floors, answers that were never yes would pass the loop above unchecked.
    EXPECT_GT(overlapping, 30);
}

} // namespace
} // namespace korvath
