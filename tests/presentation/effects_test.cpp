/*
 * Builds loot, blob shadows and scene scripts from small descriptions and checks where they are
 * after some frames. Loot is also held to leaving the game's numbers as they were, both when its
 * pieces are new and when they are used again. The shadows and the blended reflections work only
 * while somebody watches the engine, so those tests hold a subscription from Watch for as long as
 * they need the effect.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/quality.h"
#include "metagame/core/resources.h"
#include "presentation/effects/loot.h"
#include "presentation/effects/scene_effects.h"
#include "presentation_test.h"
#include "support/game/frame_strip.h"
#include "units/contracts/unit_presentation.h"

namespace korvath {
namespace {

using EffectsTest = PresentationTest;

TEST_F(EffectsTest, LootScattersThenChasesItsEarnerAndIsUsedAgain) {
    Block({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    const auto hero = MarkerAt({6.0f, 0.0f, 0.0f});
    int collected = 0;
    EXPECT_TRUE(LeavesTheGamesNumbers([&] {
        Get<IUnitFeedback>().SpawnLoot(Cash(50), {}, hero, {});
        RunFor(0.9f);
    }));
    const auto pieces = World::Current().FindAll<WorldLoot>();
    // The cash is worth 50, but the number of pieces stops at the manager's limit.
    ASSERT_EQ(std::ssize(pieces), Get<SpawnLootManager>().maxSpawnCount);
    for (const auto& piece : pieces) {
        EXPECT_GT(Length(Horizontal(piece->Object().Position())), 0.5f);
        EXPECT_GT(piece->Object().Position().y, -0.1f);
        piece->collectEvent.Add(hero.Get(), [&, piece] {
            // Adds one only for a piece that is near the hero when it is collected, so one taken
            // elsewhere leaves the total short.
            collected += Distance(piece->Object().Position(), hero->Position()) < 1.0f;
        });
    }
    // The hero moves after the loot has scattered, so the pieces must chase where he is now and
    // not where he stood when they were spawned.
    hero->SetPosition({-8.0f, 0.0f, 3.0f});
    RunFor(1.0f);
    EXPECT_EQ(collected, std::ssize(pieces));

    // The pool's pick of a piece to use again is its own too.
    EXPECT_TRUE(
        LeavesTheGamesNumbers([&] { Get<IUnitFeedback>().SpawnLoot(Cash(3), {}, hero, {}); }));
    // Inactive pieces are counted too, so a new piece made while collected ones lie unused would
    // show.
    EXPECT_EQ(World::Current().FindAll<WorldLoot>(Inactive::Include).size(), pieces.size());
}

TEST_F(EffectsTest, ABlobShadowFollowsTheGroundDownhill) {
    Block({0.0f, 1.0f, 0.0f}, Vec3(2.0f));
    Block({2.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    const auto unit = Build(
        R"({"position": [0, 2.2, 0], "children": [{"name": "Shadow", "template": "blob_shadow"}]})");
    const auto shadow = unit->Find("Shadow");
    // Off its parent, the shadow is no longer carried by the unit's transform, and any move seen
    // below is its own doing.
    shadow->SetParent({});
    const Vec3 start = shadow->Position();
    // Nobody sees it, so it stays; it is on the ground as soon as someone does.
    Step();
    EXPECT_EQ(shadow->Position(), start);
    const Subscription drawn = Engine::Current().Watch();
    // No step has run since Watch, so the shadow must have been placed by the call itself. The
    // first block's top is at 1 + 1 = 2.
    EXPECT_NEAR(shadow->Position().y, 2.0f, 0.05f);
    // Just past the first block's edge at x = 1 and over the second block, whose top is at 1.
    unit->SetPosition({1.2f, 2.2f, 0.0f});
    Step();
    EXPECT_THAT(shadow->Position(), IsNear({1.2f, 1.0f, 0.0f}, 0.05f));
}

TEST_F(EffectsTest, ABlobShadowLiesFlatOnASlopeAllTheWayDown) {
    const Quat tilt = Euler({20.0f, 0.0f, 0.0f});
    const Handle<SceneObject> slope = Build(R"({"layer": "stage", "BoxCollider": {},
        "MeshRenderer": {"shape": "Cube", "material": {"colors": {"_Color": "#7090A0"}}}})");
    slope->SetLocalTransform({0.0f, 2.0f, 0.0f}, tilt, {4.0f, 1.0f, 12.0f});
    const Vec3 normal = tilt * axis::Up;
    // The middle of the top face: the slab is 1 thick, so it lies 0.5 from the centre along the
    // normal.
    const Vec3 surface = slope->Position() + normal * 0.5f;
    const auto unit = Build(R"({"children": [{"name": "Shadow", "template": "blob_shadow"},
        {"MeshRenderer": {"shape": "Sphere", "material": {"colors": {"_Color": "#D04040"}}},
         "position": [0, 0.5, 0], "scale": 0.6}]})");
    const auto shadow = unit->Find("Shadow");
    shadow->SetParent({});

    // Blob shadows are what the low quality draws.
    Engine::Get<GraphicsQuality>().preset = GraphicsPreset::Low;
    const Subscription drawn = Engine::Current().Watch();
    FrameStrip strip("blob_shadow_slope", surface, 12.0f);
    for (int frame = 0; frame < FrameStrip::Columns * FrameStrip::Rows; ++frame) {
        // Twelve frames run from -5 to 5, inside the slope's length of 12, which reaches 6 either
        // way.
        const float along = -5.0f + frame * 10.0f / 11.0f;
        const Vec3 onSlope = surface + tilt * axis::Forward * along;
        // The unit's height goes round 0.4, 0.5 and 0.6, and the shadow must not bob with it.
        unit->SetPosition(onSlope + axis::Up * (0.4f + 0.1f * (frame % 3)));
        Step();
        strip.Take();
        // Measured along the slope's normal, not straight up: the shadow floats 0.03 off the
        // surface.
        EXPECT_NEAR(Dot(shadow->Position() - surface, normal), 0.03f, 0.01f) << frame;
        EXPECT_THAT(shadow->Up(), IsNear(normal, 1e-3f)) << frame;
    }
}

TEST_F(EffectsTest, TheSceneScriptsRun) {
    const auto scene = Build(R"({"children": [
        {"name": "Near", "ReflectionProbe": {}}, {"name": "Far", "position": [8, 0, 0], "ReflectionProbe": {}},
        {"name": "Car", "position": [2, 0, 1], "Rotator": {}, "ProbeBlender": {"AffectedMaterials": [{"shader": "Reflective"}]}},
        {"name": "Arc", "ElectricLine": {"startPoint": "Near", "endPoint": "Far", "electricMat": {}, "pointCount": 8, "randomValue": 0.1}},
        {"name": "Screen", "Canvas": {}, "Image": {}, "EllipsePropertySetter": {}, "RectPropertySetterBySlider": {}, "Slider": {"value": 0.25}}]})");
    Step(60);
    EXPECT_THAT(scene->Find("Car")->Forward(), IsNear(axis::Right));
    // The reflections are mixed only while somebody looks, and at once when somebody starts to.
    const Material& paint = *scene->Find("Car")->Get<ProbeBlender>()->AffectedMaterials[0];
    // The fallback of -1 comes back, which shows that nothing has set the value while nobody
    // watches.
    EXPECT_EQ(paint.GetFloat("_BlendCubemaps", -1.0f), -1.0f);
    const Subscription seen = Engine::Current().Watch();
    // The car is at x = 2 between probes at 0 and 8, so the blend is 2 / 8, again without a step
    // after Watch.
    EXPECT_FLOAT_EQ(paint.GetFloat("_BlendCubemaps"), 0.25f);
    const auto& arc = scene->Find("Arc")->Get<LineRenderer>()->points;
    EXPECT_THAT(arc.back(), IsNear({8.0f, 0.0f, 0.0f}));
    EXPECT_THAT(arc[4], IsNear({3.0f, 0.0f, 0.0f}, 0.7f));
    const ImageMaterial& material = scene->Find("Screen")->Get<Image>()->material;
    EXPECT_EQ(material.GetFloat("_Radius"), 320.0f);
    // About 538.5, the sine being taken at the one second that the 60 steps make.
    EXPECT_NEAR(*material.GetFloat("_XRadius"), 640.0f * std::sin(1.0f), 1.0f);

    scene->Find("Car")->SetPosition({4.0f, 0.0f, 1.0f});
    // The subscription is still held, so the blend follows the car to 4 / 8.
    Step(2);
    EXPECT_FLOAT_EQ(paint.GetFloat("_BlendCubemaps"), 0.5f);
}

} // namespace
} // namespace korvath
