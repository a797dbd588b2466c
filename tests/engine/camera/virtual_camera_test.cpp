#include "engine/camera/camera_brain.h"
#include "engine/camera/free_look_camera.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/content_library.h"
#include "engine/content/object_template.h"
#include "engine/render/camera.h"
#include "support/engine/engine_test.h"
#include "support/engine/scenery.h"

namespace korvath {
namespace {

struct VirtualCameraTest : EngineTest {
    VirtualCameraTest() {
        rig->follow = hero;
        rig->orbits = {{{6.0f, 2.0f}, {1.4f, 5.0f}, {0.4f, 3.0f}}};
    }

    Handle<SceneObject> hero = SceneObject::Create("Hero");
    Handle<SceneObject> eye = SceneObject::Create("Eye");
    Handle<Camera> camera = eye->Add<Camera>();
    Handle<CameraBrain> brain = eye->Add<CameraBrain>();
    Handle<FreeLookCamera> rig = SceneObject::Create("Rig")->Add<FreeLookCamera>();
};

TEST_F(VirtualCameraTest, FreeLookPassesThroughItsOrbitsAndFacesTheHero) {
    rig->xAxis.value = 90.0f;
    for (const auto& [height, place] :
         {std::pair{1.0f, Vec3(-2, 6, 0)}, {0.5f, Vec3(-5, 1.4f, 0)}, {0.0f, Vec3(-3, 0.4f, 0)}}) {
        rig->yAxis.value = height;
        Step();
        EXPECT_THAT(eye->Position(), IsNear(place));
        EXPECT_THAT(camera->WorldToViewportPoint({0, 1.4f, 0}) * Vec3(1, 1, 0),
                    IsNear({0.5f, 0.5f, 0}));
    }
}

TEST_F(VirtualCameraTest, SteeringWrapsRoundAndIsNotHeldBackByTheDeadZone) {
    for (FreeLookCamera::Rig& each : rig->rigs) {
        each.aim.deadZoneWidth = 0.6f;
        each.aim.damping = 2.0f;
    }
    Step();
    rig->xAxis.inputValue = 4.5f;
    Step(60);
    EXPECT_NEAR(rig->xAxis.value, -90.0f, 0.01f);
    EXPECT_THAT(eye->Forward(), IsNear(axis::Left));
}

TEST_F(VirtualCameraTest, JumpsInFrontOfAWallAndEasesBackOnceItIsGone) {
    rig->avoidance.layers = Layer::Named("Environment");
    Step();
    const auto wall = scenery::AddBlock({-5, 0, -3}, {5, 9, -2});
    Step();
    EXPECT_NEAR(eye->Position().z, -2.0f + rig->avoidance.radius + rig->avoidance.margin, 0.02f);

    wall->SetEnabled(false);
    Step();
    EXPECT_GT(eye->Position().z, -2.5f);
    RunFor(2.0f);
    EXPECT_NEAR(eye->Position().z, -5.0f, 0.01f);
}

TEST_F(VirtualCameraTest, ATreeTrunkInTheWayLeavesTheLensOutWhereAWallPullsItIn) {
    rig->avoidance.layers = Layer::Named("Environment");
    Step();
    struct Case {
        const char* what;
        Vec3 low;
        Vec3 high;
        float lensZ;
    };
    for (const Case& each : {Case{"a trunk", {-0.2f, 0, -2.7f}, {0.2f, 3, -2.3f}, -5.0f},
                             Case{"a post", {-0.45f, 0, -2.9f}, {0.45f, 6, -2.1f}, -5.0f},
                             Case{"a wall", {-5, 0, -2.7f}, {5, 9, -2.3f}, -1.88f}}) {
        SCOPED_TRACE(each.what);
        const auto block = scenery::AddBlock(each.low, each.high);
        Step();
        EXPECT_NEAR(eye->Position().z, each.lensZ, 0.02f);
        block->SetEnabled(false);
        RunFor(2.0f);
    }
}

TEST_F(VirtualCameraTest,
       WithItsBackToAWallItRisesOverTheHeroRatherThanEnterHimAndStillLooksAhead) {
    rig->avoidance.layers = Layer::Named("Environment");
    const Vec3 subject = hero->Position() + rig->subjectOffset;
    const float steepest = rig->avoidance.steepest;
    Step();
    // Metres from his middle to the wall behind him. Where that leaves no room on the level at
    // the lens's least distance, it goes up the wall and must look down past him; from further
    // off, the plaza ahead stays in the picture.
    for (const float behind : {0.8f, 1.2f, 2.0f}) {
        SCOPED_TRACE(behind);
        const bool hasRoom =
            behind >= rig->avoidance.closest + rig->avoidance.radius + rig->avoidance.margin;
        const auto wall = scenery::AddBlock({-5, 0, -3}, {5, 9, -behind});
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            ASSERT_GE(Distance(eye->Position(), subject), rig->avoidance.closest) << frame;
            ASSERT_FALSE(rig->avoidance.Encloses(eye->Position())) << frame;
            if (hasRoom) {
                ASSERT_LE(PitchBelowHorizon(eye->Forward()), steepest + 0.01f) << frame;
            }
        }
        EXPECT_GT(eye->Position().y, subject.y + 0.4f);
        EXPECT_TRUE(rig->avoidance.Sees(subject, eye->Position()));
        const Vec3 seen = camera->WorldToViewportPoint(subject);
        EXPECT_GT(seen.z, 0.0f);
        EXPECT_GT(seen.y, 0.1f);
        EXPECT_LT(seen.y, 0.6f);
        if (hasRoom) {
            const Vec3 ahead = camera->WorldToViewportPoint({0, 0, 20});
            EXPECT_GT(ahead.y, 0.0f);
            EXPECT_LT(ahead.y, 1.0f);
        }
        wall->SetEnabled(false);
        RunFor(3.0f);
    }

