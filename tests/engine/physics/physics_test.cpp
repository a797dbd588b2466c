/*
 * Puts questions to the physics world, such as rays, casts, overlaps and closest points, and
 * checks contact reports and falling bodies. Many questions are asked straight after objects are
 * placed or changed, with no step between, so they must see the scene as it stands; contacts come
 * with steps, and a ContactLog component on an object writes them down. The larger crowds are
 * checked against a plain loop over the boxes or against a fresh query, which also pins the order
 * of the overlaps: boxes filed first come first.
 */
#include "engine/physics/collider_tree.h"
#include "engine/physics/contact_listeners.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "support/engine/engine_test.h"
#include "support/engine/scenery.h"

#include <random>

namespace korvath {
namespace {

using namespace scenery;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ContactLog final : Component, ITriggerListener, ICollisionListener {
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const Collision& collision) override { Note("hit", collision.collider); }
    void OnCollisionExit(const Collision& collision) override { Note("part", collision.collider); }
    // Gives lines such as "enter Volume", so a test can compare kind, name and order at once.
    void Note(const std::string& what, const Collider& other) {
        lines.push_back(what + " " + other.Object().Name());
    }
    std::vector<std::string> lines;
};

class PhysicsTest : public EngineTest {
protected:
    template <class Shape>
    static Handle<Shape> AddAt(Vec3 position, std::string name = "Thing") {
        const Handle<SceneObject> object = SceneObject::Create(std::move(name));
        object->SetPosition(position);
        return object->Add<Shape>();
    }
    // Empties the log as it answers, so the next call returns just what came since. A second log
    // in the scene keeps its lines.
    std::vector<std::string> ContactsAfterAStep(ContactLog& log) {
        Step(2);
        return std::exchange(log.lines, {});
    }
    const Ray ahead{{0, 0, 0}, axis::Forward};
};

TEST_F(PhysicsTest, RayFindsEveryKindOfShapeNearestFirst) {
    // Added farthest first, so that the order of the hits can't come from the order of adding. The
    // slope starts at z = 15, 5 m below the ray, and at 45 degrees meets it at 20.
    AddRamp({0, -5, 15}, 45.0f);
    AddAt<CapsuleCollider>({0, 0, 9});
    // The ball takes its size from the largest scale: 0.5 * 2 = 1, so it is met at 6 - 1 = 5 and
    // not at 5.5.
    AddAt<SphereCollider>({0, 0, 6})->Object().SetLocalScale({1, 2, 1});
    AddAt<BoxCollider>({0, 0, 3});
    // The ray starts inside this box, which therefore is not among the four hits.
    AddAt<BoxCollider>({0, 0, 0}, "Around the origin");

    const std::vector<RaycastHit> hits = Physics::RaycastAll(ahead, 100.0f);
    ASSERT_EQ(hits.size(), 4u);
    const float distances[] = {2.5f, 5.0f, 8.5f, 20.0f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_THAT(hits[i].point, IsNear({0, 0, distances[i]}, 0.01f));
        EXPECT_THAT(hits[i].normal, IsNear(i < 3 ? axis::Back : Normalized({0, 1, -1}), 0.01f));
    }
    EXPECT_FALSE(Physics::Raycast(ahead, 2.4f));
}

TEST_F(PhysicsTest, TheNearestHitIsTheFirstOfAllHitsNearestFirstEvenAmongEquals) {
    // A ray down the seam between two boxes meets both at once; the box filed first comes first.
    const auto later = AddAt<BoxCollider>({0, 0, 5});
    const auto left = AddAt<BoxCollider>({-0.5f, 0, 3});
    const auto right = AddAt<BoxCollider>({0.5f, 0, 3});
    const std::vector<RaycastHit> hits = Physics::RaycastAll(ahead, 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].distance, hits[1].distance);
    const std::optional<RaycastHit> nearest = Physics::Raycast(ahead, 100.0f);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->collider, hits[0].collider);
    EXPECT_EQ(nearest->collider, left.Get());
    EXPECT_EQ(nearest->distance, hits[0].distance);

    // A shape cast the same way meets the two at once as well.
    const ConvexShape ball = ConvexShape::Sphere({0, 0, 0}, 0.25f);
    const std::optional<RaycastHit> met = Physics::Cast(ball, axis::Forward, 100.0f);
    ASSERT_TRUE(met);
    EXPECT_EQ(met->collider, left.Get());
    EXPECT_NEAR(met->distance, 2.25f, 0.01f);
    later->SetEnabled(false);
    right->SetEnabled(false);
    left->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ahead, 100.0f));
    EXPECT_FALSE(Physics::Cast(ball, axis::Forward, 100.0f));
}

