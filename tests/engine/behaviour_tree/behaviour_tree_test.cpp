/*
 * Loads behaviour trees from JSON text, ticks them by stepping the engine and compares which tasks
 * started and ended, in order. The test tasks write "+name" and "-name" into a trace shared
 * through the engine, and each tick hands the lines over and empties it. Between ticks a test
 * changes variables, sends events or disables the tree, so the next lines show how the tree
 * answered. An empty result means that the running task was left alone.
 */
#include "engine/behaviour_tree/behaviour_tree.h"

#include "engine/reflection/describe.h"
#include "support/engine/engine_test.h"

namespace korvath {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

namespace {

struct Trace {
    std::vector<std::string> lines;
};

/// Runs for some ticks, and notes its start and its end.
struct Work : BehaviourAction {
    void OnStart() override {
        Engine::Get<Trace>().lines.push_back("+" + name);
        // Read once at each start, so a restarted task runs its full length and a later change of
        // the variable does not reach a running one.
        left = ticks.Value();
    }
    BehaviourStatus OnUpdate() override {
        if (disablesTree) {
            Tree().SetEnabled(false);
        }
        // The count drops before the test, so 1 tick ends in the first update and 3 ticks end in
        // the third.
        return --left > 0 ? BehaviourStatus::Running : SuccessIf(succeeds);
    }
    void OnEnd() override {
        // Ending under the other task's name proves that the reference was resolved.
        Engine::Get<Trace>().lines.push_back("-" + (like ? like->name : name));
    }

    std::string name;
    // Far more than the ticks that a test here runs, so a task left at this value ends by being
    // aborted.
    Shared<int> ticks = 1000;
    bool succeeds = true;
    bool disablesTree = false;
    TaskRef<Work> like;
    int left = 0;
};

/// Holds when first asked, and throws when asked again.
struct Flaky : BehaviourCondition {
    void OnStart() override { Engine::Get<Trace>().lines.push_back("+flaky"); }
    BehaviourStatus OnUpdate() override {
        // The count is not reset on start, so it carries over when the tree starts the condition
        // again.
        if (++asked > 1) {
            throw std::runtime_error("flaky");
        }
        return BehaviourStatus::Success;
    }
    void OnEnd() override { Engine::Get<Trace>().lines.push_back("-flaky"); }

    int asked = 0;
};

class BehaviourTreeTest : public EngineTest {
protected:
    // Reuses one asset name, so each load replaces the text before it and starts the tree afresh.
    // A broken tree throws from here.
    void Load(const std::string& json) {
        ContentLibrary::Current().AddText("tree", json);
        tree->SetTree(AssetRef<BehaviourTreeAsset>("tree"));
    }

    std::vector<std::string> Tick(int frames = 1) {
        Step(frames);
        // Also returns lines written since the last tick, such as those of a task ended by a call
        // in between.
        return std::exchange(Engine::Get<Trace>().lines, {});
    }

    Handle<BehaviourTree> tree = SceneObject::Create("Guard")->Add<BehaviourTree>();
};

// Fights while Alarm is true and rests otherwise. The abort mode sits on the fighting branch,
// which comes first and so has priority over resting.
std::string GuardTree(std::string_view abort) {
    return std::string(
               R"({"variables": {"Alarm": false}, "root": {"$type": "Selector", "children": [
        {"$type": "Sequence", "abort": ")") +
           std::string(abort) + R"(", "children": [
            {"$type": "Inverter", "child": {"$type": "Compare", "variable": "@Alarm", "value": false}},
            {"$type": "Work", "name": "fight"}]},
        {"$type": "Work", "name": "rest"}]}})";
}

} // namespace

// Lets JSON name the type and set these fields. The countdown is left out because it is state of a
// run.
KORVATH_DESCRIBE(Work) {
    type.Field("name", &Self::name)
        .Field("ticks", &Self::ticks)
        .Field("succeeds", &Self::succeeds)
        .Field("disablesTree", &Self::disablesTree)
        .Field("like", &Self::like);
}

