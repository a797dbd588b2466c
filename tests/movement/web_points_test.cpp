#include "engine/content/object_template.h"
#include "movement/movement_utility.h"
#include "movement/web_points/web_handles.h"
#include "support/game/traversal_test.h"

namespace korvath {
namespace {

class WebPointsTest : public TraversalTest {
protected:
    WebPointsTest() { SpawnHero(); }

    std::optional<WebSwingPoint> SwingPoint(WebSwingHand hand) {
        return WebPoints().GetPointForSwinging(hero->Body(), hand);
    }
};

TEST_F(WebPointsTest, ZipPointFollowsTheCameraWithoutFlicker) {
    const Vec3 left(-2.5f, 4, 25);
    const Vec3 right(2.5f, 4, 25);
    AddZipPoint(left, *hero);
    AddZipPoint(right, *hero);
    Look(-8.0f);
    EXPECT_EQ(WebPoints().CurrentZipPoint(), left);
    int changes = 0;
    for (int step = 0; step <= 64; ++step) {
        const Vec3 before = WebPoints().CurrentZipPoint();
        const float tremor = step % 2 == 0 ? 0.4f : -0.4f;
        Look(-8.0f + 0.25f * static_cast<float>(step) + tremor);
        ASSERT_TRUE(WebPoints().HasZipPoint());
        changes += WebPoints().CurrentZipPoint() != before;
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(WebPoints().CurrentZipPoint(), right);
    Look(90.0f);
    EXPECT_FALSE(WebPoints().HasZipPoint());
}

TEST_F(WebPointsTest, WallHidesAZipPoint) {
    AddZipPoint({0, 5, 25}, *hero);
    Step();
    EXPECT_TRUE(WebPoints().HasZipPoint());
    AddBlock({0, 5, 15}, {10, 10, 1});
    Step();
    EXPECT_FALSE(WebPoints().HasZipPoint());
}

TEST_F(WebPointsTest, SwingPointIsAheadAndAboveOnTheSideOfTheHand) {
    AddAvenue(100.0f);
    for (const WebSwingHand hand : {WebSwingHand::Left, WebSwingHand::Right}) {
        const std::optional<WebSwingPoint> point = SwingPoint(hand);
        ASSERT_TRUE(point);
        EXPECT_EQ(point->Hand, hand);
        EXPECT_NEAR(point->Position.x, hand == WebSwingHand::Left ? -13.0f : 13.0f, 0.01f);
        EXPECT_GT(point->Position.y, 10.0f);
        EXPECT_GT(point->Position.z, 10.0f);
    }
}

TEST_F(WebPointsTest, WithoutWallsOnlyASwingVolumeGivesAPoint) {
    EXPECT_FALSE(SwingPoint(WebSwingHand::Left));
    const Handle<SceneObject> tower = AddBlock({20, 30, 20}, {20, 60, 40});
    EXPECT_EQ(SwingPoint(WebSwingHand::Left)->Hand, WebSwingHand::Right);
    tower->SetActive(false);
    AddSwingVolume(50.0f);
    EXPECT_EQ(SwingPoint(WebSwingHand::Left)->Hand, WebSwingHand::Left);
    Place({0, 45, 0});
    EXPECT_FALSE(SwingPoint(WebSwingHand::Left));
}

TEST_F(WebPointsTest, EveryZipPointOfTheCityCanBePerchedOn) {
    Instantiate("city_layout", {.container = &Container::Root()});
    const std::vector<Handle<IWebHandle>>& handles = Resolve<IWebHandlesProvider>().All();
    EXPECT_GT(handles.size(), 100u);
    const LayerMask walkable = hero->Movement().Settings().WalkableLayer();
    for (const Handle<IWebHandle>& handle : handles) {
        hero->Transform().SetPosition(handle->Position());
        SCOPED_TRACE(::testing::PrintToString(handle->Position()));
        EXPECT_TRUE(MovementUtility::IsCollidedWithGround(hero->Body(), walkable, true));
        EXPECT_TRUE(Physics::OverlapSphere(hero->Body().ColliderCenter(), 0.1f, walkable).empty());
    }
}

} // namespace
} // namespace korvath