TEST_F(PhysicsTest, QueriesFollowTheObjectWithinTheFrame) {
    const auto box = AddAt<BoxCollider>({0, 0, 3});
    const auto parent = SceneObject::Create("Parent");
    box->Object().SetParent(parent);
    EXPECT_TRUE(Physics::Raycast(ahead, 10.0f));
    parent->SetPosition({5, 0, 0});
    EXPECT_FALSE(Physics::Raycast(ahead, 10.0f));
    parent->SetActive(false);
    // Back on the ray but inactive, so what hides the box is the switch and not its place.
    parent->SetPosition({0, 0, 0});
    EXPECT_FALSE(Physics::Raycast(ahead, 10.0f));
    parent->SetActive(true);
    box->SetIsTrigger(true);
    EXPECT_TRUE(Physics::Raycast(ahead, 10.0f));
    // Triggers are found unless the question asks to ignore them; the layer below is left out
    // without being asked.
    EXPECT_FALSE(Physics::Raycast(ahead, 10.0f, {LayerMask::All(), Triggers::Ignore}));
    box->Object().SetLayer(Layer::Named("Ignore Raycast"));
    EXPECT_FALSE(Physics::Raycast(ahead, 10.0f));
}

TEST_F(PhysicsTest, OnlyTheListingCastReportsWhatItStartsInside) {
    const auto around = AddAt<BoxCollider>({0, 0, 0});
    AddBlock({-100, -100, 5}, {100, 100, 200});
    // The box round the start is passed over; the wall at 5 less the radius gives 4.
    EXPECT_NEAR(Physics::SphereCast(ahead, 1.0f, 10.0f)->distance, 4.0f, 1e-3f);

    const auto hits =
        Physics::CastAll(ConvexShape::Capsule(axis::Back, axis::Forward, 1.0f), axis::Forward, 10);
    // The capsule's front is at 1 + 1 = 2, so the wall is 3 m on. What it starts in comes at
    // distance 0 and thus first.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, around);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_NEAR(hits[1].distance, 3.0f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapsAndClosestPointsUseTheShapeAndNotItsBounds) {
    const auto inLine = AddWalker({2, -1, 2});
    AddWalker({2, -1, -2});
    const auto crate = AddAt<BoxCollider>({-1, 0, -1});
    // Turned by 45 degrees, the long box lies along x = z. It meets the walker at (2, 2) and the
    // crate at (-1, -1), but not the walker at (2, -2), which lies within its bounds.
    EXPECT_THAT(Physics::OverlapBox({}, {0.5f, 1, 4}, Euler(0, 45, 0)), ElementsAre(inLine, crate));
    // The crate's nearest edge is 0.707 m from the middle, just out of reach, though the bounds of
    // the two overlap.
    EXPECT_THAT(Physics::OverlapSphere({}, 0.7f), IsEmpty());
    EXPECT_THAT(crate->ClosestPoint({3, 0.2f, 3}), IsNear({-0.5f, 0.2f, -0.5f}));
    EXPECT_THAT(crate->ClosestPoint({-1, 0.2f, -1}), IsNear({-1, 0.2f, -1}));
    // The slope is the plane y = z, and a point at y = 6, z = 4 drops onto it squarely at 5 and 5.
    EXPECT_THAT(AddRamp({}, 45.0f)->ClosestPoint({1, 6, 4}), IsNear({1, 5, 5}, 0.01f));
}