TEST_F(BehaviourTreeTest, AChangedConditionAbortsOnlyWhatItsModeCovers) {
    for (const auto& [mode, cutsRest, cutsFight] :
         {std::tuple("None", false, false), std::tuple("Self", false, true),
          std::tuple("LowerPriority", true, false), std::tuple("Both", true, true)}) {
        SCOPED_TRACE(mode);
        Load(GuardTree(mode));
        Tick();
        // Rest is running, so the change concerns a branch of lower priority than the one whose
        // condition now holds.
        tree->SetVariable("Alarm", true);
        EXPECT_EQ(Tick(3), (cutsRest ? std::vector<std::string>{"-rest", "+fight"}
                                     : std::vector<std::string>{}));

        // Loaded again so that this half begins with fight running, whatever the first half did.
        // Now the condition of the running branch itself fails.
        Load(GuardTree(mode));
        tree->SetVariable("Alarm", true);
        Tick();
        tree->SetVariable("Alarm", false);
        EXPECT_EQ(Tick(3), (cutsFight ? std::vector<std::string>{"-fight", "+rest"}
                                      : std::vector<std::string>{}));
    }
}

// Has no fields, but the description is still what makes the name usable in JSON.
KORVATH_DESCRIBE(Flaky) {}

TEST_F(BehaviourTreeTest, AnErrorWhileConditionsAreCheckedEndsEveryTaskThatWasRunning) {
    Load(R"({"root": {"$type": "Sequence", "abort": "Self", "children": [
        {"$type": "Flaky"}, {"$type": "Work", "name": "fight"}]}})");
    EXPECT_THAT(Tick(), ElementsAre("+flaky", "-flaky", "+fight"));
    // The check starts the condition again, and the error leaves it half done.
    EXPECT_THAT(Tick(), ElementsAre("+flaky", "-flaky", "-fight"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("flaky")));
}

TEST_F(BehaviourTreeTest, ANumberIsComparedAsItStandsInEachTick) {
    // 0.1 as a float is a little more than 0.1 as data gives it, yet data treats them as equal.
    Load(R"({"variables": {"Health": 1.0, "Calm": 0.5}, "root": {"$type": "Selector", "children": [
        {"$type": "Sequence", "abort": "Both", "children": [
            {"$type": "Compare", "variable": "@Health", "is": "LessOrEqual", "value": 0.1},
            {"$type": "Work", "name": "flee"}]},
        {"$type": "Sequence", "abort": "Both", "children": [
            {"$type": "Compare", "variable": "@Health", "is": "Less", "value": "@Calm"},
            {"$type": "Work", "name": "fight"}]},
        {"$type": "Work", "name": "rest"}]}})");
    EXPECT_THAT(Tick(), ElementsAre("+rest"));
    // 0.3 is above 0.1 but below Calm at 0.5, so the second branch takes over.
    tree->SetVariable("Health", 0.3f);
    EXPECT_THAT(Tick(), ElementsAre("-rest", "+fight"));
    // The other side of the comparison changes here: 0.3 is no longer below Calm, though Health
    // stayed the same.
    tree->SetVariable("Calm", 0.2f);
    EXPECT_THAT(Tick(), ElementsAre("-fight", "+rest"));
    // Now both conditions hold, since 0.1 is also below 0.2, and the earlier branch wins.
    tree->SetVariable("Health", 0.1f);
    EXPECT_THAT(Tick(), ElementsAre("-rest", "+flee"));
    tree->SetVariable("Health", 0.6f);
    EXPECT_THAT(Tick(), ElementsAre("-flee", "+rest"));
}

TEST_F(BehaviourTreeTest, AHandleHasAValueWhileItLeadsToALivingObject) {
    Load(R"({"variables": {"Target": null}, "root": {"$type": "Selector", "children": [
        {"$type": "Sequence", "abort": "Both", "children": [
            {"$type": "HasValue", "variable": "@Target"}, {"$type": "Work", "name": "chase"}]},
        {"$type": "Work", "name": "rest"}]}})");
    EXPECT_THAT(Tick(), ElementsAre("+rest"));
    const Handle<SceneObject> hero = SceneObject::Create("Hero");
    tree->SetVariable("Target", hero);
    EXPECT_THAT(Tick(), ElementsAre("-rest", "+chase"));
    hero->Destroy();
    EXPECT_THAT(Tick(2), ElementsAre("-chase", "+rest"));
    tree->SetVariable("Target", Handle<SceneObject>(&tree->Object()));
    EXPECT_THAT(Tick(), ElementsAre("-rest", "+chase"));
}

