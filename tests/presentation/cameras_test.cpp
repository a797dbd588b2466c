/*
 * Drives the game's cameras through small built scenes, frame by frame, and checks where the
 * picture ends up looking from and to. The fixture gives the game and swing cameras a marker to
 * follow in the hero's place and makes the game camera the active one, so a test starts from a
 * live view. From there the tests change the input, the active camera, the obstacles or the time
 * scale, and mostly read the main camera's object rather than the rigs. Some also keep strips of
 * pictures of the motion.
 */
#include "engine/camera/virtual_camera.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "presentation/cameras/camera_effects.h"
#include "presentation/cameras/camera_follow.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/cameras/scene_camera_manager.h"
#include "presentation_test.h"
#include "support/game/frame_strip.h"

namespace korvath {
namespace {

class CamerasTest : public PresentationTest {
protected:
    // The members below are initialised before this body runs, so the marker already exists when
    // the cameras are told to follow it. The step at the end gives the view its first pose from
    // the game camera.
    CamerasTest() {
        for (const CameraType type : {CameraType::Game, CameraType::WebSwing}) {
            cameras.GetCamera(type)->Transform().Get<VirtualCameraBase>()->follow = hero;
        }
        cameras.SetCamera(CameraType::Game);
        Step();
    }

    /// A coloured box to see the camera move against.
    static Handle<SceneObject> Prop(Vec3 center, Vec3 size, std::string_view color) {
        // Doubled braces are fmt's escape for the braces of the JSON; the single pair takes the
        // colour.
        const Handle<SceneObject> prop = Build(fmt::format(
            R"({{"MeshRenderer": {{"shape": "Cube", "material": {{"colors": {{"_Color": "{}"}}}}}}}})",
            color));
        prop->SetLocalTransform(center, {}, size);
        return prop;
    }

    /// Posts in a row across the view, and one at the hero's place.
    static void Posts() {
        for (int post = -3; post <= 3; ++post) {
            Prop({post * 1.5f, 1.0f, 4.0f}, {0.1f, 2.0f, 0.1f}, post == 0 ? "#E0A030" : "#30A0A0");
        }
    }

    // Degrees about the vertical from the world's forward, with the pitch flattened out. The angle
    // is signed, so a heading of 191 reads as -169.
    float Heading() const {
        return SignedAngle(axis::Forward, Horizontal(view.Forward()), axis::Up);
    }

