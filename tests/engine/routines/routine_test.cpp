/*
 * Starts coroutines that write words to a trace, steps the engine and compares the trace with the
 * expected order. A word that is missing shows where a routine was ended, so each test reads both
 * what ran and what did not. Routines are started with or without a component as host, and may
 * wait for one another.
 */
#include "engine/scene/component.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Trace = std::vector<std::string>;

// The wait and the note are taken by value because the coroutine outlives the call that makes it.
// The trace is only pointed to and must outlive the routine.
Routine NoteAfter(Wait wait, Trace* trace, std::string note) {
    co_await wait;
    trace->push_back(note);
}

struct Actor : Component {
    Trace* trace = nullptr;
    RoutineHandle running;

    // Runs `action` from inside the routine itself. "ran on" shows that the code after it still
    // ran up to the next wait, "resumed" that the routine survived that wait.
    Routine Meddle(std::function<void()> action) {
        co_await NextFrame();
        action();
        trace->push_back("ran on");
        co_await NextFrame();
        trace->push_back("resumed");
    }

    // Takes over the inner routine and waits for it; "outer" is noted only if this routine itself
    // is still running by then.
    Routine Nest(Routine inner) {
        co_await std::move(inner);
        trace->push_back("outer");
    }
};

struct RoutineTest : EngineTest {
    Trace trace;
    Handle<Actor> actor = SceneObject::Create("Stagehand")->Add<Actor>();

    RoutineTest() { actor->trace = &trace; }
};

TEST_F(RoutineTest, WaitsResumeInFrameOrder) {
    // Started in the reverse of the expected order, so that the order can only come from the kinds
    // of wait.
    StartUnhosted(NoteAfter(EndOfFrame(), &trace, "end"));
    StartUnhosted(NoteAfter(NextFrame(), &trace, "frame"));
    StartUnhosted(NoteAfter(NextPhysicsStep(), &trace, "physics"));
    StartUnhosted(NoteAfter(Until([] { return true; }), &trace, "at once"));
    engine->Step(0.025f);
    EXPECT_THAT(trace, ElementsAre("at once", "physics", "frame", "end"));
}

TEST_F(RoutineTest, OnlyRealWaitsEndWhileTimeIsStopped) {
    Time::SetScale(0.0f);
    StartUnhosted(NoteAfter(Seconds(0.5f), &trace, "game"));
    StartUnhosted(NoteAfter(RealSeconds(0.5f), &trace, "real"));
    // 30 steps make up the 0.5 real seconds, so after 29 nothing may have ended.
    Step(29);
    EXPECT_TRUE(trace.empty());
    Step();
    EXPECT_THAT(trace, ElementsAre("real"));
    Time::SetScale(2.0f);
    // At double speed 15 steps pass 0.5 seconds of game time, which had stood still until now.
    Step(15);
    EXPECT_THAT(trace, ElementsAre("real", "game"));
}

TEST_F(RoutineTest, EndedFromInsideItRunsOnToItsNextWaitAndNoFurther) {
    // Destroying comes last, as the actor can't be used after it.
    const std::function<void()> ways[] = {
        [&] { actor->running.Stop(); },
        [&] { actor->StopAllRoutines(); },
        [&] { actor->Object().SetActive(false); },
        [&] { actor->Object().Destroy(); },
    };
    for (const auto& way : ways) {
        trace.clear();
        // Undoes the way that switched the object off.
        actor->Object().SetActive(true);
        actor->running = actor->StartRoutine(actor->Nest(actor->Meddle(way)));
        // A copy, because the actor that holds the other handle may be destroyed by the time this
        // is asked.
        const RoutineHandle running = actor->running;
        Step(3);
        // Neither "resumed" nor "outer": the routine waiting for the inner one ends with it.
        EXPECT_THAT(trace, ElementsAre("ran on"));
        EXPECT_FALSE(running.IsRunning());
    }
}

TEST_F(RoutineTest, CanReplaceItselfFromInside) {
    actor->running = actor->StartRoutine(actor->Meddle([&] {
        // The successor is started while its predecessor is still running on, and must not be
        // ended along with it.
        actor->running.Stop();
        actor->running = actor->StartRoutine(NoteAfter(NextFrame(), &trace, "successor"));
    }));
    Step(3);
    EXPECT_THAT(trace, ElementsAre("ran on", "successor"));
}

TEST_F(RoutineTest, NeverResumesWithoutItsOwnerButItsCallerCarriesOn) {
    const Handle<Actor> other = SceneObject::Create("Other")->Add<Actor>();
    other->trace = &trace;
    actor->StartRoutine(actor->Nest(other->Meddle([] {})));
    other->Object().Destroy();
    Step(3);
    // The inner routine still gets through its first wait, but not its second, which would have
    // noted "resumed".
    EXPECT_THAT(trace, ElementsAre("ran on", "outer"));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsOwnRoutineAndNamesTheObject) {
    actor->StartRoutine(actor->Nest(actor->Meddle([] { throw std::runtime_error("trapdoor"); })));
    actor->StartRoutine(NoteAfter(NextFrame(), &trace, "bystander"));
    Step(3);
    // The exception comes before "ran on" is noted, and the routine that waited for it does not go
    // on to "outer".
    EXPECT_THAT(trace, ElementsAre("bystander"));
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("trapdoor"), HasSubstr("Stagehand"))));
}

} // namespace
} // namespace korvath
