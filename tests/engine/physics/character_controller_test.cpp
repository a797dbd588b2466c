/*
 * Walks, drops and places a capsule among simple blocks and ramps and checks where it comes to
 * rest. The fixture lays the ground and sets one walker on it; a test adds its obstacles, then
 * drives the walker by Walk, by single calls of Move, or by placing it and letting a frame pass
 * with Step. The expected places follow from the capsule's radius of 0.4 m, its height of 1.8 m
 * and the skin: it halts 0.42 m from a wall, so a face at z = 1 stops it at 0.58.
 */
#include "engine/core/random.h"
#include "engine/physics/contact_listeners.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "support/engine/engine_test.h"
#include "support/engine/scenery.h"

namespace korvath {
namespace {

using namespace scenery;

// The gap kept between the capsule and what it touches, so a walker at rest on the ground at 0
// stands at this height.
constexpr float skin = 0.02f;

class CharacterControllerTest : public EngineTest {
protected:
    /// Walks as a unit does: pressed hard onto the ground.
    void Walk(Vec3 velocity, float seconds) {
        // The small allowance keeps rounding in the summed time from adding a frame at the end.
        for (float time = 0.0f; time < seconds - 1e-4f; time += FrameSeconds) {
            // The 40 m/s down is part of the same move, so climbing and sliding have to work while
            // the ground is being pressed.
            walker->Move((velocity + axis::Down * 40.0f) * FrameSeconds);
        }
    }
    Vec3 Position() const { return walker->Object().Position(); }

