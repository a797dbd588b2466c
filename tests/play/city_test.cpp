#include "engine/content/object_template.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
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

// The camera keeps out of only the upper part of a dormer, a box 0.7 m tall; a body keeps out of
// all of it, from the roof up, at the cheeks as well as in front.
TEST_F(CityContentTest, NoBodyStandsInsideADormer) {
    const QueryFilter bodies{LayerMask::Of({"Environment", "stage", "StreetPost"}),
                             Triggers::Ignore};
    int dormers = 0;
    for (const auto& block : Group("CameraBlocks")) {
        const Bounds top = block->Get<BoxCollider>()->WorldBounds();
        if (std::abs(top.Size().y - 0.7f) > 0.05f) {
            continue;
        }
        ++dormers;
        // Near each corner of it, at the height of a hero's hip; two of them are inside the roof.
        const Vec3 middle{top.Center().x, top.min.y - 0.8f, top.Center().z};
        const Vec3 wide = top.Size() * 0.45f;
        for (const float across : {-1.0f, 1.0f}) {
            for (const float along : {-1.0f, 1.0f}) {
                const Vec3 point = middle + Vec3(wide.x * across, 0.0f, wide.z * along);
                EXPECT_FALSE(Physics::OverlapSphere(point, 0.05f, bodies).empty())
                    << block->Name() << " at " << testing::PrintToString(point);
            }
        }
    }
    EXPECT_GT(dormers, 20);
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

TEST_F(CityContentTest, AwayFromThePlazasTheHousesFillEachBuiltSideFromEndToEnd) {
    // A house stands on the ground and is taller than a stack of containers.
    constexpr float Tallest = 12.0f;
    int blocks = 0;
    for (const auto& volume : Group("SwingVolumes")) {
        const Bounds block = volume->Get<BoxCollider>()->WorldBounds();
        const Vec3 size = block.Size();
        const bool isPlaza = std::ranges::any_of(Group("MissionPoints"), [&](const auto& point) {
            return block.Contains(point->Position());
        });
        if (std::max(size.x, size.z) > 200.0f || isPlaza) {
            continue;
        }
        std::optional<Bounds> houses;
        for (const auto& wall : Group("Walls")) {
            const Bounds box = wall->Get<BoxCollider>()->WorldBounds();
            if (block.Contains(box.Center()) && box.min.y < 0.3f && box.Size().y > Tallest) {
                houses =
                    houses ? Bounds{glm::min(houses->min, box.min), glm::max(houses->max, box.max)}
                           : box;
            }
        }
        if (!houses) {
            continue;
        }
        ++blocks;
        // A row along one side at least reaches both of its ends.
        const Vec3 covered = houses->Size();
        EXPECT_TRUE(covered.x > size.x - 0.5f || covered.z > size.z - 0.5f)
            << "the houses of the block at " << testing::PrintToString(block.Center())
            << " cover only " << covered.x << " by " << covered.z;
    }
    EXPECT_GE(blocks, 20);
}

/// A stretch of road between two crossings, and what it offers a hero going along it.
struct Street {
    Vec3 from;
    Vec3 to;
    float width = 0.0f;
    float anchored = 0.0f; ///< The share of its length with a wall to swing from beside it.
    int zipPoints = 0;     ///< Over it or at its sides.
    bool canSwingAlong = false;
    int obstacles = 0; ///< That a runner along its middle or either pavement meets.
};

/// Every street of the city: the roads are the long volumes of air to swing in, and their
/// crossings cut them into streets.
std::vector<Street> Streets(const CityContentTest& city) {
    struct Road {
        float centre;
        float width;
        bool runsNorth;
    };
    std::vector<Road> roads;
    for (const auto& volume : city.Group("SwingVolumes")) {
        const Vec3 size = volume->Get<BoxCollider>()->Size();
        if (std::max(size.x, size.z) > 200.0f) {
            const bool runsNorth = size.z > size.x;
            roads.push_back({runsNorth ? volume->Position().x : volume->Position().z,
                             std::min(size.x, size.z), runsNorth});
        }
    }
    std::vector<Street> streets;
    for (const Road& road : roads) {
        std::vector<Road> crossings;
        std::ranges::copy_if(roads, std::back_inserter(crossings),
                             [&](const Road& other) { return other.runsNorth != road.runsNorth; });
        std::ranges::sort(crossings, {}, &Road::centre);
        for (std::size_t next = 1; next < crossings.size(); ++next) {
            const float start = crossings[next - 1].centre + crossings[next - 1].width * 0.5f;
            const float end = crossings[next].centre - crossings[next].width * 0.5f;
            const auto at = [&](float along) {
                return road.runsNorth ? Vec3(road.centre, 0.0f, along)
                                      : Vec3(along, 0.0f, road.centre);
            };
            streets.push_back({.from = at(start), .to = at(end), .width = road.width});
        }
    }
    return streets;
}

void Measure(const CityContentTest& city, Street& street) {
    const LayerMask scenery = LayerMask::Of({"Environment"});
    const LayerMask solids = LayerMask::Of({"Environment", "stage"});
    const QueryFilter solid{solids, Triggers::Ignore};
    const Vec3 along = Normalized(street.to - street.from);
    const float length = Distance(street.from, street.to);
    const Vec3 across = Cross(axis::Up, along);
    const auto isBuilding = [](const std::optional<RaycastHit>& hit) {
        return hit && hit->collider->Object().Tag() != "Floor";
    };
    // Scenery that a strand takes hold of, as a swing aims it along the street: ahead and up,
    // fanned out to either side, from a hero at a swing's height over the street.
    constexpr float Step = 4.0f;
    constexpr float Strand = 27.0f;
    constexpr float Up = 46.0f;
    constexpr float Fan = 80.0f;
    int samples = 0;
    int anchored = 0;
    for (float at = Step * 0.5f; at < length; at += Step, ++samples) {
        const Vec3 head = street.from + along * at + axis::Up * 8.0f;
        const Vec3 ideal = head + AngleAxis(-Up, across) * along * Strand;
        bool isAnchored = false;
        for (const float side : {1.0f, -1.0f}) {
            const Vec3 spread = AngleAxis(side * Fan, axis::Up) * along;
            for (int ray = 1; ray <= 10 && !isAnchored; ++ray) {
                const Vec3 target = ideal + spread * Strand * (static_cast<float>(ray) / 10.0f);
                isAnchored = isBuilding(
                    Physics::Raycast({head, Normalized(target - head)}, 2.0f * Strand, scenery));
            }
        }
        anchored += isAnchored ? 1 : 0;
    }
    street.anchored = static_cast<float>(anchored) / static_cast<float>(std::max(samples, 1));
    for (const auto& zip : city.Group("ZipPoints")) {
        const Vec3 offset = Horizontal(zip->Position() - street.from);
        const float on = Dot(offset, along);
        if (on >= 0.0f && on <= length &&
            std::abs(Dot(offset, across)) <= street.width * 0.5f + 12.0f) {
            ++street.zipPoints;
        }
    }
    // The air along its middle at a swing's height is clear, and there is a wall to swing from
    // all the way.
    street.canSwingAlong =
        street.anchored == 1.0f &&
        !Physics::SphereCast({street.from + axis::Up * 12.0f, along}, 2.0f, length, solid);
    std::vector<Collider*> met;
    for (const float lane : {0.0f, street.width * 0.5f + 2.0f, -street.width * 0.5f - 2.0f}) {
        const ConvexShape runner =
            ConvexShape::Sphere(street.from + across * lane + axis::Up * 1.0f, 0.35f);
        for (const RaycastHit& hit : Physics::CastAll(runner, along, length, solid)) {
            if (hit.collider->Object().Tag() != "Floor" &&
                std::ranges::find(met, hit.collider.Get()) == met.end()) {
                met.push_back(hit.collider.Get());
            }
        }
    }
    street.obstacles = static_cast<int>(met.size());
}

TEST_F(CityContentTest, TheStreetsAwayFromThePlazasOfferSwingsAndZipsAndLetARunnerThrough) {
    std::vector<Street> streets = Streets(*this);
    // Seven roads each way, cut into six streets by the seven crossing them.
    ASSERT_EQ(streets.size(), 84u);
    // The houses round a plaza are kept low, so that the fight can be reached over them: the
    // streets beside them are measured, but not held to the rest.
    const auto isBesideAPlaza = [&](const Street& street) {
        const Vec3 middle = (street.from + street.to) * 0.5f;
        return std::ranges::any_of(Group("MissionPoints"), [&](const auto& point) {
            const Vec3 offset = glm::abs(point->Position() - middle);
            return offset.x < 45.0f && offset.z < 45.0f;
        });
    };
    std::string table = "street                    anchored  zips  swing  obstacles\n";
    struct Sum {
        int streets = 0;
        float anchored = 0.0f;
        int zips = 0;
        int swingable = 0;
        int obstacles = 0;
    };
    Sum all;
    Sum away;
    for (Street& street : streets) {
        Measure(*this, street);
        const bool isBeside = isBesideAPlaza(street);
        table += fmt::format(
            "({:4.0f}, {:4.0f}) to ({:4.0f}, {:4.0f})  {:7.0f}%  {:4}  {:>5}  {:9}{}\n",
            street.from.x, street.from.z, street.to.x, street.to.z, street.anchored * 100.0f,
            street.zipPoints, street.canSwingAlong ? "yes" : "no", street.obstacles,
            isBeside ? "  beside a plaza" : "");
        for (Sum* sum : {&all, isBeside ? nullptr : &away}) {
            if (sum) {
                ++sum->streets;
                sum->anchored += street.anchored;
                sum->zips += street.zipPoints;
                sum->swingable += street.canSwingAlong ? 1 : 0;
                sum->obstacles += street.obstacles;
            }
        }
        EXPECT_LE(street.obstacles, 16) << testing::PrintToString(street.from);
    }
    for (const auto& [name, sum] :
         {std::pair{"all", all}, std::pair{"away from the plazas", away}}) {
        table +=
            fmt::format("{} {}: anchored {:.1f}% on average, {} zip points, {} to swing "
                        "along, {} obstacles\n",
                        name, sum.streets, sum.anchored * 100.0f / static_cast<float>(sum.streets),
                        sum.zips, sum.swingable, sum.obstacles);
    }
    std::cout << table;
    ASSERT_GE(away.streets, 36);
    EXPECT_GT(away.anchored / static_cast<float>(away.streets), 0.85f);
    EXPECT_GE(away.zips, 6 * away.streets);
    EXPECT_GE(away.swingable, away.streets / 2 + 4);
}

} // namespace
} // namespace korvath