    // Under a low ceiling as well, it comes down rather than into the ceiling.
    const auto wall = scenery::AddBlock({-5, 0, -3}, {5, 9, -0.8f});
    const auto ceiling = scenery::AddBlock({-5, 2.4f, -3}, {5, 3, 3});
    Step();
    EXPECT_LT(eye->Position().y, 2.4f - rig->avoidance.radius);
    EXPECT_FALSE(rig->avoidance.Encloses(eye->Position()));

    wall->SetEnabled(false);
    ceiling->SetEnabled(false);
    RunFor(3.0f);
    EXPECT_THAT(eye->Position(), IsNear({0, 1.4f, -5}, 0.02f));
}

TEST_F(VirtualCameraTest, WithItsBackToAWallTheViewTurnsAsSteeredAndKeepsTheHeroInThePicture) {
    rig->avoidance.layers = Layer::Named("Environment");
    rig->avoidance.closest = 3.3f;
    rig->avoidance.rise = 3.0f;
    // His middle stands half a metre out from the wall; the lens wants to be inside it.
    scenery::AddBlock({-20, 0, -3}, {20, 20, -0.5f});
    rig->xAxis.value = -100.0f;
    Step(30);
    const auto heading = [&] {
        return SignedAngle(axis::Forward, Horizontal(eye->Forward()), axis::Up);
    };
    // Round past the wall's normal and on to the other side, where it is behind the lens again.
    for (float steered = -90.0f; steered <= 90.0f; steered += 10.0f) {
        SCOPED_TRACE(steered);
        rig->xAxis.value = steered;
        Step(5);
        EXPECT_NEAR(DeltaAngle(heading(), steered), 0.0f, 1.0f);
        const Vec3 seen = camera->WorldToViewportPoint({0, 1.4f, 0});
        EXPECT_GT(seen.z, 0.0f);
        EXPECT_GT(seen.x, 0.05f);
        EXPECT_LT(seen.x, 0.95f);
        EXPECT_GT(seen.y, 0.05f);
        EXPECT_LT(seen.y, 0.95f);
        EXPECT_GE(Distance(eye->Position(), Vec3(0, 1.4f, 0)), 3.2f);
    }
}

TEST_F(VirtualCameraTest, LookingOutFromAWallAtHisBackTheLensStaysAboutItsLeastDistanceOverHim) {
    rig->avoidance.layers = Layer::Named("Environment");
    rig->avoidance.closest = 3.3f;
    rig->avoidance.rise = 3.0f;
    // Kept looking out, rather than eased round to where the orbit has room once it rests.
    rig->roomRest = -1.0f;
    // A shop front one storey high: the way up it clears its top and would go on from there.
    scenery::AddBlock({-20, 0, -3}, {20, 4, -0.5f});
    const Vec3 subject(0, 1.4f, 0);
    // Straight out from the wall, and a little to either side; settled, not on its way out.
    for (const float steered : {0.0f, 20.0f, -30.0f}) {
        SCOPED_TRACE(steered);
        rig->xAxis.value = steered;
        RunFor(3.0f);
        const float away = Distance(eye->Position(), subject);
        EXPECT_GE(away, 3.2f);
        // The orbit is 5 m out: the whole of that up the wall would show him small from high up.
        EXPECT_LT(away, 3.3f + 0.6f);
        const Vec3 seen = camera->WorldToViewportPoint(subject);
        EXPECT_GT(seen.z, 0.0f);
        EXPECT_GT(seen.y, 0.05f);
        EXPECT_LT(seen.y, 0.95f);
    }
}

TEST_F(VirtualCameraTest, InTheOpenKeepingOutOfWallsChangesNothingEvenLookingSteeplyDown) {
    // Dragged high, over a hero who runs and jumps: the lens trails him, and the view looks down
    // on him more steeply than the avoidance would allow a lens that a wall had moved.
    const auto fly = [&](LayerMask layers) {
        rig->avoidance.layers = layers;
        rig->yAxis.value = 1.0f;
        rig->followDamping = {0.35f, 0.5f, 0.35f};
        for (FreeLookCamera::Rig& each : rig->rigs) {
            each.aim = {.offset = {0, 1.45f, 0}, .deadZoneHeight = 0.06f, .damping = 0.25f};
        }
        hero->SetPosition({});
        rig->Snap();
        std::vector<float> pitches;
        for (int frame = 0; frame < 120; ++frame) {
            const float t = static_cast<float>(frame % 60) / 60.0f;
            hero->SetPosition({0, 12.0f * t * (1.0f - t), frame * 0.1f});
            Step();
            pitches.push_back(PitchBelowHorizon(eye->Forward()));
        }
        return pitches;
    };
    const std::vector<float> free = fly(LayerMask());
    ASSERT_GT(*std::ranges::max_element(free), rig->avoidance.steepest + 10.0f);
    const std::vector<float> kept = fly(Layer::Named("Environment"));
    for (std::size_t frame = 0; frame < free.size(); ++frame) {
        ASSERT_NEAR(kept[frame], free[frame], 0.01f) << frame;
    }
}

TEST_F(VirtualCameraTest, AWallBesideTheHeroTurnsTheLensAlongItRatherThanPullingItIn) {
    rig->avoidance.layers = Layer::Named("Environment");
    rig->xAxis.value = 30.0f;
    scenery::AddBlock({-6, 0, -10}, {-1, 20, 10});
    const Vec3 subject = hero->Position() + rig->subjectOffset;
    Step();
    const Vec3 lens = eye->Position();
    // Pulled in along its way, it would stop 1.2 m from him.
    EXPECT_GT(Distance(lens, subject), 4.0f);
    EXPECT_GT(lens.x, -1.0f + rig->avoidance.radius);
    EXPECT_TRUE(rig->avoidance.Sees(subject, lens));
}

TEST_F(VirtualCameraTest, FacingRoomTurnsOutOfACornerToTheNearestHeadingWithRoom) {
    rig->avoidance.layers = Layer::Named("Environment");
    // Walls behind him and on his left, half a metre off: the corner of two house fronts.
    scenery::AddBlock({-20, 0, -6}, {20, 20, -0.5f});
    scenery::AddBlock({-6, 0, -20}, {-0.5f, 20, 20});
    const auto roomAt = [&](float heading) {
        rig->xAxis.value = heading;
        rig->FaceRoom();
        return rig->xAxis.value;
    };
    // Out of the corner the lens has room already, and nothing turns.
    EXPECT_FLOAT_EQ(roomAt(-135.0f), -135.0f);
    EXPECT_FLOAT_EQ(roomAt(180.0f), 180.0f);
    // Looking out of it, the lens wants to be in the corner; the heading turns by the least that
    // puts the orbit in the open, whichever way that is nearer.
    for (const float steered : {0.0f, 20.0f, 60.0f, 80.0f}) {
        SCOPED_TRACE(steered);
        const float faced = roomAt(steered);
        const Vec3 wanted = Euler(0.0f, faced, 0.0f) * Vec3(0, 0, -1);
        // Along one wall or out into the open, never into either wall.
        EXPECT_GT(wanted.x, -0.01f) << faced;
        EXPECT_GT(wanted.z, -0.01f) << faced;
        EXPECT_LE(std::abs(DeltaAngle(steered, faced)), 120.0f) << faced;
        rig->xAxis.value = faced;
        Step();
        EXPECT_GT(Distance(eye->Position(), hero->Position() + rig->subjectOffset), 4.5f);
    }
}

TEST_F(VirtualCameraTest, LeftLookingOutFromAWallTheHeadingEasesRoundToRoomOnceItRests) {
    rig->avoidance.layers = Layer::Named("Environment");
    rig->avoidance.closest = 3.3f;
    // A house front half a metre behind him: looking straight out, the orbit is in the wall.
    scenery::AddBlock({-20, 0, -6}, {20, 20, -0.5f});
    struct Case {
        const char* what;
        bool dragged;
        bool walks;
        bool eases;
    };
    for (const Case& each :
         {Case{"at rest", false, false, true}, Case{"held by a drag", true, false, false},
          Case{"walking along the wall", false, true, false}}) {
        SCOPED_TRACE(each.what);
        hero->SetPosition({});
        rig->xAxis.value = 0.0f;
        rig->xAxis.inputValue = 0.0f;
        rig->Snap();
        Step();
        float most = 0.0f;
        float last = rig->xAxis.value;
        for (int frame = 0; frame < 150; ++frame) {
            // A drag that turns the heading not at all this frame, as a hand held still.
            rig->xAxis.inputValue = each.dragged ? 1e-4f : 0.0f;
            if (each.walks) {
                hero->SetPosition(hero->Position() + axis::Right * (1.5f / 60.0f));
            }
            Step();
            most = std::max(most, std::abs(DeltaAngle(last, rig->xAxis.value)));
            last = rig->xAxis.value;
            if (frame == 30) {
                // Not at once: the hand may be about to drag again.
                EXPECT_NEAR(rig->xAxis.value, 0.0f, 0.1f);
            }
        }
        if (!each.eases) {
            EXPECT_NEAR(rig->xAxis.value, 0.0f, 0.1f);
            continue;
        }
        // Round to where the orbit runs along the wall or out from it, never in one frame.
        const Vec3 wanted = Euler(0.0f, rig->xAxis.value, 0.0f) * Vec3(0, 0, -1);
        EXPECT_GT(wanted.z, -0.01f) << rig->xAxis.value;
        EXPECT_LE(most, rig->roomTurnSpeed / 60.0f + 0.01f);
        EXPECT_GT(Distance(eye->Position(), hero->Position() + rig->subjectOffset), 4.0f);
    }
}

TEST_F(VirtualCameraTest, ANewCameraCutsRatherThanBlendFromInsideAWall) {
    Step();
    const auto front = SceneObject::Create("Front")->Add<VirtualCamera>();
    front->follow = front->lookAt = hero;
    front->followOffset = {0, 0, 4};
    front->avoidance.layers = Layer::Named("Environment");
    // What was on screen is now walled in.
    scenery::AddBlock({-1, 0, -6}, {1, 3, -4});
    rig->SetEnabled(false);
    Step();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_THAT(eye->Position(), IsNear(front->Object().Position()));
}

TEST_F(VirtualCameraTest, ABlendKeepsAFastHeroInSightAndEndsOnTheNewCamera) {
    Step();
    const auto front = SceneObject::Create("Front")->Add<VirtualCamera>();
    front->follow = front->lookAt = hero;
    front->followOffset = {1, 0, 4};
    front->fieldOfView = 40.0f;
    rig->SetEnabled(false);
    do {
        hero->SetPosition(hero->Position() + axis::Right * 0.5f);
        Step();
        const Vec3 seen = camera->WorldToViewportPoint(hero->Position() + axis::Up);
        ASSERT_GT(seen.z, 3.0f);
        ASSERT_NEAR(seen.x, 0.5f, 0.1f);
    } while (brain->IsBlending());
    EXPECT_THAT(eye->Position(), IsNear(front->Object().Position()));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
}

TEST_F(VirtualCameraTest, ABlendOntoALensThatAWallRaisesKeepsTheHeroWholeInThePicture) {
    rig->avoidance.layers = Layer::Named("Environment");
    rig->avoidance.closest = 3.3f;
    rig->avoidance.rise = 3.0f;
    // A wall just behind him, where the rig wants its lens: it rises over him and looks down.
    scenery::AddBlock({-20, 0, -3}, {20, 20, -0.5f});
    // Before it, a level view from beside him, as a swing ends.
    const auto level = SceneObject::Create("Level")->Add<VirtualCamera>();
    level->follow = level->lookAt = hero;
    level->followOffset = {3.5f, -0.6f, 0.5f};
    level->priority = 20;
    level->avoidance = rig->avoidance;
    Step(30);
    level->SetEnabled(false);
    Step();
    ASSERT_TRUE(brain->IsBlending());
    do {
        for (const Vec3& point : {Vec3(0, 0.2f, 0), Vec3(0, 1.4f, 0)}) {
            const Vec3 seen = camera->WorldToViewportPoint(point);
            ASSERT_GT(seen.z, 0.0f);
            ASSERT_GT(seen.y, 0.05f) << point.y;
            ASSERT_LT(seen.y, 0.95f) << point.y;
        }
        Step();
    } while (brain->IsBlending());
}

TEST_F(VirtualCameraTest, APointOfViewSentUpAWallTipsDownToKeepItsSubjectInThePicture) {
    rig->SetEnabled(false);
    ContentLibrary::Current().AddText("aimed", R"({"$type": "ObjectTemplate", "VirtualCamera": {
        "followSpace": "View", "followOffset": [0, 0.6, -6], "pov": {"horizontalAxis": {},
          "verticalAxis": {"min": -40, "max": 30}}}})");
    const auto aimed = Instantiate("aimed")->Get<VirtualCamera>();
    aimed->follow = hero;
    aimed->avoidance.layers = Layer::Named("Environment");
    aimed->avoidance.closest = 3.3f;
    aimed->avoidance.rise = 3.0f;
    // As on a wall run: the view looks level along the wall, and another wall stands just behind
    // him, where the lens wants to be.
    scenery::AddBlock({-20, 0, -3}, {20, 20, -0.5f});
    Step(30);
    const SceneObject& place = aimed->Object();
    ASSERT_GT(place.Position().y, 3.0f);
    const Vec3 seen = camera->WorldToViewportPoint({0, 1.4f, 0});
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_GT(seen.y, 0.1f);
    EXPECT_LT(seen.y, 0.9f);
    // It keeps the heading that was steered.
    EXPECT_NEAR(SignedAngle(axis::Forward, Horizontal(place.Forward()), axis::Up), 0.0f, 0.5f);
}