TEST_F(PhysicsTest, TriggerReportsVolumesThatMoveOrAreSwitched) {
    const auto walker = AddWalker({0, 0, 0});
    const auto volume = AddAt<BoxCollider>({0, 1, 5}, "Volume");
    volume->SetIsTrigger(true);
    ContactLog& log = *walker->Object().Add<ContactLog>();
    ContactLog& volumeLog = *volume->Object().Add<ContactLog>();
    EXPECT_THAT(ContactsAfterAStep(log), IsEmpty());

    volume->Object().SetPosition({0, 1, 0.5f});
    EXPECT_THAT(ContactsAfterAStep(log), ElementsAre("enter Volume"));
    EXPECT_THAT(volumeLog.lines, ElementsAre("enter Walker"));
    walker->Move({0, 0, 0.1f});
    EXPECT_THAT(ContactsAfterAStep(log), IsEmpty());
    // Off and on again between two steps still has to be told as an exit and an enter.
    volume->SetEnabled(false);
    volume->SetEnabled(true);
    EXPECT_THAT(ContactsAfterAStep(log), ElementsAre("exit Volume", "enter Volume"));
    walker->Move({0, 0, 3});
    EXPECT_THAT(ContactsAfterAStep(log), ElementsAre("exit Volume"));

    walker->Move({0, 0, -3});
    EXPECT_THAT(ContactsAfterAStep(log), ElementsAre("enter Volume"));
    // An exit is not told for a volume that is destroyed.
    volume->Object().Destroy();
    Step(3);
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST_F(PhysicsTest, AStreetThatSettlesIsStillFoundAfterPartsOfItMoveOrGo) {
    // Enough boxes in a row that the ones that stay put are filed away as fixed.
    std::vector<Handle<BoxCollider>> street;
    for (int i = 0; i < 200; ++i) {
        street.push_back(AddAt<BoxCollider>({0, 0, 3.0f + 2.0f * static_cast<float>(i)}));
    }
    EXPECT_EQ(Physics::RaycastAll(ahead, 1000.0f).size(), 200u);

    // Box 10 leaves the ray upwards, 11 shifts by 0.2 m along it and 20 is switched off, so 198
    // remain.
    street[10]->Object().SetPosition({0, 5, 23});
    street[11]->Object().SetPosition({0, 0, 25.2f});
    street[20]->Object().SetActive(false);
    EXPECT_EQ(Physics::RaycastAll(ahead, 1000.0f).size(), 198u);
    EXPECT_TRUE(Physics::Raycast({{0, 5, 0}, axis::Forward}, 1000.0f));
    // With box 10 away, the eleventh hit is box 11, whose face is at 25.2 - 0.5 = 24.7.
    EXPECT_THAT(Physics::RaycastAll(ahead, 1000.0f)[10].point, IsNear({0, 0, 24.7f}, 0.01f));

    // A second lot files the first again, without the one that went.
    for (int i = 0; i < 200; ++i) {
        AddAt<BoxCollider>({10, 0, 3.0f + 2.0f * static_cast<float>(i)});
    }
    EXPECT_EQ(Physics::RaycastAll(ahead, 1000.0f).size(), 198u);
    street[20]->Object().SetActive(true);
    street[10]->Object().SetPosition({0, 0, 23});
    EXPECT_EQ(Physics::RaycastAll(ahead, 1000.0f).size(), 200u);
    EXPECT_EQ(Physics::RaycastAll({{10, 0, 0}, axis::Forward}, 1000.0f).size(), 200u);
}

TEST_F(PhysicsTest, AScatteredCrowdOfBoxesIsFoundWhereverItIsAsked) {
    // Enough boxes, some of them moving, that most are filed away as fixed ones.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> anywhere(-40.0f, 40.0f);
    const auto anyPoint = [&] {
        return Vec3(anywhere(random), anywhere(random), anywhere(random));
    };
    std::vector<Handle<BoxCollider>> boxes;
    for (int i = 0; i < 400; ++i) {
        boxes.push_back(AddAt<BoxCollider>(anyPoint()));
    }
    // The answer is dropped: the boxes are to have been asked for once before some of them move.
    Physics::OverlapSphere({}, 1.0f);
    for (int i = 0; i < 400; i += 7) {
        boxes[i]->Object().SetPosition(anyPoint());
    }

    // A unit box at `at` overlaps a cube of half size `half` around `center` on every axis.
    const auto overlapping = [&](Vec3 center, float half) {
        std::vector<Handle<Collider>> found;
        // Goes through the boxes in the order of their making, and the comparison below is of
        // whole lists, so the world has to answer in that order too.
        for (const Handle<BoxCollider>& box : boxes) {
            const Vec3 gap = glm::abs(box->Object().Position() - center) - (half + 0.5f);
            if (gap.x < 0.0f && gap.y < 0.0f && gap.z < 0.0f) {
                found.emplace_back(box);
            }
        }
        return found;
    };
    int seen = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const Vec3 center = anyPoint();
        const float half = 1.0f + static_cast<float>(trial % 8);
        const std::vector<Handle<Collider>> expected = overlapping(center, half);
        seen += static_cast<int>(expected.size());
        EXPECT_EQ(Physics::OverlapBox(center, Vec3(half), Quat(1, 0, 0, 0)), expected) << trial;
        // A ray through the middle of the cube, along one axis, meets each box that the cube
        // overlaps on the other two.
        const Vec3 start = center - Vec3(0, 0, 100);
        size_t crossed = 0;
        for (const Handle<BoxCollider>& box : boxes) {
            const Vec3 gap = glm::abs(box->Object().Position() - center) - 0.5f;
            // The boxes lie within 40 m of the origin on each axis, so a start 100 m back has the
            // whole crowd in front of it, even for a center at z = 40.
            crossed += gap.x < 0.0f && gap.y < 0.0f && box->Object().Position().z > start.z;
        }
        EXPECT_EQ(Physics::RaycastAll({start, axis::Forward}, 1000.0f).size(), crossed) << trial;
    }
    EXPECT_GT(seen, 100);

    // Boxes that change layer once filed are found on their new layer only.
    const Layer crates = Layer::Named("Crates");
    std::vector<Handle<Collider>> onCrates;
    for (int i = 3; i < 400; i += 5) {
        boxes[i]->Object().SetLayer(crates);
        onCrates.emplace_back(boxes[i]);
    }
    EXPECT_EQ(Physics::OverlapBox({}, Vec3(50.0f), Quat(1, 0, 0, 0), LayerMask(crates)), onCrates);
    EXPECT_EQ(Physics::OverlapBox({}, Vec3(50.0f), Quat(1, 0, 0, 0)).size(), 400u);

    // Some of those that moved go; every other box is still found where it is.
    for (int i = 0; i < 400; i += 14) {
        // Every fourteenth is among the ones that moved, since those were every seventh.
        boxes[i]->Object().SetActive(false);
    }
    for (int i = 0; i < 400; ++i) {
        const std::vector<Handle<Collider>> there =
            Physics::OverlapSphere(boxes[i]->Object().Position(), 0.1f);
        // Others may lie here too, so the box itself is looked for and not the number found.
        const bool isFound = std::ranges::find(there, Handle<Collider>(boxes[i])) != there.end();
        EXPECT_EQ(isFound, i % 14 != 0) << i;
    }
}

