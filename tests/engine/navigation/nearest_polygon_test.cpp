#include "engine/navigation/nearest_polygon.h"
#include "engine/navigation/tile_baker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

namespace korvath {
namespace {

/// Four small tiles of ground with a block, a raised deck, a ramp up to it and a volume of the
/// second area, so that boxes cross cells and tiles and points lie over ground on two levels.
class NearestPolygonTest : public ::testing::Test {
protected:
    void SetUp() override { Build(0.0f); }

    /// Makes the mesh anew, with the ground `lift` higher.
    void Build(float lift) {
        mesh = std::make_unique<dtNavMesh>();
        query = std::make_unique<dtNavMeshQuery>();
        settings.tileSize = 8.0f;
        const Quat upright(1.0f, 0.0f, 0.0f, 0.0f);
        const std::vector<ConvexShape> solids = {
            ConvexShape::Box({0, lift - 0.5f, 0}, {40, 0.5f, 40}, upright),
            ConvexShape::Box({-3, 1.5f, 2}, {1.5f, 1.5f, 2.5f}, upright),
            ConvexShape::Box({4, 1.2f, 4}, {2.5f, 0.1f, 2.5f}, upright),
            ConvexShape::Box({4, 0.6f, -1}, {1, 0.1f, 3},
                             Quat(Vec3(glm::radians(-20.0f), 0.0f, 0.0f))),
        };
        const std::vector<NavAreaShape> areas = {
            {ConvexShape::Box({-4, 0, -5}, {3, 2, 1.5f}, upright), 1}};

        const dtNavMeshParams layout{{0, 0, 0}, settings.tileSize, settings.tileSize, 16, 1024};
        EXPECT_TRUE(dtStatusSucceed(mesh->init(&layout)));
        EXPECT_TRUE(dtStatusSucceed(query->init(mesh.get(), 256)));
        for (int z = -1; z <= 0; ++z) {
            for (int x = -1; x <= 0; ++x) {
                const std::optional<BakedTile> tile = BakeTile(settings, x, z, solids, areas);
                ASSERT_TRUE(tile);
                EXPECT_TRUE(dtStatusSucceed(
                    mesh->addTile(tile->data, tile->size, DT_TILE_FREE_DATA, 0, nullptr)));
            }
        }
    }

    NavMeshSettings settings;
    std::unique_ptr<dtNavMesh> mesh;
    std::unique_ptr<dtNavMeshQuery> query;
    NearestPolygonSearch search;
};

TEST_F(NearestPolygonTest, AnswersAsDetoursOwnQueryToTheBit) {
    dtQueryFilter filter;
    int found = 0;
    for (const unsigned short areas : {0xffff, 0x1, 0x2}) {
        filter.setIncludeFlags(areas);
        for (const Vec3& reach :
             {Vec3(0.3f), Vec3(1.0f), Vec3(1.25f, 4.0f, 1.25f), Vec3(3.0f), Vec3(20.0f)}) {
            for (float x = -9.0f; x <= 9.0f; x += 0.37f) {
                for (float z = -9.0f; z <= 9.0f; z += 0.41f) {
                    for (const float y : {0.0f, 1.3f, 3.2f, 6.5f}) {
                        const Vec3 point(x, y, z);
                        dtPolyRef expected = 0;
                        Vec3 expectedPoint(0.0f);
                        query->findNearestPoly(&point.x, &reach.x, &filter, &expected,
                                               &expectedPoint.x);
                        const auto [polygon, nearest] = search.Find(*query, point, reach, filter);
                        ASSERT_EQ(polygon, expected) << x << " " << y << " " << z;
                        if (expected != 0) {
                            ++found;
                            ASSERT_EQ(std::memcmp(&nearest, &expectedPoint, sizeof(Vec3)), 0)
                                << x << " " << y << " " << z;
                        }
                    }
                }
            }
        }
    }
    // Most questions have an answer; some, inside the block or kept out of an area, have none.
    EXPECT_GT(found, 10000);
}

TEST_F(NearestPolygonTest, AnswersAsDetoursOwnQueryForPointsOnTheMesh) {
    // Walkers ask mostly about points that an earlier answer put on the mesh: inside a polygon,
    // on the edge that two share, or at a corner where several meet, on either level.
    dtQueryFilter filter;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-9.0f, 9.0f);
    std::uniform_real_distribution<float> up(-0.5f, 3.5f);
    const Vec3 reaches[] = {Vec3(0.3f), Vec3(1.0f), Vec3(1.25f, 4.0f, 1.25f), Vec3(3.0f)};
    int onMesh = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vec3 start(across(random), up(random), across(random));
        dtPolyRef polygon = 0;
        Vec3 point(0.0f);
        query->findNearestPoly(&start.x, &reaches[3].x, &filter, &polygon, &point.x);
        if (polygon == 0) {
            continue;
        }
        ++onMesh;
        for (const Vec3& offset : {Vec3(0.0f), Vec3(0.0f, 0.2f, 0.0f), Vec3(0.0f, -0.2f, 0.0f)}) {
            for (const Vec3& reach : reaches) {
                const Vec3 center = point + offset;
                dtPolyRef expected = 0;
                Vec3 expectedPoint(0.0f);
                query->findNearestPoly(&center.x, &reach.x, &filter, &expected, &expectedPoint.x);
                const auto [found, nearest] = search.Find(*query, center, reach, filter);
                ASSERT_EQ(found, expected) << center.x << " " << center.y << " " << center.z;
                if (expected != 0) {
                    ASSERT_EQ(std::memcmp(&nearest, &expectedPoint, sizeof(Vec3)), 0)
                        << center.x << " " << center.y << " " << center.z;
                }
            }
        }
    }
    EXPECT_GT(onMesh, 15000);
}

TEST_F(NearestPolygonTest, AMeshMadeAnewIsSearchedAsItIsNow) {
    // The polygons of the new mesh have the old ones' references, but the ground is higher.
    dtQueryFilter filter;
    const Vec3 reach(1.25f, 4.0f, 1.25f);
    const Vec3 point = search.Find(*query, {6.0f, 0.3f, -6.0f}, reach, filter).point;
    EXPECT_EQ(search.Find(*query, point, reach, filter).point, point);
    Build(0.2f);
    search.Forget();
    dtPolyRef expected = 0;
    Vec3 expectedPoint(0.0f);
    query->findNearestPoly(&point.x, &reach.x, &filter, &expected, &expectedPoint.x);
    const auto [polygon, nearest] = search.Find(*query, point, reach, filter);
    EXPECT_EQ(polygon, expected);
    EXPECT_EQ(nearest, expectedPoint);
    EXPECT_GT(nearest.y, point.y + 0.1f);
}

TEST_F(NearestPolygonTest, APointThatIsNotFiniteHasNoAnswer) {
    dtQueryFilter filter;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(search.Find(*query, {nan, 0, 0}, Vec3(1.0f), filter).polygon, 0u);
    EXPECT_EQ(search.Find(*query, {0, 0, 0}, Vec3(INFINITY), filter).polygon, 0u);
    EXPECT_NE(search.Find(*query, {1, 0, 1}, Vec3(1.0f), filter).polygon, 0u);
}

} // namespace
} // namespace korvath
