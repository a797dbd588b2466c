/*
 * Checks how a spawned hero is shown and steered: what his attributes hide, which idle he stands
 * in, how the stick is turned by the camera, where he lies in the picture and how a gravity task
 * drives his body. The fixture spawns him before each test. A test then changes him through his
 * own interfaces or the camera manager's, and lets frames run only where the effect needs time.
 */
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/animator/unit_animator.h"
#include "presentation/cameras/camera_manager.h"
#include "support/game/arena_test.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_presentation.h"
#include "utility/routines/task_extensions.h"

namespace korvath {
namespace {

class HeroPresentationTest : public ArenaTest {
protected:
    HeroPresentationTest() { SpawnHero(); }

    SceneObject& Skin() const { return hero->Animator().SkinTransform(); }
};

// No frame runs between a change and its check, so attributes must reach the renderers at once.
// Removing both must bring both renderers back.
TEST_F(HeroPresentationTest, AttributesHideTheShadowAndTheBodySeparately) {
    const auto shadow = hero->Shadow()->Transform().GetInChildren<Renderer>();
    const auto body = hero->Animator().SelectedSkin();
    hero->Attributes().Apply(attr::InAir);
    EXPECT_FALSE(shadow->IsEnabled());
    EXPECT_TRUE(body->IsEnabled());
    hero->Attributes().Apply(attr::Invisible);
    EXPECT_FALSE(body->IsEnabled());
    EXPECT_TRUE(hero->Animator().Invisible().Value());

    hero->Attributes().Remove(attr::InAir);
    hero->Attributes().Remove(attr::Invisible);
    EXPECT_TRUE(shadow->IsEnabled() && body->IsEnabled());
}

TEST_F(HeroPresentationTest, TheSpecialIdleComesWhenLeftAloneAndAnyActionEndsIt) {
    const auto animator = Skin().Get<Animator>();
    Skin().Get<UnitAnimator>()->switchToSpecialIdleDelay = 1.0f;
    hero->Animator().SetStyles(0, 10, 0, true);
    hero->Animator().HandleAction("move");
    // With the delay cut to one second, 0.9 s falls short of it and 1.1 s in total goes past it.
    RunFor(0.9f);
    EXPECT_EQ(animator->GetInt("IdleStyleId"), 0);
    RunFor(0.2f);
    EXPECT_EQ(animator->GetInt("IdleStyleId"), 10);
    hero->Animator().HandleAction("move");
    EXPECT_EQ(animator->GetInt("IdleStyleId"), 0);
}

TEST_F(HeroPresentationTest, TheStickIsReadInTheCamerasFrame) {
    Resolve<ICameraManager>().PlayerCamera()->SetAxisRotations({90.0f, 0.5f});
    RunFor(1.0f);
    stick = {1.0f, 0.0f};
    Step(2);
    // Turned 90 degrees, the camera looks along +X, so a stick pushed to its right means -Z, which
    // is Back.
    EXPECT_THAT(hero->Input().Direction(), IsNear(axis::Back, 0.08f));
}

TEST_F(HeroPresentationTest, EveryGameplayCameraKeepsTheHeroInSight) {
    for (const CameraType type : {CameraType::Game, CameraType::Static, CameraType::GameClimb,
                                  CameraType::WebSwing, CameraType::LevelComplete}) {
        Resolve<ICameraManager>().SetCamera(type);
        RunFor(1.5f);
        const Vec3 seen = Camera::Main()->WorldToViewportPoint(hero->Position() + axis::Up);
        // The depth is zeroed here because it is a distance and not a place in the picture; it is
        // checked on its own below.
        EXPECT_THAT(Vec3(Vec2(seen), 0.0f), IsNear({0.5f, 0.45f, 0.0f}, 0.15f))
            << static_cast<int>(type);
        EXPECT_GT(seen.z, 3.0f);
    }
}

TEST_F(HeroPresentationTest, TheGravityTaskPullsFromItsFirstStepUntilToldToStop) {
    hero->Body().ForceMoveTo({0.0f, 20.0f, 0.0f});
    hero->Body().SetVelocity({});
    bool falling = true;
    const Task<> gravity = FrameTaskExtensions::ApplyGravityUntil(hero, [&] { return falling; });
    // Checked before any frame is stepped: the body was set at rest, so this speed can only come
    // from the task's first step.
    EXPECT_LT(hero->Body().Velocity().y, 0.0f);
    falling = false;
    Step(2);
    EXPECT_EQ(gravity.Status(), TaskStatus::Succeeded);
}

} // namespace
} // namespace korvath
