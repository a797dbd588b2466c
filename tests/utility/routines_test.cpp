/*
 * Tests coroutine containers, timed calls, task waits and scene loading by the order in which they
 * leave notes. Most tests append words to a shared trace, run the frames and compare the whole
 * list, so a callback that is missing, doubled or early shows up. The container's own complete and
 * stop events write to the same trace.
 */
#include "engine/content/content_library.h"
#include "engine/content/scene_manager.h"
#include "support/engine/engine_test.h"
#include "utility/routines/coroutine_extention.h"
#include "utility/routines/coroutine_runner.h"
#include "utility/routines/task_extensions.h"
#include "utility/scenes/scene_loader.h"

namespace korvath {
namespace {

using testing::ElementsAre;

// Both functions are taken by value, so they live in the coroutine's frame and the second is still
// there after the wait. What their lambdas capture by reference must outlive the routine.
Routine RunThenWait(std::function<void()> first, std::function<void()> second) {
    first();
    co_await NextFrame();
    second();
}

class RoutinesTest : public EngineTest {
protected:
    std::function<void()> Note(std::string text) {
        return [this, text] { trace.push_back(text); };
    }
    Routine NoteSoon(std::string text) {
        return CoroutineExtention::WaitAndStart(0.1f, Note(std::move(text)));
    }

    // Order of declaration matters here: the subscriptions are made from the container, so it
    // comes before them. In destruction they go first, while the container and the trace still
    // exist.
    std::vector<std::string> trace;
    CoroutineContainer container;
    Subscription completions = container.OnComplete().Subscribe(Note("complete"));
    Subscription stops = container.OnStop().Subscribe(Note("stop"));
};

TEST_F(RoutinesTest, AContainerPlaysItsQueueInOrderAndStartReplacesIt) {
    // Nothing is playing, so this leaves no note. The single "stop" in the trace comes from the
    // routine that the second Start replaces.
    container.Stop();
    container.Start(NoteSoon("replaced"));
    container.Start(NoteSoon("a"));
    container.AppendAndStart(NoteSoon("b"));
    EXPECT_FALSE(container.TryStart());
    EXPECT_THAT(TakeErrors(), ElementsAre("Attempt to start running routine"));
    RunFor(0.5f);
    EXPECT_THAT(trace, ElementsAre("stop", "a", "b", "complete"));
    EXPECT_FALSE(container.IsPlaying());
}

TEST_F(RoutinesTest, ARoutineMayRestartOrDestroyItsContainerInItsFirstStep) {
    // The outer routine replaces itself while its first step is still running. It is stopped
    // there, so its second half must not run and "old" is not noted.
    container.Start(RunThenWait([&] { container.Start(NoteSoon("new")); }, Note("old")));
    auto doomed = std::make_unique<CoroutineContainer>();
    // Here the container is destroyed inside its own Start, so that call must not touch the
    // container once the step returns.
    doomed->Start(RunThenWait([&] { doomed.reset(); }, Note("doomed")));
    EXPECT_TRUE(container.IsPlaying());
    RunFor(0.5f);
    EXPECT_THAT(trace, ElementsAre("stop", "new", "complete"));
}

TEST_F(RoutinesTest, AContainerIsIdleAfterItsHostIsSwitchedOffAndKeepsARefusedQueue) {
    const auto host = SceneObject::Create("host");
    CoroutineContainer hosted(host->Add<CoroutineRunnerComponent>());
    hosted.Start(NoteSoon("cut off"));
    host->SetActive(false);
    EXPECT_FALSE(hosted.IsPlaying());

    // The refused routine stays queued, so TryStart can play it once the host is on again. The one
    // cut off earlier does not come back.
    hosted.Start(NoteSoon("kept"));
    EXPECT_THAT(TakeErrors(), ElementsAre("Attempt to start routine on disabled object"));
    host->SetActive(true);
    hosted.TryStart();
    RunFor(0.5f);
    EXPECT_THAT(trace, ElementsAre("kept"));
}

TEST_F(RoutinesTest, ALerpRunsFromZeroToExactlyOneAndHoldsWhilePaused) {
    std::vector<float> values;
    container.Start(
        CoroutineExtention::StartLerp(0.25f, [&](float t) { values.push_back(t); }, Note("end")));
    // Each unpaused step is a quarter of the 0.25 s. Start gives 0 and the four unpaused steps
    // give the rest; the paused ones add no value. These fractions are exact in binary, so they
    // can be compared for equality.
    for (const bool paused : {false, true, true, false, false, false}) {
        CoroutineExtention::SetPaused(paused);
        engine->Step(0.0625f);
    }
    EXPECT_THAT(values, ElementsAre(0.0f, 0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_TRUE(trace.empty());
    // The end callback comes one step after the value 1, not together with it.
    Step();
    EXPECT_THAT(trace, ElementsAre("end", "complete"));
}

TEST_F(RoutinesTest, DelayedCallsRunUnkeptAndCanBeCancelled) {
    CoroutineExtention::WaitAndStartInContainer(0.1f, Note("unkept"));
    CoroutineExtention::WaitAndStartInContainer(0.1f, Note("cancelled"))->Stop();
    // The waits add up: "a" comes at about 0.2 s and "b" 0.05 s later, both after the 0.1 s call.
    CoroutineExtention::SequenceCoroutine(CoroutineRunnerRoot::Instance())
        .ThenWait(0.2f, Note("a"))
        .ThenWait(0.05f, Note("b"))
        .Start();
    RunFor(0.5f);
    EXPECT_THAT(trace, ElementsAre("unkept", "a", "b"));
}

TEST_F(RoutinesTest, GivingUpOnATaskLeavesItRunning) {
    const TaskCompletionSource<int> slow;
    CancellationTokenSource cancellation;
    const auto hasty = TaskExtensions::TimeoutAfter(slow.GetTask(), TimeSpan::FromSeconds(0.2));
    const auto patient = TaskExtensions::TimeoutAfter(slow.GetTask(), TimeSpan::FromSeconds(5));
    const auto cancelled = TaskExtensions::WaitAsync(slow.GetTask(), cancellation.Token());
    RunFor(0.3f);
    // Cancelling comes before the result, so this wait ends as cancelled while the task itself can
    // still finish. The 0.2 s limit has passed by then and the 5 s one has not, so only the
    // patient wait gets the 4.
    cancellation.Cancel();
    slow.SetResult(4);
    EXPECT_THROW(hasty.Result(), TimeoutError);
    EXPECT_EQ(cancelled.Status(), TaskStatus::Canceled);
    EXPECT_EQ(patient.Result(), 4);
}

TEST_F(RoutinesTest, TheSceneLoaderSkipsTheActiveSceneUnlessToldToReload) {
    ContentLibrary::Current().AddText("yard", R"({"$type": "Scene", "objects": []})");
    SceneManager::Current().Load("yard");
    SceneLoader loader(CoroutineRunnerRoot::Instance());
    loader.Load("yard", Note("reloaded"), true);
    // The scene is active already, so this load calls back immediately and overtakes the reload
    // asked for before it.
    loader.Load("yard", Note("at once"));
    Step(3);
    EXPECT_THAT(trace, ElementsAre("at once", "reloaded"));
}

} // namespace
} // namespace korvath
