#include "engine/animation/timeline.h"
#include "engine/core/engine.h"
#include "engine/render/effects/line_renderer.h"
#include "presentation/web_strands/math_web.h"
#include "presentation/web_strands/web_cone_effect.h"
#include "presentation_test.h"
#include "support/game/frame_strip.h"

namespace korvath {
namespace {

class WebStrandsTest : public PresentationTest {
protected:
    Handle<MathWeb> Shoot() {
        const Handle<IWebRenderer> web = Get<IWebSpawner>().Spawn();
        web->OnSpawnComplete().Subscribe([this] { events += "landed "; }).Detach();
        web->OnDestroyed().Subscribe([this] { events += "gone"; }).Detach();
        web->Shoot(hand, wall);
        return web.As<MathWeb>();
    }

    /// How far the strand strays from the straight line between hand and wall.
    float WidestWave(const LineRenderer& line) const {
        float widest = 0.0f;
        for (const Vec3& point : line.points) {
            widest = std::max(widest, Length(Vec2(point - hand->Position())));
        }
        return widest;
    }

    Handle<SceneObject> hand = MarkerAt({0.0f, 3.0f, 0.0f});
    Handle<SceneObject> wall = MarkerAt({0.0f, 3.0f, 30.0f});
    std::string events;
    /// A strand is shaped only while the frames are seen.
    Subscription seen = Engine::Current().Watch();
};

TEST_F(WebStrandsTest, AStrandGrowsInAWaveHoldsTautAtItsConeThenFadesInTheHandThatLetGo) {
    FrameStrip strip("strand", {0.0f, 3.0f, 15.0f}, 30.0f);
    const auto film = [&](int frames, float seconds) {
        for (int frame = 0; frame < frames; ++frame) {
            RunFor(seconds / static_cast<float>(frames));
            strip.Take();
        }
    };
    Handle<MathWeb> web;
    EXPECT_TRUE(LeavesTheGamesNumbers([&] {
        web = Shoot();
        film(3, 0.1f);
    }));
    const LineRenderer& line = *web->Line;
    EXPECT_THAT(line.points.front(), IsNear(hand->Position()));
    EXPECT_NEAR(line.points.back().z, 13.0f, 3.0f);
    EXPECT_GT(WidestWave(line), 0.15f);

    film(3, 0.3f);
    EXPECT_LT(WidestWave(line), 0.02f);
    // The strand stops a cone's height short of the wall, and its last point a spacing (a sixth of
    // a metre) before that; the cone sits on that point.
    EXPECT_NEAR(line.points.back().z, 30.0f - web->WebCone->Height() - 1.0f / 6.0f, 0.01f);
    EXPECT_THAT(web->WebCone->Position(), IsNear(line.points.back()));

    // Let go, it stays in the hand that flies on, and on its anchor, as it fades.
    EXPECT_TRUE(LeavesTheGamesNumbers([&] {
        web->Despawn(true, false);
        hand->SetPosition({2.0f, 4.0f, 0.0f});
        film(3, 0.25f);
    }));
    EXPECT_THAT(line.points.front(), IsNear(hand->Position(), 0.05f));
    EXPECT_NEAR(line.points.back().y, 3.0f, 0.05f);
    EXPECT_NEAR(line.startColor.a, 0.5f, 0.15f);
    // Only an end whose holder is gone falls.
    hand->Destroy();
    film(2, 0.1f);
    EXPECT_LT(line.points.front().y, 4.0f - 0.1f);
    film(3, 0.3f);
    RunFor(0.2f);
    EXPECT_FALSE(web);
    EXPECT_EQ(events, "landed gone");
}

TEST_F(WebStrandsTest, LetGoItsFarEndFollowsWhatItHeldAndFallsOnlyOnceThatIsGoneToo) {
    // A holder goes as a marker does, or is put away as a dead enemy is, and may be taken out
    // again elsewhere, as things kept for reuse are: the strand holds none of that.
    for (const bool isPutAway : {false, true}) {
        for (const bool isLetGo : {false, true}) {
            SCOPED_TRACE(testing::Message() << "put away " << isPutAway << ", let go " << isLetGo);
            wall = MarkerAt({0.0f, 3.0f, 30.0f});
            const auto web = Shoot();
            RunFor(0.6f);
            web->Despawn(true, isLetGo);
            wall->SetPosition({1.0f, 5.0f, 28.0f});
            RunFor(0.05f);
            const Vec3 end = web->Line->points.back();
            EXPECT_NEAR(end.y, 5.0f, 0.1f);
            EXPECT_NEAR(end.z, 28.0f - web->WebCone->Height(), 0.3f);
            if (isPutAway) {
                wall->SetActive(false);
                Step();
                wall->SetPosition({-6.0f, 9.0f, 10.0f});
                wall->SetActive(true);
            } else {
                wall->Destroy();
            }
            RunFor(0.1f);
            const Vec3 later = web->Line->points.back();
            EXPECT_NEAR(later.z, end.z, 0.3f);
            const float drop = end.y - later.y;
            if (isLetGo) {
                EXPECT_GT(drop, 0.05f * web->Data().gravity);
            } else {
                EXPECT_NEAR(drop, 0.0f, 0.02f);
            }
        }
    }
}

TEST_F(WebStrandsTest, AStrandAimedAtOpenAirReachesOnToWhatLiesBeyond) {
    Block({0.0f, 5.0f, 50.5f}, {20.0f, 20.0f, 1.0f});
    const auto web = Shoot();
    RunFor(0.6f);
    const float spacing = 1.0f / 6.0f;
    EXPECT_NEAR(web->Line->points.back().z, 50.0f - web->WebCone->Height() - spacing, 0.2f);

    // Aimed at something solid, it ends there.
    Block(wall->Position() + Vec3(0.0f, 0.0f, 0.4f), {2.0f, 2.0f, 0.8f});
    const auto onTheWall = Shoot();
    RunFor(0.6f);
    EXPECT_NEAR(onTheWall->Line->points.back().z, 30.0f - web->WebCone->Height() - spacing, 0.2f);
}

TEST_F(WebStrandsTest, AHeldStrandKeepsTheWaveOfItsLastGrowingFrameWithAPointEverySpacing) {
    MathWebData data;
    data.spawnDuration = Vec2(0.09f); // The last growing frame is at 0.083 s.
    data.pointsDensity = 10;
    data.waveAmplitude = Vec2(0.2f);
    data.waveFrequency = 0.25f;
    data.verticalAmplitudeFadeFactor = Curve::Constant(1.0f);
    data.spawnFadeFactor.keys = {{0.0f, 1.0f}, {0.95f, 1.0f}, {1.0f, 0.0f}};
    const auto shoot = [&](float length) {
        const Handle<IWebRenderer> web = Get<IWebSpawner>().Spawn(data, data);
        const float cone = web.As<MathWeb>()->WebCone->Height();
        web->Shoot(hand, MarkerAt(hand->Position() + axis::Forward * (length + cone)));
        return web.As<MathWeb>();
    };
    const auto held = shoot(2.05f);
    const auto stub = shoot(0.15f);
    RunFor(0.5f);

    ASSERT_EQ(held->State(), WebState::Spawned);
    const std::vector<Vec3>& points = held->Line->points;
    ASSERT_EQ(points.size(), 20u);
    for (std::size_t index = 0; index < points.size(); ++index) {
        EXPECT_NEAR(points[index].z, 2.05f * 0.05f * static_cast<float>(index), 1e-4f);
    }
    // Its last growing frame was at full wave, which the curve's end would have flattened.
    EXPECT_GT(WidestWave(*held->Line), 0.15f);
    EXPECT_TRUE(stub->Line->points.empty());
}

TEST_F(WebStrandsTest, AStrandOutlivesItsTargetAndMayBeDestroyedByItsOwnListener) {
    const auto web = Shoot();
    wall->Destroy();
    web->OnSpawnComplete().Add(web.Get(), [web] {
        EXPECT_GT(web->Line->points.back().z, 20.0f);
        web->Destroy();
        web->Destroy();
    });
    RunFor(0.5f);
    EXPECT_EQ(events, "landed gone");
}

TEST_F(WebStrandsTest, AStrandGrowsUnseenAndIsShapedTheMomentSomeoneLooks) {
    seen.Reset();
    const auto web = Shoot();
    RunFor(0.5f);
    EXPECT_EQ(events, "landed ");
    EXPECT_TRUE(web->Line->points.empty());

    seen = Engine::Current().Watch();
    ASSERT_FALSE(web->Line->points.empty());
    EXPECT_THAT(web->Line->points.front(), IsNear(hand->Position()));
    EXPECT_NEAR(web->Line->points.back().z, 30.0f - web->WebCone->Height() - 1.0f / 6.0f, 0.01f);
    EXPECT_THAT(web->WebCone->Position(), IsNear(web->Line->points.back()));
}

TEST_F(WebStrandsTest, HiddenStrandsStandStillAndClearingRaisesNoEvent) {
    const auto web = Shoot();
    Get<IWebSpawner>().SetIsWebVisible(false);
    RunFor(1.0f);
    Get<IWebSpawner>().ClearAll();
    Step();
    EXPECT_FALSE(web);
    EXPECT_EQ(events, "");
}

TEST_F(WebStrandsTest, ATimelineGrowsHoldsAndDropsAStrandFromWhereItWasHeld) {
    const auto scene =
        Build(R"({"LineRenderer": {}, "TimelineMathWebController": {"line": ".", "webCone": "Cone"},
        "TimelineDirector": {"tracks": [{"$type": "MathWebTrack", "binding": ".", "clips": [
            {"$type": "MathWebClip", "state": "Spawn", "behaviour": "strand_grow", "easeIn": 1, "connectionAnchor": "Hook"},
            {"$type": "MathWebClip", "state": "Spawned", "behaviour": "strand_grow", "start": 1, "connectionAnchor": "Hook"},
            {"$type": "MathWebClip", "state": "Destroy", "behaviour": "strand_fall", "start": 2, "easeOut": 1}]}]},
        "children": [{"name": "Cone", "template": "web_cone"}, {"name": "Hook", "position": [0, 0, 10.6]}]})");
    const LineRenderer& line = *scene->Get<LineRenderer>();
    scene->Get<TimelineDirector>()->Play();
    Step(30);
    EXPECT_NEAR(line.points.back().z, 5.0f, 0.3f);
    Step(60);
    EXPECT_TRUE(scene->Find("Cone")->IsActiveSelf());
    Step(35);
    scene->Find("Hook")->SetPosition({50.0f, 0.0f, 0.0f});
    Step(25);
    // A spacing, a sixth of a metre, short of where the hook was held.
    EXPECT_THAT(line.points.back(), IsNear({0.0f, -1.2f, 10.6f - 1.0f / 6.0f}, 0.1f));
    Step(60);
    EXPECT_EQ(line.startColor.a, 0.0f);
}

} // namespace
} // namespace korvath