    Handle<BoxCollider> ground = AddGround();
    Handle<CharacterController> walker = AddWalker({0, skin, 0});
};

TEST_F(CharacterControllerTest, ClimbsAKerbAtAnyPaceButNotALowWall) {
    AddBlock({-5, 0, 1}, {5, 0.25f, 9});
    AddBlock({-5, 0, 4}, {5, 0.65f, 9});
    for (const float speed : {0.5f, 3.0f, 20.0f}) {
        walker->Object().SetPosition({0, skin, 0});
        // Six metres at each of the paces: enough to cross the kerb and reach the wall at z = 4,
        // whose top is 0.4 m above the kerb's. The walker halts there at 4 - 0.42 = 3.58.
        Walk({0, 0, speed}, 6.0f / speed);
        EXPECT_THAT(Position(), IsNear({0, 0.25f + skin, 3.58f}, 0.02f)) << speed;
        EXPECT_TRUE(walker->IsGrounded());
    }
}

TEST_F(CharacterControllerTest, SlidesAlongAWallOfManyPiecesAndStopsInTheCorner) {
    // Ten blocks from x = -2 to 8 form one face with a joint at each metre; the walker must not
    // catch on them.
    for (int x = -2; x < 8; ++x) {
        AddBlock(Vec3(x, 0, 1), Vec3(x + 1, 5, 2));
    }
    AddBlock({6, 0, -5}, {7, 5, 5});
    Walk({3, 0, 3}, 1.0f);
    EXPECT_THAT(Position(), IsNear({3, skin, 0.58f}, 0.01f));
    Walk({3, 0, 3}, 2.0f);
    EXPECT_THAT(Position(), IsNear({5.58f, skin, 0.58f}, 0.01f));
}

// Crates a little apart leave a dent between them narrower than the capsule. A walk that meets
// them almost squarely slides on past it, as along one face, while one that meets them squarely
// stays where it is, as at a wall.
TEST_F(CharacterControllerTest, SlidesPastTheGapBetweenTwoCratesUnlessPushedSquarely) {
    struct Case {
        float gap;
        float degreesOffSquare;
        bool passes;
    };
    for (const Case& each : {Case{0.3f, 13.0f, true}, Case{0.3f, 5.0f, true},
                             Case{0.5f, 13.0f, true}, Case{0.3f, 0.0f, false}}) {
        SCOPED_TRACE(testing::Message() << each.gap << " m apart, " << each.degreesOffSquare);
        const Handle<BoxCollider> first = AddBlock({-1.0f, 0, 1}, {0, 1, 2});
        const Handle<BoxCollider> second = AddBlock({each.gap, 0, 1}, {each.gap + 6.0f, 1, 2});
        const float start = each.passes ? -1.0f : each.gap * 0.5f;
        walker->Object().SetPosition({start, skin, 0});
        // Gives the sideways share for an angle: at 5 degrees about 0.087 of 6 m/s, some 2.6 m in
        // five seconds, which takes the walker from -1 past the gap.
        const float sideways = std::tan(each.degreesOffSquare * DegreesToRadians);
        Walk(Vec3(sideways, 0, 1) * 6.0f, 5.0f);
        if (each.passes) {
            EXPECT_GT(Position().x, each.gap + 0.6f);
            EXPECT_THAT(Position().z, testing::FloatNear(0.58f, 0.02f));
        } else {
            EXPECT_THAT(Position().x, testing::FloatNear(start, 0.01f));
        }
        first->Object().Destroy();
        second->Object().Destroy();
        // The next case builds in the same place, so the destroyed crates get a frame to go.
        Step();
    }
}

// A post narrower than the capsule, such as a lamp's, turns a walk that meets it squarely round
// it, by the nearer side; a block as wide as the capsule holds it, as a wall does.
TEST_F(CharacterControllerTest, GoesRoundAPostThatItMeetsSquarelyButNotRoundABlock) {
    struct Case {
        float width;
        float offCentre;
        bool passes;
    };
    for (const Case& each :
         {Case{0.3f, 0.0f, true}, Case{0.3f, 0.1f, true}, Case{0.3f, -0.1f, true},
          Case{0.7f, 0.0f, true}, Case{0.9f, 0.0f, false}}) {
        SCOPED_TRACE(testing::Message() << each.width << " m wide, " << each.offCentre << " off");
        const float half = each.width * 0.5f;
        const Handle<BoxCollider> post = AddBlock({-half, 0, 1}, {half, 4, 1 + each.width});
        walker->Object().SetPosition({each.offCentre, skin, 0});
        Walk({0, 0, 4}, 1.5f);
        if (each.passes) {
            EXPECT_GT(Position().z, 2.0f + each.width);
            // Off to the side that it was nearer, and straight on again once past.
            if (each.offCentre != 0.0f) {
                EXPECT_GT(Position().x * each.offCentre, 0.0f);
            }
            // Going round takes half the width and 0.42 m; the 0.03 m left over catches a walker
            // that drifts on outward.
            EXPECT_LT(std::abs(Position().x), half + 0.45f);
        } else {
            EXPECT_THAT(Position(), IsNear({each.offCentre, skin, 0.58f}, 0.01f));
        }
        post->Object().Destroy();
        Step();
    }
}

TEST_F(CharacterControllerTest, WalksUpAGentleSlopeAndStaysThereButNotUpASteepOne) {
    AddRamp({0, 0, 1}, 30.0f);
    Walk({0, 0, 3}, 2.0f);
    const Vec3 onSlope = Position();
    // Six metres of walk, one of them to the foot, leave five on a 30 degree slope, a rise of up
    // to 2.9 m.
    EXPECT_GT(onSlope.y, 2.5f);
    Walk({}, 1.0f);
    EXPECT_THAT(Position(), IsNear(onSlope, 0.01f));

    AddRamp({20, 0, 1}, 60.0f);
    walker->Object().SetPosition({20, skin, 0});
    Walk({0, 0, 3}, 2.0f);
    EXPECT_LT(Position().y, 0.3f);
}

TEST_F(CharacterControllerTest, NeverTunnelsAtAHundredMetresASecond) {
    const Handle<SceneObject> room = SceneObject::Create("Room");
    AddBlock({-4, 0, 3}, {4, 6, 3.02f}, room);
    AddBlock({-4, 0, -3.02f}, {4, 6, -3}, room);
    AddBlock({3, 0, -4}, {3.02f, 6, 4}, room);
    AddBlock({-3.02f, 0, -4}, {-3, 6, 4}, room);
    AddBlock({-4, 5, -4}, {4, 5.02f, 4}, room);
    AddRamp({0, 0, 1}, 35.0f, room);
    AddBlock({-2, 0, -2}, {-1, 2, -1}, room)->Object().SetEulerAngles({20, 30, 10});
    // Turned after it is furnished, so the walls can be given along the axes and still meet the
    // capsule at a slant. The walker's place is brought back into the room's space below.
    room->SetEulerAngles({0, 27, 0});
    Random random(7);
    for (int move = 0; move < 3000; ++move) {
        // A random direction, up and down included, and up to 100 m/s for the longest frame; the
        // walls are 2 cm thick.
        walker->Move(random.OnUnitSphere() * 100.0f * Time::LongestFrame * random.Value());
        const Vec3 place = room->InverseTransformPoint(Position());
        // The walls at 3 less the radius give 2.6, and the ceiling at 5 less the height of 1.8
        // gives 3.2.
        ASSERT_TRUE(Bounds({-2.6f, 0, -2.6f}, {2.6f, 3.2f, 2.6f}).Contains(place)) << move;
        // The one overlap is the walker's own collider, so a second would mean that it is stuck in
        // something.
        ASSERT_EQ(Physics::Overlap(walker->Shape()).size(), 1u) << move;
    }
}

TEST_F(CharacterControllerTest, StopsAtAWallThatTheMoveEndsJustShortOfOrJustReaches) {
    AddBlock({-5, 0, 2}, {5, 3, 3});
    const Handle<BoxCollider> turned = AddBlock({-50, 0, -3}, {50, 3, -2});
    turned->Object().SetEulerAngles({0, 30, 0});
    // The lengths lie round the 1.58 m that are free before the wall at z = 2: the shorter ones
    // must be walked in full and the longer ones cut there.
    for (const float length : {1.5f, 1.57f, 1.58f, 1.59f, 1.65f, 40.0f}) {
        walker->Object().SetPosition({0, skin, 0});
        walker->Move({0, 0, length});
        EXPECT_NEAR(Position().z, std::min(length, 1.58f), 1e-3f) << length;
        // Slid along the turned wall, still on its near side.
        walker->Object().SetPosition({0, skin, 0});
        walker->Move({0, 0, -length});
        EXPECT_LT(Position().z, 0.0f) << length;
        // The block's origin is its middle, so its face is 0.5 m out and the capsule's middle has
        // to stay another 0.4 beyond that.
        EXPECT_GT(turned->Object().InverseTransformPoint(Position()).z, 0.5f + 0.4f) << length;
    }
}

TEST_F(CharacterControllerTest, NeitherSinksNorDriftsWhenPressedDown) {
    walker->Object().SetPosition({171.3f, 1, -188.7f});
    // This far out neighbouring floats are about 0.000015 m apart, so an error of one such step in
    // each frame would add up to 1.5 m here.
    for (int frame = 0; frame < 100'000; ++frame) {
        walker->Move(axis::Down);
    }
    EXPECT_THAT(Position(), IsNear({171.3f, skin, -188.7f}));
}

TEST_F(CharacterControllerTest, LeavesAWallThatItWasPlacedInOrGrewInto) {
    AddBlock({-50, 0, 1}, {50, 50, 50});
    walker->Object().SetPosition({0, 5, 1.5f});
    walker->Move({});
    EXPECT_THAT(Position(), IsNear({0, 5, 0.58f}, 0.01f));
    // Growing in place puts the capsule into the wall again; the move by nothing has to bring it
    // to 1 - 0.8 - 0.02 = 0.18.
    walker->SetRadius(0.8f);
    walker->Move({});
    EXPECT_THAT(Position(), IsNear({0, 5, 0.18f}, 0.01f));
}

// Put in a wall by anything but a move of its own, placed or turned, the capsule is out of it by
// the end of the frame, the shortest way; its turn is kept. A character that it is put in is left
// to the nudges of the next move.
TEST_F(CharacterControllerTest, ACapsulePlacedOrTurnedIntoAWallIsOutOfItByTheEndOfTheFrame) {
    AddBlock({-50, 0, 1}, {50, 50, 50});
    walker->Object().SetPosition({0, 5, 1.5f});
    Step();
    EXPECT_THAT(Position(), IsNear({0, 5, 0.58f}, 0.01f));

    walker->Object().SetPosition({0, 5, 0.2f});
    Step();
    walker->Object().SetRotation(LookRotation(axis::Down, axis::Forward));
    // The capsule's middle lies 0.9 m up from the object's origin, so laying the object down
    // brings it to z = 0.2 + 0.9 = 1.1.
    ASSERT_GT(walker->Shape().center.z, 1.0f) << "the turn swings the middle into the wall";
    Step();
    EXPECT_NEAR(walker->Shape().center.z, 0.58f, 0.01f);
    EXPECT_NEAR(walker->Shape().center.y, 5.0f, 0.01f);
    EXPECT_THAT(walker->Object().Rotation() * axis::Up, IsNear(axis::Forward, 0.01f));

    const Handle<CharacterController> other = AddWalker({3, skin, 0});
    Step();
    other->Object().SetPosition({3.2f, skin, 0});
    walker->Object().SetPositionAndRotation({3, skin, 0}, Quat());
    Step();
    // The two stand 0.2 m apart and overlap, yet a frame without a move must not push the walker
    // off.
    EXPECT_THAT(Position(), IsNear({3, skin, 0}, 1e-4f));
}

TEST_F(CharacterControllerTest, CapsuleStaysUprightWhenTheObjectTilts) {
    walker->Object().SetEulerAngles({90, 0, 0});
    EXPECT_THAT(walker->WorldBounds().Size(), IsNear({0.8f, 1.8f, 0.8f}));
}

TEST_F(CharacterControllerTest, AnotherCharacterBlocksUnlessItsLayerOrItsSwitchSaysNot) {
    struct HitLog final : Component, IControllerHitListener {
        void OnControllerColliderHit(const Collision& hit) override { last = hit.collider; }
        Handle<Collider> last;
    };
    const auto log = walker->Object().Add<HitLog>();
    const auto other = AddWalker({0, skin, 2});
    // Starts from the same place each time, so the answers can be compared. Two radii and the skin
    // off the other's 2 m make 1.18.
    const auto reach = [&] {
        walker->Object().SetPosition({0, skin, 0});
        walker->Move({0, 0, 5});
        return Position().z;
    };
    EXPECT_NEAR(reach(), 1.18f, 0.01f);
    EXPECT_EQ(log->last, other);

    other->detectCollisions = false;
    EXPECT_NEAR(reach(), 5.0f, 0.01f);
    // Switched on again so that the layer alone can let the walker through.
    other->detectCollisions = true;
    other->Object().SetLayer(Layer::Named("Ghost"));
    PhysicsWorld::Current().Configure({.exemptions = {{Layer::Named("Ghost"), Layer()}}});
    EXPECT_NEAR(reach(), 5.0f, 0.01f);
}

TEST_F(CharacterControllerTest, EveryHitListenerHearsEachHitOnceAndOneAddedMeanwhileWaits) {
    struct Counter final : Component, IControllerHitListener {
        void OnControllerColliderHit(const Collision&) override {
            ++heard;
            // Adds a listener while the hit is being told, and just once, since the handle is set
            // from then on.
            if (addsAnother && !added) {
                added = Object().Add<Counter>();
            }
        }
        int heard = 0;
        bool addsAnother = false;
        Handle<Counter> added;
    };
    // More listeners than are kept without allocating.
    std::vector<Handle<Counter>> counters;
    for (int index = 0; index < 6; ++index) {
        counters.push_back(walker->Object().Add<Counter>());
    }
    counters.front()->addsAnother = true;
    AddBlock({-2, 0, 1.5f}, {2, 2, 1.7f});

    walker->Move({0, 0, 2});
    // One move may hit the wall more than once, so the listeners are compared with one another and
    // not with a fixed number.
    const int hits = counters.back()->heard;
    EXPECT_GE(hits, 1);
    for (const Handle<Counter>& counter : counters) {
        EXPECT_EQ(counter->heard, hits);
    }
    const Handle<Counter> late = counters.front()->added;
    ASSERT_TRUE(late);
    EXPECT_EQ(late->heard, 0);

    walker->Move({0, 0, 1});
    EXPECT_GE(late->heard, 1);
    // The late one heard the second move alone, so its count is what the others gained.
    EXPECT_EQ(counters.back()->heard, hits + late->heard);
}

TEST_F(CharacterControllerTest, AListenerThatTakesAnothersPlaceHearsTheNextHitAndTheOtherNot) {
    struct Counter final : Component, IControllerHitListener {
        void OnControllerColliderHit(const Collision&) override { ++heard; }
        int heard = 0;
    };
    const Handle<Counter> first = walker->Object().Add<Counter>();
    const Handle<Counter> second = walker->Object().Add<Counter>();
    AddBlock({-2, 0, 1.5f}, {2, 2, 1.7f});
    walker->Move({0, 0, 2});
    ASSERT_GE(first->heard, 1);

    // The object ends with as many components as it had, so only who they are tells the change.
    first->DestroyComponent();
    Step();
    ASSERT_FALSE(first);
    const Handle<Counter> third = walker->Object().Add<Counter>();
    const int secondBefore = second->heard;
    walker->Move({0, 0, 1});
    EXPECT_GE(third->heard, 1);
    EXPECT_EQ(second->heard, secondBefore + third->heard);
}

TEST_F(CharacterControllerTest, MovesIfClearExactlyWhereAMoveByNothingFirstWouldChangeNothing) {
    struct Case {
        const char* name;
        Vec3 start;
        bool isClear;
    };
    // Each case is laid out twice, side by side: one walker moves only if clear, its twin stands
    // and then makes the same move.
    const std::array cases{
        Case{"above the ground", {0, 0.3f, 0}, true},
        Case{"resting on the ground", {0, skin, 0}, true},
        Case{"sunk into the ground", {0, 0.0f, 0}, false},
        Case{"inside a wall", {0, 1, 0}, false},
        Case{"inside another character", {0, skin, 0}, false},
    };
    const Vec3 settle = axis::Down * 0.15f;
    for (size_t index = 0; index < cases.size(); ++index) {
        const Case& test = cases[index];
        SCOPED_TRACE(test.name);
        std::array<Handle<CharacterController>, 2> twins;
        for (int twin = 0; twin < 2; ++twin) {
            // Cases are 10 m apart and twins 20 m, beyond the reach of the 5 m walls and clear of
            // the fixture's own walker at the origin.
            const Vec3 base(10.0f * static_cast<float>(index), 0.0f, 20.0f + 20.0f * twin);
            twins[twin] = AddWalker(base + test.start);
            // The setup is chosen by the case's name, so a name changed above must be changed here
            // too.
            if (std::string_view(test.name) == "inside a wall") {
                AddBlock(base + Vec3(-5, 0, 0.2f), base + Vec3(5, 5, 5));
            } else if (std::string_view(test.name) == "inside another character") {
                AddWalker(base + Vec3(0.6f, skin, 0));
            }
        }
        const Vec3 before = twins[0]->Object().Position();
        const bool hasMoved = twins[0]->MoveIfClear(settle);
        const Vec3 twinBefore = twins[1]->Object().Position();
        twins[1]->Move({});
        // Compared exactly: a walker that is clear must not be moved at all by a move of nothing.
        const bool hasStandingMoved = twins[1]->Object().Position() != twinBefore;
        twins[1]->Move(settle);

        EXPECT_EQ(hasMoved, test.isClear);
        EXPECT_EQ(hasStandingMoved, !test.isClear);
        const Vec3 travelled = twins[0]->Object().Position() - before;
        if (test.isClear) {
            EXPECT_THAT(travelled, IsNear(twins[1]->Object().Position() - twinBefore, 1e-5f));
            EXPECT_EQ(twins[0]->IsGrounded(), twins[1]->IsGrounded());
        } else {
            EXPECT_EQ(travelled, Vec3(0.0f));
        }
    }
}

TEST_F(CharacterControllerTest, SlipsOffAnotherCharactersHead) {
    AddWalker({0, skin, 0});
    // Straight above the other, so nothing in the setup says to which side it should slip. Two
    // radii make 0.8 m, the least distance at which both stand on the ground.
    walker->Object().SetPosition({0, 3, 0});
    Walk({}, 1.0f);
    EXPECT_NEAR(Position().y, skin, 0.01f);
    EXPECT_GT(Length(Horizontal(Position())), 0.79f);
}

} // namespace
} // namespace korvath
