/*
 * Plays the humanoid controller on a bare scene object and judges it mainly by where the bones end
 * up in the world. The fixture sets the model, the animator and root motion up once; a test then
 * sets parameters and triggers, steps frames and reads bones, states or clip events. Nothing but
 * the test and the animator's root motion moves the figure, so a displacement can be traced to one
 * of the two.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/render/model.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

/// The shipped hero, clips and controller together.
class FiguresTest : public EngineTest {
protected:
    FiguresTest() {
        figure->Add<Model>("vornik");
        animator =
            figure->Add<Animator>(AssetRef<AnimatorController>("humanoid_animator").Shared());
        // With this on, a clip can move and turn the figure itself. TurningOnTheSpotTurnsTheFigure
        // depends on it, as that test never rotates the figure.
        animator->SetApplyRootMotion(true);
    }

    // The id goes into the parameter named after the trigger, "Attack" with "AttackId", and is set
    // first, so that it is in place when the trigger is acted on.
    void Fire(const std::string& trigger, int id = 0) {
        animator->SetInt(trigger + "Id", id);
        animator->SetTrigger(trigger);
    }

    Vec3 PlaceOf(HumanoidBone bone) { return animator->GetBone(bone)->Position(); }
    std::string State() { return animator->CurrentState().name; }

    /// The mean speed of the balls of the feet while they bear on the ground.
    float SlipWhileMoving(Vec3 velocity, float seconds) {
        constexpr float bearingHeight = 0.04f;
        float slipped = 0.0f;
        int contacts = 0;
        for (float time = 0.0f; time < seconds; time += FrameSeconds) {
            // Feet are compared in world space: a planted foot keeps its place while the figure
            // moves on above it. The move comes before the step, so the pose of this frame answers
            // to it.
            const std::array before{PlaceOf(HumanoidBone::LeftToes),
                                    PlaceOf(HumanoidBone::RightToes)};
            figure->SetPosition(figure->Position() + velocity * FrameSeconds);
            Step();
            const std::array after{PlaceOf(HumanoidBone::LeftToes),
                                   PlaceOf(HumanoidBone::RightToes)};
            for (const int foot : {0, 1}) {
                // The higher of the two heights counts, so a foot that lifts off or lands during
                // the frame is left out.
                if (std::max(before[foot].y, after[foot].y) < bearingHeight) {
                    slipped += Length(Horizontal(after[foot] - before[foot]));
                    ++contacts;
                }
            }
        }
        EXPECT_GT(contacts, 0);
        // A frame with both feet down counts as two contacts, so this divides by the bearing time
        // of both feet together and gives a speed per foot.
        return slipped / (static_cast<float>(contacts) * FrameSeconds);
    }

    Handle<SceneObject> figure = SceneObject::Create("Figure");
    Handle<Animator> animator;
};

TEST_F(FiguresTest, FeetHoldTheGroundAtAnySpeedAndHeading) {
    animator->SetFloat("MovementSpeed", 1.0f);
    for (const Vec3& velocity : {Vec3(0, 0, 1), Vec3(0, 0, 2.5f), Vec3(0, 0, 5), Vec3(0, 0, 8),
                                 Vec3(0, 0, -2), Vec3(1.5f, 0, 0), Vec3(-4, 0, 0), Vec3(1, 0, 1)}) {
        // The result is dropped: this half second only lets the gait settle after the change of
        // velocity. The limit below grows with speed, 0.75 m/s of slip at 5 m/s.
        SlipWhileMoving(velocity, 0.5f);
        EXPECT_LT(SlipWhileMoving(velocity, 2.0f), 0.15f * Length(velocity))
            << ::testing::PrintToString(velocity);
    }
}

TEST_F(FiguresTest, EachBlowOfTheComboIsOutInFrontOnItsEventWithoutSliding) {
    const HumanoidBone strikers[] = {HumanoidBone::LeftHand, HumanoidBone::RightHand,
                                     HumanoidBone::RightFoot, HumanoidBone::RightHand};
    animator->SetInt("IdleStyleId", 1);
    RunFor(0.3f);
    for (int blow = 0; blow < 4; ++blow) {
        std::vector<float> reaches;
        // The listener refers to reaches and blow, so it must not outlive this round of the loop.
        // Declared after reaches, it is destroyed before it.
        const Subscription listening =
            animator->OnClipEvent().Subscribe([&](const ClipEvent& event) {
                if (event.argument == "check4Hit") {
                    reaches.push_back(PlaceOf(strikers[blow]).z - figure->Position().z);
                }
            });
        Fire("Attack", blow);
        EXPECT_LT(SlipWhileMoving({}, animator->FindClip("Attack", blow)->duration), 0.2f) << blow;
        // A single matcher in ElementsAre also demands that the hit event comes exactly once for
        // each blow.
        EXPECT_THAT(reaches, ::testing::ElementsAre(::testing::Gt(0.55f))) << blow;
    }
}

TEST_F(FiguresTest, TheGangsBlowsLeaveTimeToEvade) {
    for (const char* trigger : {"BrawlerAttack", "ClubAttack"}) {
        for (const int id : animator->Controller()->IdsOf(trigger)) {
            const std::vector<ClipEvent>& events = animator->FindClip(trigger, id)->events;
            const auto hit = std::ranges::find(events, "check4Hit", &ClipEvent::argument);
            ASSERT_NE(hit, events.end());
            EXPECT_GE(hit->time, 0.4f) << trigger << id;
        }
    }
}

TEST_F(FiguresTest, TheDeadStayDownUntilRevived) {
    animator->SetTrigger("DeathTrigger");
    animator->SetBool("Death", true);
    // Death stays set throughout, so none of these triggers may lift him, though each gets half a
    // second to do so.
    for (const char* trigger : {"interrupt", "击打", "StandUp", "IdleStyle"}) {
        animator->SetTrigger(trigger);
        RunFor(0.5f);
    }
    EXPECT_LT(PlaceOf(HumanoidBone::Head).y, 0.3f);

    animator->SetBool("Death", false);
    RunFor(1.0f);
    EXPECT_GT(PlaceOf(HumanoidBone::Head).y, 1.4f);
}

TEST_F(FiguresTest, TurningOnTheSpotTurnsTheFigure) {
    animator->SetFloat("RotateDirection", 1.0f);
    animator->SetBool("Rotate", true);
    animator->SetTrigger("StartRotate");
    // A forward x above 0.99 means he has turned from +Z to within about 8 degrees of +X.
    EXPECT_TRUE(RunUntil([&] { return figure->Forward().x > 0.99f; }, 1.0f));
    EXPECT_THAT(figure->Position(), IsNear({0, 0, 0}));
}

TEST_F(FiguresTest, AFallEndsByItselfOnlyOnceTheFigureHasStoppedFalling) {
    Fire("Fall", 1);
    // Sixty frames of 0.1 m make a drop of 6 m. No parameter reports the fall or its end: the test
    // only moves the figure, then stops.
    for (int frame = 0; frame < 60; ++frame) {
        figure->SetPosition(figure->Position() + axis::Down * 0.1f);
        Step();
    }
    EXPECT_EQ(State(), "Fall");
    RunFor(0.5f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(FiguresTest, LimbsReachTheirTargetsAndTheHeadLooks) {
    const Vec3 hold(0.3f, 1.6f, 0.35f);
    const Vec3 ledge(-0.15f, 0.5f, 0.3f);
    animator->Ik().Limb(IkGoal::RightHand) = {hold, 1.0f};
    animator->Ik().Limb(IkGoal::LeftFoot) = {ledge, 1.0f};
    // The point looked at is so far off that the head's own place hardly alters the direction,
    // which is why a plain diagonal can be expected.
    animator->Ik().look = {{50, 1.6f, 50}, 1.0f};
    Step();
    EXPECT_THAT(PlaceOf(HumanoidBone::RightHand), IsNear(hold));
    EXPECT_THAT(PlaceOf(HumanoidBone::LeftFoot), IsNear(ledge));
    EXPECT_THAT(animator->GetBone(HumanoidBone::Head)->Forward(),
                IsNear(Normalized(Vec3(1, 0, 1)), 0.02f));
}

} // namespace
} // namespace korvath
