/*
 * Checks how coroutine tasks deliver results, errors and cancellation while the engine is stepped
 * by hand. Simulated time passes only through the stepping calls, whereas background work and
 * real-time waits follow the wall clock. Small coroutines feed one another, so a value or an error
 * has to cross several awaits before a test looks at it.
 */
#include "engine/tasks/background.h"
#include "support/engine/engine_test.h"

#include <thread>

namespace korvath {
namespace {

using TaskTest = EngineTest;

// A negative answer makes the task fail, but only after the wait, so the error arises in a later
// resumption and not in the call.
Task<int> AnswerAfter(float seconds, int answer) {
    co_await Seconds(seconds);
    if (answer < 0) {
        throw std::runtime_error("no answer");
    }
    co_return answer;
}

Task<int> Doubled(Task<int> task) {
    co_return 2 * co_await task;
}

// The destination is written when the task ends, so it must still exist then.
Routine Store(Task<int> task, int* destination) {
    *destination = co_await task;
}

struct Walker : Tracked {
    // Counts once before its first wait, so a walk that is ended during that wait has added
    // exactly one. The token is checked straight after the wait, ahead of the next count.
    Task<> Walk(int* steps, CancellationToken token) {
        while (true) {
            ++*steps;
            co_await NextFrame();
            token.ThrowIfCancellationRequested();
        }
    }
};

TEST_F(TaskTest, ResultsAndErrorsPassThroughTasksAndIntoRoutines) {
    int stored = 0;
    // The answer 3 is doubled twice on its way, to 6 and then 12.
    StartUnhosted(Store(Doubled(Doubled(AnswerAfter(0.5f, 3))), &stored));
    const Task<int> failing = Doubled(AnswerAfter(0.5f, -1));
    RunFor(0.4f);
    EXPECT_EQ(failing.Status(), TaskStatus::Pending);
    RunFor(0.15f);
    EXPECT_EQ(stored, 12);
    EXPECT_EQ(failing.Status(), TaskStatus::Faulted);
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST_F(TaskTest, AnErrorThatNobodyAwaitsIsLogged) {
    AnswerAfter(0.0f, -1);
    Step(2);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no answer")));
}

TEST_F(TaskTest, EndsCancelledWithItsTokenOrItsOwner) {
    CancellationTokenSource source;
    Walker kept;
    auto dropped = std::make_unique<Walker>();
    int steps = 0;
    const Task<> byToken = kept.Walk(&steps, source.Token());
    // With an empty token, only the loss of its owner can end this walk.
    const Task<> byOwner = dropped->Walk(&steps, {});
    const Task<> delay = Delay(10.0f, source.Token());
    source.Cancel();
    dropped.reset();
    Step(3);
    EXPECT_EQ(steps, 2);
    for (const Task<>& task : {byToken, byOwner, delay}) {
        EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    }
}

TEST_F(TaskTest, WhenAnyNamesTheFirstToEndAndPendingTasksGoWithTheEngine) {
    const TaskCompletionSource<int> never;
    const Task<int> stuck = Doubled(never.GetTask());
    // The result is the index of the first task to end: after 0.3 seconds only the delay at index
    // 1 is over.
    const auto first = WhenAny({stuck, Delay(0.2f), AnswerAfter(1.0f, 1)});
    RunFor(0.3f);
    EXPECT_EQ(first.Result(), 1u);
    Restart();
    EXPECT_EQ(stuck.Status(), TaskStatus::Canceled);
}

TEST_F(TaskTest, BackgroundWorkEndsOnTheMainThreadAndIsStoppedAtShutdown) {
    const auto worker = RunInBackground([](std::stop_token) { return std::this_thread::get_id(); });
    // Runs until a stop is requested, which the test body never does; that is left to the
    // fixture's teardown.
    RunInBackground([](std::stop_token stop) {
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return 0;
    });
    // Frames must go on while waiting, since the worker's result is handed over on the main
    // thread.
    while (!worker.IsCompleted()) {
        Step();
    }
    EXPECT_NE(worker.Result(), std::this_thread::get_id());
}

TEST_F(TaskTest, AWaitInRealTimeHoldsAStepperBackOnlyUntilItsAnswerOrItsDeadline) {
    using std::chrono::milliseconds;
    const auto answerIn = [](milliseconds delay) {
        return RunInBackground([delay](std::stop_token stop) {
            const auto end = std::chrono::steady_clock::now() + delay;
            while (!stop.stop_requested() && std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(milliseconds(1));
            }
            return 0;
        });
    };
    // Two simulated seconds are over long before the answer, but the wait is not.
    const Task<bool> answered = AwaitInRealTime(answerIn(milliseconds(300)), milliseconds(5000));
    EXPECT_TRUE(IsAwaitingTheWorld());
    EXPECT_TRUE(RunUntil([&] { return answered.IsCompleted(); }, 2.0f));
    EXPECT_TRUE(answered.Result());
    EXPECT_FALSE(IsAwaitingTheWorld());

    const auto start = std::chrono::steady_clock::now();
    // The deadline of 200 ms passes long before the answer at 2000 ms, so the wait ends with
    // false. The limit of 0.1 simulated seconds does not cut it short, because the stepper is held
    // back meanwhile.
    const Task<bool> late = AwaitInRealTime(answerIn(milliseconds(2000)), milliseconds(200));
    EXPECT_TRUE(RunUntil([&] { return late.IsCompleted(); }, 0.1f));
    EXPECT_FALSE(late.Result());
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(200));
    EXPECT_FALSE(IsAwaitingTheWorld());

    // A wait that is cancelled holds nobody up.
    AwaitInRealTime(answerIn(milliseconds(2000)), milliseconds(5000));
    Restart();
    EXPECT_FALSE(IsAwaitingTheWorld());
}

} // namespace
} // namespace korvath
