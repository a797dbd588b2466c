/*
 * Asks a navigation mesh for paths and nearest points on a level with one building in the middle,
 * and compares the answers with distances worked out from the layout. Tests change the scene and
 * ask again straight away, so answers must follow the present geometry and area volumes without a
 * step in between. Later tests cover reused result objects, ground baked ahead of the questions,
 * and levels that are destroyed.
 */
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics.h"
#include "support/engine/engine_test.h"
#include "support/engine/scenery.h"

namespace korvath {
namespace {

using namespace scenery;

class NavMeshTest : public EngineTest {
protected:
    // The building covers -6 to 6 in x and z and is 15 high. Both members have initializers, so
    // the level exists before this body adds to it.
    NavMeshTest() {
        level->Add<NavMeshSurface>()->settings.maxDetour = 12.0f;
        AddGround(level);
        AddBlock({-6, 0, -6}, {6, 15, 6}, level);
    }

    Handle<SceneObject> level = SceneObject::Create("Level");
    NavMesh& mesh = NavMesh::Current();
};

TEST_F(NavMeshTest, PathGoesRoundABuildingAndStraightAcrossOpenGround) {
    const NavMeshPath path = mesh.CalculatePath({1, 0, -10}, {1, 0, 10});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_THAT(path.corners.back(), IsNear({1, 0, 10}, 0.1f));
    float length = 0.0f;
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const Vec3 leg = path.corners[i] - path.corners[i - 1];
        // Each leg is swept one unit above the ground with a ball of radius 0.3, which would hit
        // the building if the path cut through it.
        EXPECT_FALSE(Physics::SphereCast({path.corners[i - 1] + axis::Up, leg}, 0.3f, Length(leg)));
        length += Length(leg);
    }
    // With corners about 6.7 from the middle, the near side takes 6.6 + 13.4 + 6.6 = 26.6 and the
    // far side about 30.2, so the limit also demands the shorter way.
    EXPECT_LT(length, 29.0f);

    // This line passes the building at about z = -12.5, so start and end are the only corners.
    EXPECT_EQ(mesh.CalculatePath({-20, 0, -10}, {20, 0, -15}).corners.size(), 2u);
}

TEST_F(NavMeshTest, ThereIsNoGroundInsideABuildingAndNoWayOntoItsRoof) {
    const std::optional<Vec3> nearest = mesh.SamplePosition({3, 0, 0}, 20.0f);
    ASSERT_TRUE(nearest);
    // The wall stands at x = 6 and the mesh keeps some distance from it, so the nearest ground is
    // near 6.7.
    EXPECT_THAT(*nearest, IsNear({6.7f, 0, 0}, 0.3f));
    // From the middle that ground is 6.7 away, beyond a reach of 4.
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 4.0f));
    // The roof can be named as a goal but not reached, which gives a partial path; 40 up in the
    // air there is nothing to head for, which makes the question invalid.
    EXPECT_EQ(mesh.CalculatePath({10, 0, 0}, {0, 15, 0}).status, NavMeshPathStatus::Partial);
    EXPECT_EQ(mesh.CalculatePath({10, 0, 0}, {10, 40, 0}).status, NavMeshPathStatus::Invalid);
}

TEST_F(NavMeshTest, PathClimbsAKerbAndARamp) {
    AddBlock({8, 0, 2}, {22, 0.2f, 22}, level);
    AddRamp({15, 0.2f, 5}, 25.0f, level);
    EXPECT_EQ(mesh.CalculatePath({15, 0, 0}, {15, 4, 13}).status, NavMeshPathStatus::Complete);
}

TEST_F(NavMeshTest, AnAreaCanBeCrossedOnlyWithItsMask) {
    const auto moat = level->Add<NavMeshVolume>();
    moat->area = "SpawnZone";
    // Centred on the level, the strip covers z from -2 to 2 and is too long to be walked round, so
    // any way from z = -8 to 8 must cross it.
    moat->size = {400, 4, 4};
    const NavAreaMask walkable = mesh.AreaMask("Walkable");
    const Vec3 from(10, 0, -8);
    const Vec3 to(10, 0, 8);
    EXPECT_EQ(mesh.CalculatePath(from, to, walkable).status, NavMeshPathStatus::Partial);
    EXPECT_EQ(mesh.CalculatePath(from, to, walkable | mesh.AreaMask("SpawnZone")).status,
              NavMeshPathStatus::Complete);
    // From z = 1 the nearer bank is at 2, one unit away, while the other is three away.
    EXPECT_NEAR(mesh.SamplePosition({10, 0, 1}, 5.0f, walkable)->z, 2.0f, 0.3f);
}

