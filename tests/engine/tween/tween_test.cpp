/*
 * Checks where tweens have brought an object after a given number of frames, for sequences,
 * curves, early endings and endless loops. Thirty frames make half a second, so the expected
 * positions can be worked out from the durations.
 */
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

struct TweenTest : EngineTest {
    Handle<SceneObject> body = SceneObject::Create("body");
};

TEST_F(TweenTest, JoinedTweensRunTogetherAndAppendedOnesStartWhereTheLastEnded) {
    int completions = 0;
    TweenSequence::Create()
        .Append(Tween::MoveTo(body, TweenAxis::X, 4.0f, 1.0f).SetEase(Ease::Linear))
        .Join(Tween::MoveTo(body, TweenAxis::Z, 4.0f, 1.0f))
        .AppendInterval(0.5f)
        .Append(Tween::MoveBy(body, TweenAxis::X, 2.0f, 1.0f))
        .Join(Tween::TurnBy(body, 450.0f, 1.0f))
        .OnComplete(body, [&] { ++completions; });
    Step(30);
    // At half time the linear X is at 2 of 4, while the default ease has already covered three
    // quarters of Z.
    EXPECT_THAT(body->Position(), IsNear({2.0f, 0.0f, 3.0f}));
    RunFor(3.0f);
    // The second move adds 2 to the 4 reached by then, not to the X at which the sequence was
    // built. The turn of 450 degrees is a full circle and 90 more.
    EXPECT_THAT(body->Position(), IsNear({6.0f, 0.0f, 4.0f}));
    EXPECT_THAT(body->Forward(), IsNear(axis::Right));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompleteLandsAnArcWhileKillLeavesItInTheAir) {
    // Rises to the full distance at half time and returns, so the end of this tween is its
    // starting point and not the target.
    const Curve arc{{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}};
    const Tween completed = Tween::MoveTo(body, TweenAxis::Y, 3.0f, 1.0f).SetEase(arc);
    Step(30);
    completed.Complete();
    EXPECT_TRUE(completed.IsComplete());
    EXPECT_FLOAT_EQ(body->Position().y, 0.0f);

    const Tween killed =
        Tween::MoveTo(body, TweenAxis::Y, 3.0f, 1.0f).SetEase(arc).OnComplete(body, [] { FAIL(); });
    Step(30);
    killed.Kill();
    Step(60);
    EXPECT_NEAR(body->Position().y, 3.0f, 1e-3f);
}

TEST_F(TweenTest, AnEndlessUnscaledLoopPlaysInAPauseAndDiesWithItsTarget) {
    Time::SetScale(0.0f);
    const Tween pulse = TweenSequence::Create()
                            .Append(Tween::ScaleTo(body, Vec3(2.0f), 0.5f))
                            .Append(Tween::ScaleTo(body, Vec3(1.0f), 0.5f))
                            .SetLoops(Tween::Endless)
                            .SetUnscaledTime();
    // 150 frames are 2.5 seconds, two loops of one second and the growing half of a third.
    Step(150);
    EXPECT_THAT(body->LocalScale(), IsNear(Vec3(2.0f)));
    body->Destroy();
    Step(2);
    EXPECT_FALSE(pulse.IsPlaying());
}

} // namespace
} // namespace korvath