TEST_F(PhysicsTest, ANeighbourhoodKeptFromQuestionToQuestionGivesTheTreesOwnAnswers) {
    // A questioner wanders through a crowd of boxes in steps, now and then far, while the crowd
    // changes round it: boxes move, change layer, go and come. Every answer must be the one that
    // the tree gives when asked afresh, in the same order. The boxes are filed in a tree of the
    // test's own, which is told of each change as the world tells its own.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> anywhere(-20.0f, 20.0f);
    std::uniform_real_distribution<float> step(-0.4f, 0.4f);
    const auto anyPoint = [&] {
        return Vec3(anywhere(random), anywhere(random) * 0.2f, anywhere(random));
    };
    ColliderTree tree;
    struct Filed {
        Handle<BoxCollider> box;
        ColliderTree::Entry entry;
    };
    std::vector<Filed> boxes;
    const auto add = [&] {
        const Handle<BoxCollider> box = AddAt<BoxCollider>(anyPoint());
        // The tree knows of a box through its entry: changes to the object must be passed on by
        // hand with Move or Remove.
        boxes.push_back({box, tree.Insert(*box, box->WorldBounds())});
    };
    for (int i = 0; i < 300; ++i) {
        add();
    }
    const Layer crates = Layer::Named("Crates");
    ColliderTreeNeighbourhood near;
    Vec3 at(0.0f);
    size_t seen = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        // Short steps let what was kept serve again; trials 97, 194 and so on jump to a new place,
        // where it may not.
        at = trial % 97 == 0 ? anyPoint() : at + Vec3(step(random), 0.0f, step(random));
        const float half = 0.5f + static_cast<float>(trial % 5) * 0.5f;
        const Bounds bounds{at - half, at + half};
        const Vec3 offset = trial % 3 == 0 ? Vec3(step(random), -0.3f, step(random)) : Vec3(0.0f);
        const LayerMask layers = trial % 11 == 0 ? LayerMask(crates) : LayerMask::All();
        const std::vector<Collider*> kept = tree.Along(bounds, offset, layers, near);
        EXPECT_EQ(kept, tree.Along(bounds, offset, layers)) << trial;
        seen += kept.size();

        // The crowd can't run out: 214 trials remove one of the first 300 boxes, and more are
        // added on the way.
        const size_t index = random() % boxes.size();
        Filed& filed = boxes[index];
        SceneObject& object = filed.box->Object();
        switch (trial % 7) {
        case 0:
            // Put next to the questioner, where a change touches what it has kept.
            object.SetPosition(at + Vec3(step(random), 0.0f, step(random)));
            tree.Move(filed.entry, filed.box->WorldBounds());
            break;
        case 1:
            object.SetLayer(crates);
            // The bounds are unchanged, but the tree is told nonetheless, as the answers depend on
            // the layer.
            tree.Move(filed.entry, filed.box->WorldBounds());
            break;
        case 2:
            // Comes before the erase, which ends the reference that the entry is read through.
            tree.Remove(filed.entry);
            boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(index));
            break;
        case 3:
            // Holds together with the case at trials 3, 353, 703, 1053 and 1403, so 600 boxes are
            // added in the whole run.
            if (trial % 50 == 3) {
                // Enough new ones that the tree is packed afresh.
                for (int i = 0; i < 120; ++i) {
                    add();
                }
            }
            break;
        default:
            break;
        }
    }
    EXPECT_GT(seen, 1500u);
}