TEST_F(NavMeshTest, AQuestionAskedAgainIsAnsweredForTheMeshAsItIsNow) {
    const Vec3 from(10, 0, -8);
    const Vec3 to(10, 0, 8);
    const NavAreaMask walkable = mesh.AreaMask("Walkable");
    const Vec3 inMoat(10, 0, 1);
    const NavMeshPath first = mesh.CalculatePath(from, to, walkable);
    ASSERT_EQ(first.status, NavMeshPathStatus::Complete);
    // Asking twice gives the mesh a chance to keep its answer. Once the moat appears, and again
    // once it is switched off, a kept answer would be wrong.
    EXPECT_EQ(mesh.CalculatePath(from, to, walkable).corners, first.corners);
    EXPECT_NEAR(mesh.SamplePosition(inMoat, 5.0f, walkable)->z, 1.0f, 0.1f);

    const auto moat = SceneObject::Create("Moat", *level)->Add<NavMeshVolume>();
    moat->area = "SpawnZone";
    moat->size = {400, 4, 4};
    EXPECT_EQ(mesh.CalculatePath(from, to, walkable).status, NavMeshPathStatus::Partial);
    EXPECT_NEAR(mesh.SamplePosition(inMoat, 5.0f, walkable)->z, 2.0f, 0.3f);
    moat->Object().SetActive(false);
    EXPECT_EQ(mesh.CalculatePath(from, to, walkable).status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(mesh.SamplePosition(inMoat, 5.0f, walkable)->z, 1.0f, 0.1f);
}

TEST_F(NavMeshTest, WithoutUseForAPartialPathTheWayIsTheSameAndADeadEndComesBare) {
    // The first two routes have to go round the building and the third is straight. As all can be
    // completed, doing without partial paths must not change a single corner.
    for (const auto& [from, to] : {std::pair<Vec3, Vec3>{{1, 0, -10}, {1, 0, 10}},
                                   {{-30, 0, -30}, {30, 0, 25}},
                                   {{-20, 0, -10}, {20, 0, -15}}}) {
        const NavMeshPath bare = mesh.CalculatePath(from, to, allNavAreas, PartialPaths::Unwanted);
        EXPECT_EQ(bare.status, NavMeshPathStatus::Complete);
        EXPECT_EQ(mesh.CalculatePath(from, to).corners, bare.corners);
    }

    const Vec3 from(10, 0, -8);
    const Vec3 to(10, 0, 8);
    const NavAreaMask walkable = mesh.AreaMask("Walkable");
    const NavAreaMask spawn = mesh.AreaMask("SpawnZone");
    const auto moat = SceneObject::Create("Moat", *level)->Add<NavMeshVolume>();
    moat->area = "SpawnZone";
    moat->size = {400, 4, 4};
    // This question comes before the one that wants corners, so an empty answer kept from here and
    // handed out there would be noticed.
    const NavMeshPath cut = mesh.CalculatePath(from, to, walkable, PartialPaths::Unwanted);
    EXPECT_EQ(cut.status, NavMeshPathStatus::Partial);
    EXPECT_TRUE(cut.corners.empty());
    // The same question from one who wants the partial path gets its corners.
    const NavMeshPath partial = mesh.CalculatePath(from, to, walkable);
    EXPECT_EQ(partial.status, NavMeshPathStatus::Partial);
    EXPECT_FALSE(partial.corners.empty());
    EXPECT_EQ(mesh.CalculatePath(from, to, walkable | spawn, PartialPaths::Unwanted).status,
              NavMeshPathStatus::Complete);

    moat->Object().SetActive(false);
    EXPECT_EQ(mesh.CalculatePath(from, to, walkable, PartialPaths::Unwanted).status,
              NavMeshPathStatus::Complete);
}

TEST_F(NavMeshTest, APathAskedIntoAnotherIsAnsweredAsIfAskedAfresh) {
    // Round the building, straight, off the mesh, a dead end without its corners, and the round
    // way again, each into the path that held the one before.
    const auto moat = SceneObject::Create("Moat", *level)->Add<NavMeshVolume>();
    moat->area = "SpawnZone";
    moat->size = {400, 4, 4};
    // Moves the strip to z from 28 to 32, clear of the building, so that only the last two
    // questions have to cross it.
    moat->center = {0, 0, 30};
    const NavAreaMask walkable = mesh.AreaMask("Walkable");
    // The order matters: the checks below pick out questions 2, 4 and 5 by index, and neighbours
    // differ in length and status so that leftovers would show.
    const struct {
        Vec3 from;
        Vec3 to;
        PartialPaths partial;
    } questions[] = {
        {{1, 0, -10}, {1, 0, 10}, PartialPaths::Wanted},
        {{-20, 0, -10}, {20, 0, -15}, PartialPaths::Unwanted},
        {{10, 0, 0}, {10, 40, 0}, PartialPaths::Wanted},
        {{1, 0, -10}, {1, 0, 10}, PartialPaths::Unwanted},
        {{10, 0, 22}, {10, 0, 38}, PartialPaths::Unwanted},
        {{10, 0, 22}, {10, 0, 37}, PartialPaths::Wanted},
    };
    std::vector<NavMeshPath> fresh;
    for (const auto& [from, to, partial] : questions) {
        fresh.push_back(mesh.CalculatePath(from, to, walkable, partial));
    }
    EXPECT_EQ(fresh[2].status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(fresh[4].corners.empty());
    EXPECT_FALSE(fresh[5].corners.empty());
    // Once as the mesh is made anew, without answers kept from before, and once more with them.
    moat->Object().SetActive(false);
    moat->Object().SetActive(true);
    // Lives through both rounds, so the first question of the second round is answered into the
    // last result of the first.
    NavMeshPath reused;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            const auto& [from, to, partial] = questions[i];
            // Status and corners must both be replaced in full: the straight path, for one,
            // follows a longer one whose extra corners must go.
            mesh.CalculatePath(from, to, walkable, partial, reused);
            EXPECT_EQ(reused.status, fresh[i].status) << round << " " << i;
            EXPECT_EQ(reused.corners, fresh[i].corners) << round << " " << i;
        }
    }
}