    ICameraManager& cameras = Get<ICameraManager>();
    // Taken from the manager above, so it has to be declared after it.
    IThirdPersonCamera& game = *cameras.GetCamera(CameraType::Game);
    SceneObject& view = Camera::Main()->Object();
    Handle<SceneObject> hero = MarkerAt({});
};

TEST_F(CamerasTest, DraggingOrbitsAndASwingKeepsTheHeading) {
    game.SetAxisRotationsInput({1.0f, 0.0f});
    RunFor(0.5f);
    const float dragged = Heading();
    EXPECT_GT(dragged, 30.0f);

    cameras.SetCamera(CameraType::WebSwing);
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // Checked in every frame, so that a jump at the change of cameras fails even if the
        // heading settles back later.
        ASSERT_NEAR(Heading(), dragged, 1.0f);
    }
    cameras.SetCamera(CameraType::Game);
    RunFor(1.0f);
    EXPECT_NEAR(Heading(), dragged, 1.0f);
}

TEST_F(CamerasTest, InANarrowAlleyItNeitherEntersAWallNorJitters) {
    // The inner faces stand at x = -1.2 and x = 1.2, since 6.2 less half of 10 is 1.2. The limit
    // of 1 below thus keeps the view at least 0.2 off either wall.
    Block({-6.2f, 10.0f, 0.0f}, {10.0f, 20.0f, 80.0f});
    Block({6.2f, 10.0f, 0.0f}, {10.0f, 20.0f, 80.0f});
    game.SetAxisRotations({40.0f, 0.5f});
    Vec3 lastStep;
    for (int frame = 0; frame < 180; ++frame) {
        const Vec3 before = view.Position();
        // The hero moves before the step, so the camera answers this position in the same frame.
        hero->SetPosition(hero->Position() + axis::Forward * 0.1f);
        Step();
        ASSERT_LT(std::abs(view.Position().x), 1.0f);
        const Vec3 step = view.Position() - before;
        // Turned to face the wall, it first rises over the hero, easing into it.
        if (frame > 20) {
            // Compares successive moves rather than positions: steady travel passes at any speed,
            // while a camera shaken to and fro fails.
            ASSERT_LT(Distance(step, lastStep), 0.02f) << frame;
        }
        // Kept up during the first frames too, so the first comparison has a true predecessor.
        lastStep = step;
    }
}

// Each rig first settles with a clear way, which tells where its lens would like to stand. A slab
// is then put across that very line, and the lens has to come to the near side of it.
TEST_F(CamerasTest, EveryCameraThatFollowsTheHeroKeepsItsLensOutOfTheCameraOnlyBlocks) {
    for (const ThirdPersonCameraContainer& container :
         dynamic_cast<CameraManager&>(cameras).CameraContainers) {
        SCOPED_TRACE(container.Camera->Transform().Name());
        const Handle<VirtualCameraBase> rig =
            container.Camera->Transform().Get<VirtualCameraBase>();
        // The one that stays where the last camera was follows nothing.
        if (rig->lookAt && !rig->follow) {
            continue;
        }
        // Set here for each rig in turn, as the fixture does it for two cameras only.
        rig->follow = hero;
        cameras.SetCamera(container.CameraType);
        RunFor(1.5f);
        const Vec3 subject = hero->Position() + rig->subjectOffset;
        const Vec3 open = rig->Object().Position();
        // A slab that only the camera meets, across the way halfway to where the lens stands.
        const Vec3 way = Normalized(open - subject);
        const Vec3 middle = Lerp(subject, open, 0.5f);
        const Handle<SceneObject> slab = Build(R"({"layer": "CameraObstacle", "BoxCollider": {}})");
        // The slab's thin side, 0.3, is turned along the line of sight, and its 8 by 8 face bars
        // the way.
        slab->SetLocalTransform(middle, LookRotation(way), {8.0f, 8.0f, 0.3f});
        RunFor(1.0f);
        const Vec3 lens = rig->Object().Position();
        // A negative value puts the lens on the hero's side of the slab's middle; the linecast
        // then makes sure that nothing of the slab is left between them.
        EXPECT_LT(Dot(lens - middle, way), 0.0f) << testing::PrintToString(lens);
        EXPECT_FALSE(Physics::Linecast(subject, lens, LayerMask::Of({"CameraObstacle"})));
        // Removed, with a step to let it go, before the next camera settles; otherwise its open
        // position would be measured against this slab.
        slab->Destroy();
        Step();
    }
}

TEST_F(CamerasTest, FramingTurnsTheShortWayAndCountsAPointBehindAsOutOfFrame) {
    game.SetAxisRotations({10.0f, 0.5f});
    Step();
    // Asks for a point 30 away along the heading and raised by the height, then gives the camera
    // half a second to get there.
    const auto frame = [&](float heading, float height) {
        const Vec3 direction = Euler(0.0f, heading, 0.0f) * axis::Forward;
        game.MoveTargetToFrame(direction * 30.0f + axis::Up * height, direction, 0.3f);
        RunFor(0.5f);
    };
    // From a heading of 10, the point at 350 is only 20 degrees aside, so the heading must not
    // change, however high the point is.
    frame(350.0f, 60.0f);
    EXPECT_NEAR(Heading(), 10.0f, 0.5f);
    // 191 is the same as -169, which is 179 degrees away downwards and 181 upwards. Turning the
    // short way, the camera stops 35 degrees before it, at -134; the long way would end at 156.
    frame(191.0f, 8.0f);
    EXPECT_NEAR(Heading(), -169.0f + 35.0f, 0.5f);
    EXPECT_TRUE(game.EnabledInput());
}

TEST_F(CamerasTest, AShakeMovesThePictureAndThenLeavesItAsItWas) {
    Posts();
    FrameStrip strip("camera_shake");
    const Quat still = view.Rotation();
    strip.Take();
    game.Shake(1.0f);
    float most = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        most = std::max(most, Angle(view.Forward(), still * axis::Forward));
        // Ten pictures during the shake, at frames 0 to 36, besides the ones before and after it.
        if (frame % 4 == 0) {
            strip.Take();
        }
    }
    strip.Take();
    EXPECT_GT(most, 0.5f);
    EXPECT_THAT(view.Forward(), IsNear(still * axis::Forward));
}

