/*
 * Watches parts of the first plaza's scenery over time: an ornament that turns, the chrome
 * material that blends reflection pictures, and an electric arc between two poles. Each test takes
 * a reading, lets the game run, and compares it with a later one.
 */
#include "engine/content/asset_ref.h"
#include "engine/core/engine.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/world.h"
#include "play/whole_game.h"

#include <set>

namespace korvath {
namespace {

/// The scenery of the first plaza that moves by itself, in the running game.
class MovingSceneryTest : public WholeGameTest {
protected:
    void SetUp() override { LaunchToBattle(); }

    static Handle<SceneObject> Part(std::string_view path) {
        return World::Current().Find(fmt::format("MovingScenery/{}", path));
    }
};

TEST_F(MovingSceneryTest, TheFountainOrnamentTurnsAndItsChromeMixesThePicturesItPasses) {
    const Handle<SceneObject> head = Part("FountainOrnamentA/Head");
    ASSERT_TRUE(head);
    const Vec3 before = head->Forward();
    RunFor(0.5f);
    // Half a second for 45 degrees is a quarter turn a second. The angle has no sign, so the
    // direction of the turn is not checked.
    EXPECT_NEAR(Angle(before, head->Forward()), 45.0f, 2.0f);

    // The chrome mixes its pictures only while somebody sees the frames.
    const Subscription seen = Engine::Current().Watch();
    const Material& chrome = *AssetRef<Material>("city_chrome");
    float least = 1.0f;
    float most = 0.0f;
    std::set<const Texture*> nearest;
    // At sixty frames a second this is four seconds, and at 90 degrees a second that is one full
    // turn, enough to pass all four pictures.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Step();
        least = std::min(least, chrome.GetFloat("_BlendCubemaps"));
        most = std::max(most, chrome.GetFloat("_BlendCubemaps"));
        nearest.insert(chrome.GetTexture("_Cube1").get());
    }
    EXPECT_LT(least, 0.1f);
    EXPECT_GT(most, 0.35f);
    EXPECT_EQ(nearest.size(), 4u);
}

TEST_F(MovingSceneryTest, TheArcRunsFromPoleToPoleAndCracklesInBetween) {
    const Handle<LineRenderer> arc = Part("PowerPolesA/Arc")->Get<LineRenderer>();
    ASSERT_TRUE(arc);
    ASSERT_EQ(arc->points.size(), 14u);
    EXPECT_EQ(arc->points.front(), Part("PowerPolesA/PoleSouth/Insulator")->Position());
    EXPECT_EQ(arc->points.back(), Part("PowerPolesA/PoleNorth/Insulator")->Position());
    // This is a copy, because the arc's own points change while the game runs.
    const std::vector<Vec3> shape = arc->points;
    RunFor(0.2f);
    // Point 7 of 0 to 13 lies next to the middle: it must have moved, yet stay within 2 units of
    // the midpoint between the poles.
    EXPECT_NE(arc->points[7], shape[7]);
    EXPECT_LT(Distance(arc->points[7], (arc->points.front() + arc->points.back()) / 2.0f), 2.0f);
}

} // namespace
} // namespace korvath
