/*
 * Runs a real skin with its animator and checks the layer that drives it: triggers and the
 * durations they return, clip events, inverse kinematics goals, idle swaps and pooled effects.
 * Tests call the skin, advance frames by the time under test, then compare the animator's state,
 * parameters or bone positions with what was asked.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "presentation/animator/unit_animator.h"
#include "presentation/animator/unit_animator_preset.h"
#include "presentation/animator/unit_ik.h"
#include "presentation/effects/effects_pools_manger.h"
#include "presentation_test.h"

namespace korvath {
namespace {

class UnitAnimatorTest : public PresentationTest {
protected:
    // Must stay above the animator, whose initializer reads it: fields are initialized in the
    // order they are declared.
    Handle<UnitAnimator> skin = Instantiate("skin_vornik")->Get<UnitAnimator>();
    Handle<Animator> animator = skin->Object().Get<Animator>();
};

TEST_F(UnitAnimatorTest, ATriggerReturnsTheTimeForWhichItsClipReallyPlays) {
    // Before the first frame, in which the skin sets its idle style.
    const float duration = skin->TakeHit(1);
    Step();
    ASSERT_EQ(animator->CurrentState().name, "Hit");
    RunFor(duration / 2.0f);
    // Half the returned time must land halfway through the clip, so a duration that ignored the
    // playing speed would fail here.
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.5f, 0.08f);
    RunFor(duration / 2.0f + 0.05f);
    EXPECT_EQ(animator->CurrentState().name, "Idle");
}

TEST_F(UnitAnimatorTest, AnUnknownIndexIsReplacedButAnUnknownTriggerIsAnError) {
    EXPECT_GT(skin->SetTrigger("StandUp", 99), 0.0f);
    // Index 99 has no clip, so the parameter holds the replacement 0 and not the number asked for.
    EXPECT_EQ(animator->GetInt("StandUpId"), 0);
    // Four juggle clips: a stranger index draws one of the first three, never the slam.
    for (int draw = 0; draw < 20; ++draw) {
        // The valid indices are 0 to 3, so 4 is the first stranger. Were the last clip drawn one
        // time in four, twenty draws would miss it with a chance of only about 0.3%.
        const float duration = skin->SetTrigger("Juggle", 4);
        const int drawn = animator->GetInt("JuggleId");
        EXPECT_THAT(drawn, testing::AllOf(testing::Ge(0), testing::Le(2)));
        EXPECT_FLOAT_EQ(duration, skin->GetDuration("Juggle", drawn));
    }
    // Read before the unknown trigger is set, which shows that replacing an index logs nothing.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_EQ(skin->SetTrigger("Cartwheel", 4), 0.0f);
    // The parameter is still written, though the trigger has no duration.
    EXPECT_EQ(animator->GetInt("CartwheelId"), 4);
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre("Trigger Cartwheel 4 not inited in animator preset"));
}

TEST_F(UnitAnimatorTest, ClipEventsReachListenersInOrderAndThenSwitchBones) {
    auto headless = std::make_shared<AnimatorBoneSettings>();
    headless->BoneName = "Head";
    headless->DisableEvent = "startMove";
    skin->BoneSettings.push_back(headless);
    std::vector<std::string> heard;
    const auto listening =
        skin->AnimationEvent().Subscribe([&](std::string_view name) { heard.emplace_back(name); });

    Step();
    // The extra 0.1 s lets events at the very end of the clip fire too.
    RunFor(skin->SetTrigger("Evasion", 0) + 0.1f);
    std::vector<std::string> authored;
    // The expected names come from the clip itself, so the test follows changes to its events; the
    // count below keeps two empty lists from passing as equal.
    for (const ClipEvent& event : animator->FindClip("Evasion", 0)->events) {
        if (event.function == "AnimatorEvent") {
            authored.push_back(event.argument);
        }
    }
    EXPECT_GE(authored.size(), 4u);
    EXPECT_EQ(heard, authored);
    EXPECT_FALSE(skin->GetBone(HumanoidBone::Head)->IsActiveSelf());
}

TEST_F(UnitAnimatorTest, HandsAndFeetMeetTheirGoalsOnlyWhileIkIsEnabled) {
    const Vec3 hold(0.3f, 1.5f, 0.3f);
    const Vec3 ledge(-0.15f, 0.45f, 0.25f);
    IUnitIK& ik = skin->IK();
    ik.GetPosition(IkGoal::RightHand).SetPosition(hold);
    ik.GetPosition(IkGoal::RightHand).SetWeight(1.0f, 0.2f);
    ik.GetPosition(IkGoal::LeftFoot).SetPosition(ledge);
    ik.GetPosition(IkGoal::LeftFoot).SetWeight(1.0f);
    RunFor(0.3f);
    // The foot has full weight already, so only the disabled switch keeps it off the ledge. The
    // 0.3 s also outlast the hand's 0.2 s blend, which is why one frame is enough after enabling.
    EXPECT_GT(Distance(skin->GetBone(HumanoidBone::LeftFoot)->Position(), ledge), 0.2f);

    ik.SetEnable(true);
    Step();
    EXPECT_THAT(skin->GetBone(HumanoidBone::RightHand)->Position(), IsNear(hold, 0.02f));
    EXPECT_THAT(skin->GetBone(HumanoidBone::LeftFoot)->Position(), IsNear(ledge, 0.02f));
}

TEST_F(UnitAnimatorTest, SwappingTheIdleTwiceKeepsTheParameters) {
    skin->idleAnimationsList = std::make_shared<IdleAnimationsPreset>(
        IdleAnimationsPreset{{{0, "idle_ready"}, {1, "idle_guard"}, {2, "idle_club"}}});
    skin->SetMovementSpeedCorrector(3.5f);
    skin->SetIdleClip(1);
    // Swapped again with no frame between, after the corrector was set, so its value has to
    // survive both swaps.
    skin->SetIdleClip(2);
    EXPECT_EQ(animator->CurrentState().clip->name, "idle_club");
    EXPECT_EQ(skin->MovementSpeedCorrector(), 3.5f);
}

TEST_F(UnitAnimatorTest, AnEffectRidesOnItsBoneAndGoesBackToItsPool) {
    EffectPreset preset;
    preset.effect = {"hitEffect"};
    preset.lifetime = 0.2f;
    preset.bone = HumanoidBone::RightHand;
    preset.attachToBoneRotation = true;
    const auto effect = skin->CreateAndPlayEffect(&preset);
    skin->Object().SetPosition({5.0f, 0.0f, 0.0f});
    // No frame has run since the skin moved, so the effect must already move with the bone.
    EXPECT_THAT(effect->Object().Position(),
                IsNear(skin->GetBone(HumanoidBone::RightHand)->Position()));
    RunFor(0.3f);
    // Past its 0.2 s lifetime the effect has left the skin's hierarchy, but its object still
    // exists and can be asked.
    EXPECT_FALSE(effect->Object().IsInside(skin->Object()));

    skin->ShowDustEffectLand();
    EXPECT_EQ(
        Get<EffectsPoolsManger>().GetActiveElements<EffectPoolableElement>("dustLandEffect").size(),
        1u);
    // The preset still holds a valid humanoid bone; the named one takes precedence, and a name the
    // skin lacks throws.
    preset.nonHumanoidBone = "Tail";
    EXPECT_THROW(skin->CreateAndPlayEffect(&preset), std::invalid_argument);
}

} // namespace
} // namespace korvath