TEST_F(CamerasTest, SlowMotionEasesOutAndNeverEndsAPause) {
    // A ball rolls across at 8 m/s of game time; at equal steps of real time its pictures
    // stand closer together while time is slow.
    FrameStrip strip("slow_motion");
    Posts();
    const Handle<SceneObject> ball = Prop({-4.5f, 0.3f, 3.0f}, Vec3(0.4f), "#D04040");
    // The frames are counted in real time at 60 a second, while the ball moves by the scaled
    // delta.
    const auto roll = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            Step();
            ball->SetPosition(ball->Position() + axis::Right * 8.0f * Time::Delta());
            if (frame % 6 == 5) {
                strip.Take();
            }
        }
    };
    const auto slowMotion = view.Get<CamSlowMotionDelay>();
    slowMotion->StartSlowMotion({1.0f, Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f)});
    EXPECT_FLOAT_EQ(Time::Scale(), 0.01f);
    // Asked for while the first slow motion runs, this must not replace it: half a second into its
    // one-second line the scale is still about 0.5.
    slowMotion->StartSlowMotionDelay(30.0f);
    roll(0.5f);
    EXPECT_NEAR(Time::Scale(), 0.5f, 0.03f);

    const float beforePause = Time::Scale();
    Time::SetScale(0.0f);
    // Longer than the whole slow motion, so an ease that went on writing the scale would lift it
    // off zero here.
    RunFor(2.0f);
    EXPECT_EQ(Time::Scale(), 0.0f);
    Time::SetScale(beforePause);
    // Enough for the half second that was left when the pause began.
    roll(0.6f);
    EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(CamerasTest, TheLobbyTakesTheLevelsViewAndWidensIt) {
    Build(R"({"LobbyCameraPositionController": {"cameraPositions": ["View"]},
              "children": [{"name": "View", "position": [3, 2, 1], "LobbyCameraPosition": {"pointId": "north"}}]})");
    cameras.SetCamera(CameraType::Lobby);
    Step();
    EXPECT_THAT(view.Position(), IsNear({3.0f, 2.0f, 1.0f}));
    EXPECT_NEAR(Camera::Main()->fieldOfView, 40.0f, 0.1f);
    RunFor(2.1f);
    EXPECT_FLOAT_EQ(Camera::Main()->fieldOfView, 60.0f);
    // The lobby's camera is the active one now, yet the player's camera is still the game's.
    EXPECT_EQ(cameras.PlayerCamera(), &game);
}

TEST_F(CamerasTest, AFinishersCameraTakesOverOnlyWhereItHasRoom) {
    // Built inactive, so that its scripts meet the scene as it is when the test switches it on.
    const auto finisher = Build(
        R"({"active": false, "position": [0, 1, 4], "VirtualCamera": {}, "SkillCameraController": {},
        "SafeFatalityCameraController": {"sphereCenter": ".", "sphereRadius": 1, "obstacleLayerMask": ["stage"]}})");
    finisher->SetActive(true);
    RunFor(1.0f);
    EXPECT_THAT(view.Position(), IsNear({0.0f, 1.0f, 4.0f}));
    finisher->SetActive(false);

    Block({0.0f, 3.0f, 4.0f}, Vec3(1.0f));
    finisher->SetActive(true);
    // There is no step in between: the finisher has to switch itself off within the activation.
    EXPECT_FALSE(finisher->IsActiveSelf());
    EXPECT_TRUE(game.IsActive());
}

TEST_F(CamerasTest, TheFollowCameraIgnoresSmallMovesFollowsLargeOnesAndZooms) {
    const auto rig = Build(R"({"rotation": [0, 180, 0], "position": [0, 0, 10], "Camera": {},
        "CameraZoomController": {"followCamera": "."},
        "CameraFollow": {"FollowZAxis": true,
            "settings": {"resolutions": [{"aspect": 2.2, "settings": {"depth": 20}}, {"aspect": 1.8, "settings": {"depth": 10}}]},
            "emptyZoneSettings": {"deadZoneWidth": 0.2, "deadZoneHeight": 0.2, "softZoneWidth": 0.6}}})");
    const auto follow = rig->Get<CameraFollow>();
    // An aspect of 2.0 lies halfway between 1.8 and 2.2, so the depth lies halfway between 10 and
    // 20.
    EXPECT_FLOAT_EQ(follow->settings.GetOffsetSettings(2.0f).depth, 15.0f);
    follow->target = hero;
    Step();
    hero->SetPosition({1.0f, 0.0f, 0.0f});
    RunFor(1.0f);
    EXPECT_NEAR(rig->Position().x, 0.0f, 1e-3f);
    hero->SetPosition({30.0f, 0.0f, 0.0f});
    RunFor(3.0f);
    // The soft zone is 0.6 of the width, 0.3 to either side of the middle. The rig moves until the
    // hero is at its edge and does not centre him.
    EXPECT_NEAR(rig->Position().x, 30.0f - 0.3f * follow->AreaBounds().width, 0.1f);

    rig->Get<CameraZoomController>()->Zoom(
        {.duration = 1.0f, .zoom = -4.0f, .zoomCurve = Curve::Constant(1.0f)});
    RunFor(0.9f);
    EXPECT_LT(rig->Position().z, 7.0f);
    RunFor(0.2f);
    // The zoom lasts 1 s and 1.1 s have passed, so the offset must be back at exactly zero.
    EXPECT_EQ(follow->Zoom, 0.0f);
}

} // namespace
} // namespace korvath