TEST_F(NavMeshTest, GroundBakedAheadIsInForTheFirstQuestion) {
    // No step follows, so the first question must already count the ground that was asked for
    // here.
    mesh.Prepare({0, 0, 0}, 30.0f);
    EXPECT_THAT(mesh.SamplePosition({3, 0, 0}, 20.0f).value_or(Vec3(0.0f)),
                IsNear({6.7f, 0, 0}, 0.3f));
    EXPECT_EQ(mesh.CalculatePath({1, 0, -10}, {1, 0, 10}).status, NavMeshPathStatus::Complete);
}

TEST_F(NavMeshTest, GroundBeyondWhatWasBakedIsBakedWhenAskedFor) {
    mesh.Prepare({0, 0, 0}, 60.0f);
    EXPECT_TRUE(mesh.SamplePosition({10, 0, 10}, 1.0f));
    // Off to one side of the baked ground, then reaching over both.
    EXPECT_NEAR(mesh.SamplePosition({150, 0, 10}, 1.0f).value_or(Vec3(0.0f)).x, 150.0f, 0.1f);
    EXPECT_EQ(mesh.CalculatePath({-150, 0, -150}, {150, 0, 150}).status,
              NavMeshPathStatus::Complete);
}

TEST_F(NavMeshTest, ALevelCanGoWhileItsGroundIsBakingAhead) {
    mesh.Prepare({0, 0, 0}, 60.0f);
    // The level goes right after baking was requested, and ground baked for it must not turn up
    // afterwards.
    level->Destroy();
    Step();
    EXPECT_FALSE(mesh.SamplePosition({10, 0, 10}, 1.0f));
}

TEST_F(NavMeshTest, MeshGoesWithItsLevel) {
    // Asking first makes sure that there is ground to lose before the level is destroyed.
    EXPECT_TRUE(mesh.SamplePosition({10, 0, 10}, 1.0f));
    level->Destroy();
    Step();
    EXPECT_FALSE(mesh.SamplePosition({10, 0, 10}, 1.0f));
}

} // namespace
} // namespace korvath