TEST_F(VirtualCameraTest, APointOfViewTurnsAsSteeredAndCirclesItsSubjectWithinItsLimits) {
    rig->SetEnabled(false);
    ContentLibrary::Current().AddText("aimed", R"({"$type": "ObjectTemplate", "VirtualCamera": {
        "followSpace": "View", "followOffset": [0, 0, -5], "pov": {
          "horizontalAxis": {"speed": 90},
          "verticalAxis": {"speed": 3, "perFrame": true, "min": -40, "max": 30}}}})");
    const auto aimed = Instantiate("aimed")->Get<VirtualCamera>();
    aimed->follow = hero;
    const SceneObject& place = aimed->Object();

    aimed->pov->horizontalAxis.inputValue = 1.0f;
    RunFor(1.0f);
    aimed->pov->horizontalAxis.inputValue = 0.0f;
    EXPECT_THAT(place.Forward(), IsNear(axis::Right, 0.01f));
    EXPECT_THAT(place.Position(), IsNear({-5, 1.4f, 0}, 0.05f));

    // A mouse flick far past the limit stops at it: 30 degrees below the horizon.
    aimed->pov->verticalAxis.inputValue = 100.0f;
    Step();
    aimed->pov->verticalAxis.inputValue = 0.0f;
    Step();
    EXPECT_FLOAT_EQ(aimed->pov->verticalAxis.value, 30.0f);
    EXPECT_NEAR(place.Forward().y, -0.5f, 0.01f);
    EXPECT_THAT(place.Position(), IsNear(Vec3(0, 1.4f, 0) - place.Forward() * 5.0f, 0.05f));
}

