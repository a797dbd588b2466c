#include "engine/content/object_template.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

/// What the game's rules take for granted about the shipped city.
struct CityContentTest : EngineTest {
    std::vector<Handle<SceneObject>> Group(const std::string& name) const {
        return city->Find(name)->Children();
    }

    bool CanStandAt(Vec3 feet) const {
        return Physics::Raycast({feet + axis::Up * 0.1f, axis::Down}, 0.3f, solid) &&
               Physics::OverlapSphere(feet + axis::Up * 0.5f, 0.4f, solid).empty();
    }

    const Handle<SceneObject> city = Instantiate("city_layout", {.inject = false});
    const LayerMask solid = LayerMask::Of({"Environment", "stage", "AreaCollider"});
};

TEST_F(CityContentTest, EverySiteIsLevelRoomyAndNearAZipPoint) {
    ASSERT_GE(Group("MissionPoints").size(), 12u);
    for (const auto& site : Group("MissionPoints")) {
        SCOPED_TRACE(site->Name());
        const Vec3 centre = site->Position();
        EXPECT_EQ(centre.y, 0.0f);
        for (float heading = 0.0f; heading < 360.0f; heading += 5.0f) {
            const Vec3 outwards = Euler(0.0f, heading, 0.0f) * axis::Forward;
            EXPECT_FALSE(Physics::Raycast({centre + axis::Up * 0.3f, outwards}, 14.0f, solid));
            EXPECT_TRUE(CanStandAt(centre + outwards * 13.0f));
        }
        EXPECT_FALSE(Physics::OverlapSphere(centre, 29.0f, LayerMask::Of({"WebHandle"})).empty());
    }
}

TEST_F(CityContentTest, TheHeroCanStandWhereverHeIsPut) {
    for (const char* group : {"PlayerSpawnPoints", "ZipPoints"}) {
        for (const auto& point : Group(group)) {
            EXPECT_TRUE(CanStandAt(point->Position()))
                << point->Name() << " at " << testing::PrintToString(point->Position());
        }
    }
}

TEST_F(CityContentTest, AnEnemyCanWalkFromADoorstepToTheFight) {
    NavMesh& mesh = NavMesh::Current();
    const Vec3 centre = Group("MissionPoints").front()->Position();
    const std::optional<Vec3> doorstep =
        mesh.SamplePosition(centre, 25.0f, mesh.AreaMask("SpawnZone"));
    ASSERT_TRUE(doorstep);
    EXPECT_EQ(mesh.CalculatePath(*doorstep, centre).status, NavMeshPathStatus::Complete);
}

TEST_F(CityContentTest, TheWorldIsClosed) {
    for (float heading = 0.0f; heading < 360.0f; heading += 7.5f) {
        for (const float pitch : {-80.0f, -20.0f, 0.0f, 20.0f, 35.0f}) {
            const Ray ray{{0.0f, 160.0f, 0.0f}, Euler(pitch, heading, 0.0f) * axis::Forward};
            EXPECT_TRUE(Physics::Raycast(ray, 400.0f, solid)) << heading << ", " << pitch;
        }
    }
}

TEST_F(CityContentTest, BothAvenuesAreClearForSwingingFromEndToEnd) {
    for (const Vec3& along : {axis::Forward, axis::Right}) {
        EXPECT_FALSE(
            Physics::SphereCast({axis::Up * 14.0f - along * 190.0f, along}, 8.0f, 380.0f, solid));
    }
}

} // namespace
} // namespace korvath