TEST_F(PhysicsTest, ThrownBodyLandsRestsAndFallsOnWhenItsSupportGoes) {
    AddGround();
    const auto shelf = AddBlock({-9, 2, -9}, {9, 2.1f, 9});
    const auto crate = AddAt<BoxCollider>({0, 4, 0}, "Crate");
    // Raises the box so that the object's origin is at its underside: at rest, the object's height
    // is that of the floor under it.
    crate->SetCenter({0, 0.5f, 0});
    SceneObject& object = crate->Object();
    const auto body = object.Add<Rigidbody>();
    ContactLog& log = *object.Add<ContactLog>();
    body->isKinematic = true;
    RunFor(0.5f);
    EXPECT_THAT(object.Position(), IsNear({0, 4, 0}));

    body->isKinematic = false;
    body->AddImpulse({2, 0, 0});
    RunFor(5.0f);
    EXPECT_NEAR(object.Position().y, 2.1f, 0.03f);
    EXPECT_GT(object.Position().x, 1.0f);
    EXPECT_THAT(body->velocity, IsNear({}));
    EXPECT_EQ(log.lines.back(), "hit Scenery");

    // The body is at rest by now, so losing its support has to set it falling again.
    shelf->SetEnabled(false);
    EXPECT_THAT(ContactsAfterAStep(log), ::testing::Contains("part Scenery"));
    RunFor(3.0f);
    EXPECT_NEAR(object.Position().y, 0.0f, 0.03f);
}

TEST_F(PhysicsTest, FastSmallBodyStopsAtAThinFloor) {
    AddBlock({-9, -0.05f, -9}, {9, 0, 9});
    const auto ball = AddAt<SphereCollider>({0, 5, 0});
    ball->SetRadius(0.1f);
    // At 60 m/s the 5 cm of floor are crossed in under a thousandth of a second, so a check of the
    // end positions alone could miss it.
    ball->Object().Add<Rigidbody>()->velocity = {0, -60, 0};
    RunFor(1.0f);
    EXPECT_GT(ball->Object().Position().y, 0.0f);
}

} // namespace
} // namespace korvath