TEST_F(VirtualCameraTest, NoiseShakesThePictureAndNotTheRig) {
    rig->rigs[1].noise = {.amplitudeGain = 2.0f, .frequencyGain = 2.0f};
    Step(3);
    EXPECT_GT(Angle(eye->Rotation(), rig->Object().Rotation()), 0.2f);
    EXPECT_THAT(rig->Object().Forward(), IsNear(axis::Forward));
}

TEST_F(VirtualCameraTest, AGroupLeavesOutTargetsThatAreGone) {
    const auto other = SceneObject::Create("Other");
    other->SetPosition({10, 0, 0});
    const auto group = SceneObject::Create("Group")->Add<TargetGroup>();
    group->targets = {{hero}, {other}};
    Step();
    EXPECT_THAT(group->Object().Position(), IsNear({5, 0, 0}));
    other->Destroy();
    Step(2);
    EXPECT_THAT(group->Object().Position(), IsNear({0, 0, 0}));
}

TEST_F(VirtualCameraTest, ScreenPointsKeepTheirSignedDepth) {
    camera->fieldOfView = 90.0f;
    EXPECT_THAT(camera->WorldToScreenPoint({0, 10, 10}), IsNear({640, 720, 10}, 0.01f));
    EXPECT_THAT(camera->WorldToScreenPoint({0, 10, -10}), IsNear({640, 0, -10}, 0.01f));
    EXPECT_THAT(camera->ScreenToWorldPoint({1000, 360, 4}), IsNear({4, 0, 4}));
}

} // namespace
} // namespace korvath