TEST_F(BehaviourTreeTest, AnEventStartsItsBranchOnceAndDoesNotAbortItByPassing) {
    Load(R"({"root": {"$type": "Selector", "children": [
        {"$type": "Sequence", "abort": "Both", "children": [
            {"$type": "HasReceivedEvent", "event": "Hit"}, {"$type": "Work", "name": "reel", "ticks": 3}]},
        {"$type": "Work", "name": "rest"}]}})");
    Tick();
    tree->SendEvent("Hit");
    // The second tick no longer has the event, yet reel goes on: it has used two of its three
    // ticks.
    EXPECT_THAT(Tick(2), ElementsAre("-rest", "+reel"));
    // Reel ends in its third update. A second "+reel" would mean that the event had been kept.
    EXPECT_THAT(Tick(5), ElementsAre("-reel", "+rest"));
}

TEST_F(BehaviourTreeTest, ParallelTasksEndTogetherAndSubtreesShareVariables) {
    // Laps is declared only in this subtree, yet the outer tree reads it as "@Laps". It grows by
    // one in each tick.
    ContentLibrary::Current().AddText("count", R"({"variables": {"Laps": 0}, "root":
        {"$type": "Repeater", "child": {"$type": "Increment", "variable": "@Laps"}}})");
    Load(R"({"variables": {"Pause": 0.49}, "root": {"$type": "Sequence", "children": [
        {"$type": "Race", "children": [
            {"$type": "Wait", "seconds": "@Pause"}, {"$type": "Subtree", "tree": "count"},
            {"$type": "Work", "name": "a", "like": "later"}]},
        {"$type": "Parallel", "children": [
            {"$type": "Work", "name": "b", "id": "later", "ticks": "@Laps"},
            {"$type": "Work", "name": "c", "ticks": 1}]}]}})");
    // The first tick starts the wait at 0 s, so the thirtieth falls at 29/60 s, about 0.483, just
    // short of 0.49.
    EXPECT_THAT(Tick(30), ElementsAre("+a"));
    // The wait ends the race before the counter runs again, leaving Laps at 30. Task a ends as
    // "-b" because it refers to b, and c needs a single tick.
    EXPECT_THAT(Tick(), ElementsAre("-b", "+b", "+c", "-c"));
    EXPECT_EQ(tree->GetVariable("Laps").As<int>(), 30);
    // Just one Work is listed, since c has finished and the parallel is waiting for b.
    EXPECT_THAT(tree->RunningTasks(), ElementsAre("Sequence", "Parallel", "Work"));
    // With its first update in the tick before, this makes the 30 updates that b took from Laps.
    EXPECT_THAT(Tick(29), ElementsAre("-b"));
    EXPECT_THROW(tree->SetVariable("Laps", "many"), TypeError);
}

TEST_F(BehaviourTreeTest, DisablingPausesOrAbortsEvenFromInsideATask) {
    Load(R"({"root": {"$type": "Work", "name": "a", "disablesTree": true}})");
    // The task disables its own tree during its first update. Without pausing, that ends it, and
    // the remaining ticks do nothing.
    EXPECT_THAT(Tick(3), ElementsAre("+a", "-a"));

    tree->SetPauseWhenDisabled(true);
    tree->SetEnabled(true);
    // No end is written this time, because the task is paused rather than aborted.
    EXPECT_THAT(Tick(3), ElementsAre("+a"));
    tree->SetEnabled(true);
    // The task resumes without a new start, then disables the tree again in its next update.
    EXPECT_THAT(Tick(3), IsEmpty());
    tree->Object().Destroy();
    // Destroying the object still ends a paused task, so each start gets its end.
    EXPECT_THAT(Tick(), ElementsAre("-a"));
}

TEST_F(BehaviourTreeTest, BrokenTreesNameTheFileAndPath) {
    // Pairs a broken tree with the message it must give, which begins with the path to the faulty
    // part. The last one names itself as its subtree, as Load stores it under "tree".
    const std::pair<const char*, const char*> cases[] = {
        {R"({"root": {"$type": "Wait", "seconds": "@Typo"}})",
         "root.seconds: the tree declares no variable"},
        {R"({"variables": {"N": {"type": "int"}}, "root": {"$type": "Wait", "seconds": "@N"}})",
         "root.seconds: the variable N is a int"},
        {R"({"root": {"$type": "Work", "like": "nobody"}})",
         "root.like: the tree must have exactly one Work"},
        {R"({"root": {"$type": "Inverter"}})", "root: a decorator needs"},
        {R"({"root": {"$type": "Subtree", "tree": "tree"}})",
         "root.(tree): the tree contains itself"},
    };
    for (const auto& [json, message] : cases) {
        EXPECT_THAT([&] { Load(json); },
                    ThrowsMessage<DataError>(HasSubstr(std::string("tree.json: ") + message)));
    }
}

} // namespace korvath
