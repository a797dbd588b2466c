/*
 * Runs skill graphs, written as short JSON-like texts, on a hero or boss in a live arena and
 * checks what they do to variables, units and objects. Graph expands a text into a full graph, Use
 * loads it as a new skill and starts it, and Finish runs frames until it ends; the outcome is then
 * read from the skill's status and its context variables. Many tests are tables of graph texts
 * with expected results. The last ones run shipped skills by id. Graphs made of instant nodes can
 * be checked straight after Use, while those that wait need frames first.
 */
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "skills/graph/context_based_skill.h"
#include "support/game/arena_test.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/weapons_manager.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <regex>

namespace korvath {
namespace {

/// The hero faces two enemies, at 3 and 6 metres, and runs graphs written in the tests.
struct SkillGraphTest : ArenaTest {
    // Called by the tests and not by the fixture's construction, because some need another hero or
    // other enemies. The limit of 1000 keeps both enemies alive through many blows and gives an
    // exact figure for "unhurt".
    void SetUpFight() {
        SpawnHero();
        near = SpawnEnemy({0, 0, 3});
        far = SpawnEnemy({0, 0, 6});
        near->State().InitHealthLimit(1000);
        far->State().InitHealthLimit(1000);
    }

    /// `chain` follows the start node. In both texts, ' stands for " and @X for "$type":
    /// "XTaskNode".
    static std::string Graph(std::string_view chain, std::string_view otherNodes = {}) {
        // Doubled braces are fmt escapes for single ones. The three open slots take the chain, a
        // comma only if there are further nodes, and those nodes, which become siblings of 'start'
        // and can be reached by name.
        std::string text = fmt::format(
            "{{'variables': {{'Unit': 'Unit', 'FindedTargets': 'UnitList', 'SkillButtonState': "
            "'ButtonState',"
            " 'who': 'Unit', 'list': 'UnitList', 'n': 'Int', 'x': 'Float', 'ok': 'Bool', 'text': "
            "'String',"
            " 'at': 'Vector3', 'thing': 'Transform', 'joystickValue': 'Vector2',"
            " 'blow': {{'Damage': 'blow_light'}}}},"
            " 'nodes': {{'start': [{{@Start}}, {}]{}{}}}}}",
            chain, otherNodes.empty() ? "" : ", ", otherNodes);
        // Must come before the quotes are swapped, since the replacement itself contains ' marks.
        // In it $$ is a literal dollar sign and $1 the captured word: {@Log} becomes {'$type':
        // 'LogTaskNode'}. Types that do not end in TaskNode have to be written out with '$type'.
        text = std::regex_replace(text, std::regex("@(\\w+)"), "'$$type': '$1TaskNode'");
        // Replaces every ' in the text, so a graph written here cannot contain a real apostrophe.
        std::ranges::replace(text, '\'', '"');
        return text;
    }

    void Use(std::string_view chain, std::string_view otherNodes = {}) {
        // A new id for each call, so one test can run many graphs without meeting content loaded
        // earlier under the same name.
        const std::string id = fmt::format("graph_under_test_{}", ++graphs);
        AddAsset(id, fmt::format(R"({{"$like": "graph_skill", "context": {}}})",
                                 Graph(chain, otherNodes)));
        // The cast to a reference throws if the content is another kind of skill, so a bad asset
        // fails here and not later through a null handle.
        skill = dynamic_cast<ContextBasedSkill&>(Learn(*hero, id));
        // Set before the start, because instant nodes run inside Use. A graph therefore begins
        // with 'who' as the near enemy, even if that enemy has been destroyed by then.
        skill->Context().GetVariable("who")->SetValue(Value(near));
        skill->Use();
    }

    // Gives the graph up to 5 seconds. On a timeout the expectation fails and the status returned
    // is that of a skill still in use.
    SkillStatus Finish() {
        EXPECT_TRUE(RunUntil([&] { return !skill->IsUsed(); }, 5.0f));
        return skill->Status();
    }

    // Demands exactly one error. Taking the errors also empties the log, so tests with several
    // failures can check them one by one.
    void ExpectError(const char* text) {
        EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(::testing::HasSubstr(text)));
    }

    template <class T>
    T Variable(std::string_view name) const {
        // T has to match the type the variable was declared with in Graph.
        return skill->Context().GetVariable(name)->GetValue().As<T>();
    }

    Handle<IUnit> near;
    Handle<IUnit> far;
    // Points to the graph most recently started by Use; earlier ones are no longer reachable
    // through it.
    Handle<ContextBasedSkill> skill;
    int graphs = 0;
};

// Placed at the end of a branch as a marker: 'ok' starts as false, so true proves that the branch
// was reached.
constexpr const char* Yes = "{'$type': 'SetBool', 'boolValue': true, 'outputValue': '$ok'}";
// Keeps a skill running for half a second, so that a test can act or look while it is in use.
constexpr const char* Wait = "{@WaitForSeconds, 'duration': 0.5}";

TEST_F(SkillGraphTest, RefusesGraphsThatCouldNotRun) {
    // Each graph is paired with a part of the message it must cause. In the last one Log leads to
    // a condition whose false result leads back to Log; nothing in that circle waits, so it would
    // spin within one frame.
    const std::pair<const char*, const char*> cases[] = {
        {"{@Nonsense}", "NonsenseTaskNode"},
        {"{@Log, 'sideways': 'start'}", "sideways"},
        {"{@Log, '$key': 'chatty', 'message': '$missing'}",
         "\"chatty\" (Log) uses the undeclared variable"},
        {"{@WaitForSeconds, 'duration': '$n'}", "wants float, but \"n\" holds int"},
        {"{@Log, '$key': 'again'}, {@BoolCondition, 'falseResult': 'again'}",
         "loop of instant nodes"},
    };
    for (const auto& [chain, complaint] : cases) {
        try {
            // The name given to the reader must come back in the message, so that an author can
            // tell which content is broken.
            DataReader reader("my_graph");
            SkillContext graph;
            reader.Read(Json::Parse(Graph(chain)), graph);
            // Reached only if reading did not throw, which means that a broken graph was accepted.
            ADD_FAILURE() << chain;
        } catch (const DataError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(complaint));
            EXPECT_THAT(error.what(), ::testing::HasSubstr("my_graph"));
        }
    }
}

TEST_F(SkillGraphTest, InstantNodesComputeAndCopy) {
    struct Case {
        const char* chain;
        const char* variable;
        const char* expected;
    };
    // Integer operations behave like float arithmetic cut back to an int. -7 / 2 is -3.5 and gives
    // -3, not -4; 16777217 is 2^24 + 1, which a float cannot hold, and gives 16777216. Dividing
    // with no value2 yields the lowest int for 7 and 0 for 0. Index 5 of a two-unit list gives
    // null and not an error, and an int stored into a string variable leaves it empty.
    const Case cases[] = {
        {"{@IntegerOperation, 'value1': -7, 'action': 'Divide', 'value2': 2, 'output': '$n'}", "n",
         "-3"},
        {"{@IntegerOperation, 'value1': 7, 'action': 'Divide', 'output': '$n'}", "n",
         "-2147483648"},
        {"{@IntegerOperation, 'action': 'Divide', 'output': '$n'}", "n", "0"},
        {"{@IntegerOperation, 'value1': 16777217, 'action': 'Add', 'output': '$n'}", "n",
         "16777216"},
        {"{@FloatOperation, 'value1': 3, 'action': 'Multiply', 'value2': 0.5, 'output': '$x'}", "x",
         "1.5"},
        {"{@RandomInt, 'rangeMin': 4, 'rangeMax': 4, 'includeLast': true, 'output': '$n'}", "n",
         "4"},
        {"{@SetValue, 'source': {'Int': 1}, 'output': '$text'}, {@Log, 'message': '{0}', "
         "'setColor': true}",
         "text", ""},
        {"{@SetFieldValue, 'editedObject': '$blow', 'fieldRoute': 'data/damage', 'newValue': "
         "{'Float': 42}},"
         "{@FieldSelector, 'source': '$blow', 'fieldRoute': 'data/damage', 'output': '$x'}",
         "x", "42"},
        {"{@SelectArrayElement, 'array': '$FindedTargets', 'elementIndex': 5, 'outputElement': "
         "'$who'}",
         "who", "(null)"},
        {"{@GetKillAttack, 'currentAttackIndex': -1, 'outputAttackIndex': '$n',"
         " 'combo': {'attacks': ['blow_light', 'blow_light', 'blow_finisher', 'blow_light']}}",
         "n", "2"},
        {"{@GetAnimationDuration, 'unit': '$Unit', 'animation': ['Attack', 0], 'durationOutput': "
         "'$x'}",
         "x", "0.36"},
        {"{@CreateObject, 'objectName': 'Marker', 'objectOutput': '$thing'}, {@SetState},"
         "{@FieldSelector, 'source': '$thing', 'fieldRoute': 'name', 'output': '$text'}",
         "text", "Marker"},
    };
    SetUpFight();
    for (const Case& each : cases) {
        Use(each.chain);
        // No frame has run since Use, so success at this point shows that the whole chain was
        // completed inside the start.
        EXPECT_EQ(skill->Status(), SkillStatus::Success) << each.chain;
        EXPECT_EQ(skill->Context().GetVariable(each.variable)->ToString(), each.expected)
            << each.chain;
    }
}

TEST_F(SkillGraphTest, ConditionsChooseTheirBranch) {
    // The conditions stand without their outer braces, because the format string below adds the
    // two results to the same node. The table also fixes some edges: strings compare by case,
    // vectors that differ by 0.0009 count as equal, and a variable that is no list counts as an
    // empty one.
    const std::pair<const char*, bool> cases[] = {
        {"@CompareButtonState, 'value1': '$SkillButtonState', 'value2': 'PRESS'", true},
        {"@CompareFloat, 'value1': 1, 'logicOperator': 'MoreOrEqual', 'value2': 2", false},
        {"@CompareIsNull, 'value': '$who', 'not': true", true},
        {"@CompareStrings, 'value1': 'a', 'value2': 'A'", false},
        {"@Compare, 'value1': '$who', 'value2': '$Unit'", false},
        {"@Compare, 'value1': '$n', 'value2': {'Int': 0}", true},
        {"@CompareVector2, 'value1': [1, 1], 'value2': [1.0009, 0.9991]", true},
        {"@IsEmptyArrayCondition, 'array': '$n'", true},
        {"@IsListContainsElementCondition, 'array': '$FindedTargets', 'element': '$who'", true},
        {"@HasDamageAttribute, 'damage': 'blow_finisher', 'attribute': 'KnockDown'", true},
        {"@HasDeadUnits, 'units': '$FindedTargets'", false},
        {"@IsUnitPassCondition, 'unit': '$Unit', 'conditionPreset': {'Condition': 'UsingSkill'}",
         true},
        {"@IsUnitValid, 'Unit': '$Unit', 'Target': '$who', 'SearchConfig': 'search_aim'", true},
        {"@TaskStartedCondition", false},
    };
    SetUpFight();
    for (const auto& [condition, expected] : cases) {
        // The false result is a SetState node that leaves 'ok' alone, so the variable holds the
        // condition's answer.
        Use(fmt::format("{{{}, 'trueResult': {}, 'falseResult': {{@SetState}}}}", condition, Yes));
        EXPECT_EQ(Variable<bool>("ok"), expected) << condition;
    }
}

TEST_F(SkillGraphTest, ASelectorTakesTheFirstWayThatIsOpenEvenThroughAFolder) {
    SetUpFight();
    // The first way has no exit for false, and its condition is not set to true, so it is closed
    // and the selector goes on to 'inner'. Had it been taken, InterruptSkill would have failed the
    // skill. 'inner' sits in a folder and leads to 'outer' outside it, so names have to resolve
    // across folder borders in both directions.
    Use("{@Selector, 'next': [{@BoolCondition, 'trueResult': {@InterruptSkill}}, 'inner']}",
        fmt::format("'folder': {{'$type': 'FolderNode', 'nodes': {{'inner': [{{@GetCurrentTime, "
                    "'outputTime': '$x'}}, 'outer']}}}},"
                    "'outer': {}",
                    Yes));
    EXPECT_EQ(skill->Status(), SkillStatus::Success);
    EXPECT_TRUE(Variable<bool>("ok"));
    // Shows that the node inside the folder really ran and was not skipped on the way to 'outer'.
    EXPECT_FLOAT_EQ(Variable<float>("x"), static_cast<float>(Time::Now()));
}

TEST_F(SkillGraphTest, AMarkedNodeIsLeftByItsInterruptPort) {
    SetUpFight();
    // The watcher is started first and waits until 'walk' is running, then interrupts it. The walk
    // has to be left by its 'interrupt' port and not fail the skill.
    Use(fmt::format(
            "{{@ParallelTaskStarter, 'parallel': 'watch'}},"
            "{{@MoveToUnit, '$key': 'walk', 'unit': '$Unit', 'target': '$who', 'interrupt': {}}}",
            Yes),
        "'watch': [{@WaitUntil, 'condition': {@TaskRunningCondition, 'task': 'walk'}},"
        " {'$type': 'InterruptTaskActionNode', 'task': 'walk'}]");
    EXPECT_EQ(Finish(), SkillStatus::Success);
    EXPECT_TRUE(Variable<bool>("ok"));
    // The target stands at 3, so a hero still short of 1 was stopped early in the walk.
    EXPECT_LT(hero->Position().z, 1.0f);
}

TEST_F(SkillGraphTest, StoppedParallelTasksGiveBackWhatTheyHeld) {
    SetUpFight();
    // Both parallel tasks are started and stopped within one chain. The wait at the end keeps the
    // skill in use, so what is released below is released by the stop and not by the end of the
    // skill.
    Use(fmt::format(
        "{{@ParallelTaskStarter, 'parallel': {{@MoveToUnit, 'unit': '$Unit', 'target': '$who'}}}},"
        "{{@ParallelTaskStarter, 'parallel': {{@Dash, 'unit': '$Unit', 'target': '$who',"
        " 'DashConfig': {{'JumpAnimation': ['Lunge', 1], 'Damage': 'blow_light'}}}}}},"
        "{{@StopParallel}}, {}",
        Wait));
    // This is the event at which a dash deals its damage. The dash has been stopped, so the near
    // enemy must stay at 1000.
    hero->Animator().AnimatorEvent("check4Hit");
    EXPECT_FALSE(hero->State().DisableInput);
    EXPECT_FALSE(hero->Has(attr::ForceMoving));
    EXPECT_EQ(HealthOf(*near), 1000);
}

TEST_F(SkillGraphTest, ADashWhoseTargetIsDestroyedSendsNothingAndEnds) {
    SetUpFight();
    Use("{@Dash, 'unit': '$Unit', 'target': '$who', 'DashConfig': {'JumpAnimation': ['Lunge', 1],"
        " 'PlayDamageAnimation': true, 'DamageAnimation': ['Lunge', 2], 'Damage': 'blow_light'}}");
    RunFor(0.1f);
    // Destroyed in mid-dash; the frame that follows lets the loss take effect before the hit event
    // arrives.
    near->Body().Destroy();
    Step();
    hero->Animator().AnimatorEvent("check4Hit");
    // Success and failure are both accepted here. What matters is that the dash ends, logs no
    // error and does not pass its blow to the far enemy.
    EXPECT_NE(Finish(), SkillStatus::Running);
    EXPECT_EQ(HealthOf(*far), 1000);
    EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
    RunFor(1.0f);
    ExpectAtRest(*hero);
}

TEST_F(SkillGraphTest, AVolleyLetsGoOfATargetThatIsDestroyedBetweenShots) {
    SpawnHero();
    const Handle<IUnit> boss = SpawnEnemy({0, 0, 8}, "slag_king_preset");
    IActiveSkill& volley = Learn(*boss, "slag_king_rockets");
    // Asserted and not merely expected: if the volley cannot start, the steps after it mean
    // nothing.
    ASSERT_TRUE(RunUntil([&] { return volley.IsAvailable({}); }, 1.0f));
    volley.Use();
    RunFor(1.2f); // aimed, and the first rockets are away
    ASSERT_TRUE(volley.IsUsed());
    // The target goes while shots are still to come. The volley has to end as failed without
    // errors or warnings, and the boss must not keep the UsingSkill attribute.
    hero->Body().Destroy();
    ASSERT_TRUE(RunUntil([&] { return !volley.IsUsed(); }, 3.0f));
    EXPECT_EQ(volley.Status(), SkillStatus::Failed);
    EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
    EXPECT_THAT(TakeWarnings(), ::testing::IsEmpty());
    EXPECT_FALSE(boss->Has(attr::UsingSkill));

    // The next use takes the new hero, not the old one.
    SpawnHero();
    volley.Reset();
    // The longer limit leaves time for the skill to become available again after its first use.
    ASSERT_TRUE(RunUntil([&] { return volley.IsAvailable({}); }, 8.0f));
    volley.Use();
    ASSERT_TRUE(RunUntil([&] { return !volley.IsUsed(); }, 5.0f));
    EXPECT_EQ(volley.Status(), SkillStatus::Success);
    EXPECT_THAT(TakeWarnings(), ::testing::IsEmpty());
}

TEST_F(SkillGraphTest, EveryWayOfFailingEndsThroughTheInterruptBranch) {
    SetUpFight();
    // No other node leads to 'undo'; its Interrupt node makes it the entry for a failing graph,
    // and the marker after it proves that it ran.
    const std::string branch = fmt::format("'undo': [{{@Interrupt}}, {}]", Yes);
    // The skill must still be in use right after Use, since the interrupt branch runs in a later
    // frame and not inside the start. After that the marker, the button state and the UsingSkill
    // attribute show that the clean-up took place.
    const auto expectFailure = [&] {
        EXPECT_TRUE(skill->IsUsed());
        EXPECT_EQ(Finish(), SkillStatus::Failed);
        EXPECT_TRUE(Variable<bool>("ok"));
        EXPECT_EQ(Variable<ButtonState>("SkillButtonState"), ButtonState::None);
        EXPECT_FALSE(hero->Has(attr::UsingSkill));
    };

    Use("{@InterruptSkill}, {@SetValue, 'source': {'Int': 1}, 'output': '$n'}", branch);
    expectFailure();
    // The SetValue node after InterruptSkill must not have run.
    EXPECT_EQ(Variable<int>("n"), 0);

    Use("{@FieldSelector, 'source': '$Unit', 'fieldRoute': 'secret'}", branch);
    expectFailure();
    ExpectError("Source object is not contains field:secret");

    Use("{@FieldSelector, 'source': '$thing', 'fieldRoute': 'name', 'output': '$text'}", branch);
    expectFailure();
    ExpectError("Source object is null. Cant get field with route name");

    // The bad index is met in a parallel task while the main chain only waits, so an error there
    // has to fail the whole skill.
    Use(fmt::format("{{@ParallelTaskStarter, 'parallel': {{@DamageSelector, 'combo': {{}}, "
                    "'attackIndex': 3}}}}, {}",
                    Wait),
        branch);
    expectFailure();
    ExpectError("has only 0 attacks, but you try get 3");

    // WaitUntil is a node that can wait, so this loop is accepted on loading. With 'invert' and no
    // condition it passes at once each time, and the loop has to be caught while it runs.
    Use("{@WaitUntil, '$key': 'spin', 'invert': true, 'next': 'spin'}", branch);
    expectFailure();
    ExpectError("without ever waiting");

    // The target disappears during a jump of one second, which counts as a failure but is not
    // expected to log an error.
    Use("{@JumpToUnit, 'unit': '$Unit', 'target': '$who', 'duration': 1, 'playAnimation': false}",
        branch);
    near->Body().Destroy();
    expectFailure();

    // Reading a target that has been destroyed meanwhile is a lost target, not a broken graph.
    TakeWarnings();
    // Use sets 'who' to the near enemy again, which was destroyed above. An object that once
    // existed gives a warning, while the never assigned 'thing' earlier gave an error.
    Use("{@FieldSelector, 'source': '$who', 'fieldRoute': 'Transform/position', 'output': '$at'}",
        branch);
    expectFailure();
    EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
    EXPECT_THAT(TakeWarnings(), ::testing::ElementsAre(::testing::HasSubstr(
                                    "Source object is null. Cant get field with route")));

    // Here the interrupt branch itself breaks, because no new value is given for the field. The
    // skill must still end as failed, with a single error, and not enter the branch again.
    Use("{@InterruptSkill}", "'undo': [{@Interrupt}, {@SetFieldValue, 'editedObject': '$blow', "
                             "'fieldRoute': 'data/damage'}]");
    EXPECT_EQ(Finish(), SkillStatus::Failed);
    ExpectError("Object field type not equals value type");
}

TEST_F(SkillGraphTest, ASkillUsedAgainRightAfterAResetTidiesUpFirst) {
    SetUpFight();
    Use(Wait, fmt::format("'undo': [{{@Interrupt}}, {}]", Yes));
    // No frame runs between the reset and the next start, so the first run has had no chance to
    // carry out its interrupt branch. The second Use has to do that before it begins, which is why
    // 'ok' is true at once.
    skill->Reset();
    skill->Use();
    EXPECT_TRUE(Variable<bool>("ok"));
    EXPECT_EQ(Finish(), SkillStatus::Success);
    EXPECT_FALSE(hero->Has(attr::UsingSkill));
}

TEST_F(SkillGraphTest, TheSkillTellsItsGraphOfTheButtonTheStickAndItsEnd) {
    SetUpFight();
    Use(Wait);
    EXPECT_EQ(Variable<ButtonState>("SkillButtonState"), ButtonState::PRESS);
    hero->Events().Fire(StickInputSignal{{0.5f, -1.0f}});
    EXPECT_EQ(Variable<Vec2>("joystickValue"), Vec2(0.5f, -1.0f));
    EXPECT_EQ(Variable<UnitList>("FindedTargets"), skill->FoundTargets());
    // Returns false, since this graph does not go on with the press, but the new button state is
    // still written to the variable.
    EXPECT_FALSE(skill->TryContinue(ButtonState::RELEASE));
    EXPECT_EQ(Variable<ButtonState>("SkillButtonState"), ButtonState::RELEASE);
    EXPECT_EQ(Finish(), SkillStatus::Success);
    // The end of the skill clears the button state and the found targets, so the next use does not
    // begin with old ones.
    EXPECT_EQ(Variable<ButtonState>("SkillButtonState"), ButtonState::None);
    EXPECT_THAT(skill->FoundTargets(), ::testing::IsEmpty());

    // Heard while idle.
    hero->Events().Fire(StickInputSignal{{1.0f, 0.0f}});
    EXPECT_EQ(Variable<Vec2>("joystickValue"), Vec2(1.0f, 0.0f));

    // A graph with no interrupt branch still fails only a frame after it was interrupted.
    Use(Wait);
    // Interrupt only asks for the end. The status stays Running until the next frame, so callers
    // must not expect Failed straight away.
    skill->Interrupt();
    EXPECT_EQ(skill->Status(), SkillStatus::Running);
    Step();
    EXPECT_EQ(skill->Status(), SkillStatus::Failed);
}

TEST_F(SkillGraphTest, ADashHitsAtEachOfItsOwnHitEventsOnly) {
    SetUpFight();
    int hits = 0;
    const Subscription counting =
        near->Events().Subscribe<SubtractHealthSignal>([&](const auto&) { ++hits; });
    // The wait comes before the dash, so there is half a second in which the skill runs but the
    // dash does not.
    Use(fmt::format("{}, {{@Dash, 'unit': '$Unit', 'target': '$who', 'DashConfig': "
                    "{{'JumpAnimation': ['Lunge', 1], 'PlayDamageAnimation': false, 'Damage': "
                    "'blow_light'}}}}",
                    Wait));
    hero->Animator().AnimatorEvent("check4Hit");
    EXPECT_EQ(hits, 0) << "the dash has not begun";
    // Just past the wait of 0.5, so the dash is under way. The two events with the exact name give
    // two hits; the third, with a small h, does not match and gives none.
    RunFor(0.55f);
    hero->Animator().AnimatorEvent("check4Hit");
    hero->Animator().AnimatorEvent("check4Hit");
    hero->Animator().AnimatorEvent("check4hit");
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(Finish(), SkillStatus::Success);
    // The dash is over, so a late event must not add a third hit.
    hero->Animator().AnimatorEvent("check4Hit");
    EXPECT_EQ(hits, 2);
}

TEST_F(SkillGraphTest, ObjectsMoveBetweenProvidedPoints) {
    struct Case {
        const char* mover;
        Vec3 end;
    };
    // The feet are at the origin and the goal is (2, 1, 0). The first curve ends at 1.2, which
    // would carry the object to (2.4, 1.2, 0), about 0.45 too far, so the overshoot must be held
    // back. In the third case the hero's forward direction (0, 0, 1), turned by 90 degrees, gives
    // (1, 0, 0).
    const Case cases[] = {
        {"@MoveByCurve, 'duration': 0.2, 'curve': [[0, 0], [1, 1.2]], 'startPosition': 'feet', "
         "'targetPosition': 'goal'",
         {2, 1, 0}},
        {"@MoveToTarget, 'speed': 10, 'startPosition': 'feet', 'targetPosition':"
         " {'$type': 'RandomPointProvider', 'sourcePoint': 'goal'}",
         {2, 1, 0}},
        {"@MoveByPath, 'speed': 10, 'startPosition': {@TransformPositionProvider, 'newPosition': "
         "'$thing'},"
         " 'path': {@EmptyPathProvider}, 'targetPosition': {'$type': "
         "'RotateVectorUtilityProvider', 'extraRotation': [0, 90, 0],"
         " 'vectorNode': {'$type': 'UnitRootRotationProvider', 'unit': '$Unit'}}",
         {1, 0, 0}},
        {"@MoveByPath, 'speed': 10, 'startPosition': 'feet', 'targetPosition': 'goal', 'path':"
         " {'$type': 'UnitsPathPositionProvider', 'units': '$FindedTargets', 'takeAllUnits': true}",
         {2, 1, 0}},
        {"@Follow, 'followPosition': 'goal', 'untilRun': 'timer'", {2, 1, 0}},
    };
    SetUpFight();
    for (const Case& each : cases) {
        // The timer is started beside the mover in every case, but only Follow refers to it: it
        // has no end of its own and names the timer in 'untilRun'.
        Use(fmt::format("{{@CreateObject, 'objectOutput': '$thing'}}, {{@ParallelTaskStarter, "
                        "'parallel': 'timer'}},"
                        "{{{}, 'movedObject': '$thing'}}",
                        each.mover),
            fmt::format(
                "'timer': {}, 'feet': {{'$type': 'UnitRootPositionProvider', 'unit': '$Unit'}},"
                "'goal': {{@Vector3PositionProvider, 'position': [2, 1, 0]}}",
                Wait));
        EXPECT_EQ(Finish(), SkillStatus::Success) << each.mover;
        EXPECT_LT(Distance(Variable<Handle<SceneObject>>("thing")->Position(), each.end), 0.2f)
            << each.mover;
    }
}

TEST_F(SkillGraphTest, QueriesFindUnits) {
    SetUpFight();
    // 'who' begins as the near enemy and is also the output. GetClosestUnit must move it to the
    // far one, and a forward search of 1 metre must clear it. The first bone ray starts at (2, 1,
    // 6), and its direction (0, 0, 1) turned by -90 degrees becomes (-1, 0, 0), which points at
    // the far enemy. In the sorting case the near one is marked and filtered out, so the random
    // pick has only one choice.
    const std::pair<const char*, Handle<IUnit>> cases[] = {
        {"{@GetClosestUnit, 'Unit': '$Unit', 'Units': '$FindedTargets', 'Target': '$who'}", far},
        {"{@GetForwardTarget, 'unit': '$Unit', 'distance': 4, 'layer': ['Enemy'], 'outputTarget': "
         "'$who'}",
         near},
        {"{@GetForwardTarget, 'unit': '$Unit', 'distance': 1, 'layer': ['Enemy'], 'outputTarget': "
         "'$who'}",
         {}},
        {"{@GetTargetInRayFromBone, 'unit': '$Unit', 'length': 3, 'layer': ['Enemy'], "
         "'outputTarget': '$who',"
         " 'enableGizmo': true, 'extraRotation': [0, -90, 0], 'startPosition': "
         "{@Vector3PositionProvider, 'position': [2, 1, 6]},"
         " 'direction': {@Vector3PositionProvider, 'position': [0, 0, 1]}}",
         far},
        {"{@GetTargetInRayFromBone, 'unit': '$Unit', 'outputTarget': '$who', 'direction': 'gaze',"
         " 'startPosition': {'$type': 'BoneDirectionProvider', '$key': 'gaze', 'unit': '$Unit'}}",
         near},
        {"{@SetUnitAttribute, 'unit': '$who', 'attributeSharedVariable': 'Marked', 'addAttribute': "
         "true},"
         "{@SortUnitsList, 'units': '$FindedTargets', 'conditionPreset': {'Condition': '!Marked'}},"
         "{@SelectRandomArrayElement, 'array': '$FindedTargets', 'outputElement': '$who'}",
         far},
        {"{@TurnToClosestUnit, 'unit': '$Unit', 'range': [0, 9], 'isRangeSkill': true, "
         "'outputTarget': '$who'}",
         near},
    };
    for (const auto& [chain, expected] : cases) {
        Use(chain);
        EXPECT_EQ(Variable<Handle<IUnit>>("who"), expected) << chain;
    }
    Use("{@GetUnitsDistance, 'Unit': '$Unit', 'Target': '$who', 'BetweenColliders': true, "
        "'Distance': '$x'}");
    // The units stand 3 metres apart; measured between colliders, about 0.8 of that falls away.
    EXPECT_NEAR(Variable<float>("x"), 2.2f, 0.05f);
}

TEST_F(SkillGraphTest, DamageReachesWhomItShould) {
    struct Case {
        const char* chain;
        bool hitsNear;
        bool hitsFar;
    };
    // The enemies are at 3 and 6, so a splash of radius 4.5 reaches only the first. The first
    // bullet flies forward from z 1 and is spent on the near enemy. The second starts at z 12 and
    // heads for z 5, so it meets the far enemy first.
    const Case cases[] = {
        {"{@SendDamage, 'sender': '$Unit', 'receiver': '$who', 'damage': '$blow'}", true, false},
        {"{@SplashDamageExceptTarget, 'sender': '$Unit', 'target': '$who', 'damage': '$blow', "
         "'radius': 9}",
         false, true},
        {"{@SplashDamage, 'sender': '$Unit', 'damage': '$blow', 'radius': 4.5}", true, false},
        {"{@SpawnProjectile, 'projectileName': 'bullet', 'projectileLifetime': 1, 'damage': "
         "'$blow', 'receiveDamage': true,"
         " 'hitBots': true, 'destroyOnHit': true, 'spawnPosition': [0, 1, 1], 'spawnDirection': "
         "[0, 0, 1],"
         " 'movementNode': {@ForwardProjectileMovementGenerator, 'movementSpeed': 20}}",
         true, false},
        {"{@SpawnProjectile, 'projectileName': 'bullet', 'projectileLifetime': 1, 'damage': "
         "'$blow', 'receiveDamage': true,"
         " 'hitBots': true, 'destroyOnHit': true, 'spawnPosition': [0, 1, 12], 'spawnDirection': "
         "[0, 0, -1], 'movementNode':"
         " {@ToPointProjectileMovementGenerator, 'movementSpeed': 20, 'targetPoint': "
         "{@Vector3PositionProvider, 'position': [0, 1, 5]}}}",
         false, true},
    };
    SetUpFight();
    for (const Case& each : cases) {
        // Read anew for each case, because damage from earlier cases stays on the enemies.
        const std::pair before{HealthOf(*near), HealthOf(*far)};
        Use(each.chain);
        // Longer than the projectile's lifetime of 1 second, so no bullet is left over to spoil
        // the next case.
        RunFor(1.2f);
        EXPECT_EQ(HealthOf(*near) < before.first, each.hitsNear) << each.chain;
        EXPECT_EQ(HealthOf(*far) < before.second, each.hitsFar) << each.chain;
    }
    Use("{@AddDamageAttribute, 'damage': '$blow', 'damageAttribute': 'KnockDown'}");
    // The node changes the damage object held by the variable, so the attribute is visible through
    // the context.
    EXPECT_TRUE(Variable<std::shared_ptr<DamageObject>>("blow")->data.Has(damage_attr::KnockDown));
}

TEST_F(SkillGraphTest, NodesMoveTurnAndEquipTheUnit) {
    SetUpFight();
    // Gravity is switched off around the jump so that the curves alone move the hero, and switched
    // on again afterwards.
    Use("{@SetUnitGravity, 'unit': '$Unit'}, {@JumpToUnit, 'unit': '$Unit', 'target': '$who', "
        "'duration': 0.3,"
        " 'moveAnimation': ['Lunge', 1], 'horizontalAxisCurve': [[0, 0], [1, 1]], "
        "'verticalAxisCurve': [[0, 0], [0.5, 1], [1, 0]],"
        " 'verticalOffset': 1, 'targetPositionOffset': [0, 0, 1.5]}, {@SetUnitGravity, 'unit': "
        "'$Unit', 'isEnable': true}");
    Finish();
    // The offset of 1.5 has to count from the target back towards the hero: 3 - 1.5 = 1.5, and not
    // 4.5.
    EXPECT_NEAR(hero->Position().z, 1.5f, 0.1f);

    // Several turns follow one another. The last is a move with input (0, -1), so the hero has to
    // end up facing backwards whatever the earlier nodes did.
    Use("{@CreateObject, 'objectOutput': '$thing'}, {@LookAt, 'unit': '$Unit', 'target': '$thing', "
        "'duration': 0.1},"
        "{@RestoreBaseDirection, 'unit': '$Unit'}, {@TurnToJoystick, 'unit': '$Unit'},"
        "{@MoveToDirection, 'unit': '$Unit', 'input': [0, -1]}, {@StopMove, 'unit': '$Unit'}");
    EXPECT_EQ(Finish(), SkillStatus::Success);
    EXPECT_LT(hero->Body().Forward().z, -0.99f);

    // The graph then tries to spend 99, more than this gift. That must not stop the chain, since
    // the effect checked below is created by a later node.
    hero->State().ReceiveAttackPower(5.0f);
    Use("{@EquipWeapon, 'unit': '$Unit', 'weaponToEquip': 'club_weapon'}, {@SetUnitIsTrigger, "
        "'unit': '$Unit', 'isTrigger': true},"
        "{@SpendAttackPower, 'unit': '$Unit', 'attackPower': 99}, {@SetAnimationBool, 'unit': "
        "'$Unit', 'parameter': 'IsCrouch'},"
        "{@CreateEffect, 'unit': '$Unit', 'effect': {'Effect': 'zapEffect'}, 'playEffect': true, "
        "'outputEffect': '$thing'}");
    EXPECT_TRUE(hero->Weapons().IsEquipped());
    EXPECT_TRUE(hero->Body().IsTrigger());
    EXPECT_TRUE(Variable<Handle<SceneObject>>("thing")->IsActiveInHierarchy());

    // Nothing in this test put a task starter on the head bone, so removing one is expected to log
    // an error, while the weapon dropped earlier in the chain is still gone.
    Use("{@DropWeapon, 'unit': '$Unit', 'destroy': true}, {@SelectBone, 'unit': '$Unit', "
        "'humanBone': 'Head', 'boneOutput': '$thing'},"
        "{@RemoveBoneTaskStarter, 'unit': '$Unit', 'bone': '$thing'}");
    EXPECT_FALSE(hero->Weapons().IsEquipped());
    ExpectError("Bone contains");
}

TEST_F(SkillGraphTest, ShippedGraphsHurtTheirTargets) {
    // Each skill is paired with the number of health losses it must cause, so a rocket that misses
    // or a laser tick too many shows up.
    const std::pair<const char*, int> cases[] = {
        {"zubrik_punch_hard", 1},   {"zubrik_wave", 1},        {"zubrik_one_rocket", 1},
        {"zubrik_four_rockets", 4}, {"zubrik_six_rockets", 6}, {"zubrik_laser", 8},
    };
    SpawnHero();
    // The volleys are fired only at a group.
    SpawnEnemy({-2, 0, -11});
    SpawnEnemy({2, 0, -11});
    for (const auto& [id, hits] : cases) {
        // Placed relative to where the hero is now, because an earlier skill may have moved him.
        const Handle<IUnit> enemy = SpawnEnemy(hero->Position() + Vec3(0, 0, 3));
        enemy->State().InitHealthLimit(1000);
        int taken = 0;
        // Declared inside the loop after the counter it refers to, so it is destroyed before the
        // counter and counts for this one enemy only.
        const Subscription counting =
            enemy->Events().Subscribe<SubtractHealthSignal>([&](const auto&) { ++taken; });
        IActiveSkill& learned = Learn(*hero, id);
        learned.Use();
        RunFor(2.5f);
        EXPECT_EQ(learned.Status(), SkillStatus::Success) << id;
        EXPECT_EQ(taken, hits) << id;
        // Removed so that the next skill meets a single fresh target in front; the group behind
        // the hero stays for the whole test.
        enemy->Body().Destroy();
    }
}

TEST_F(SkillGraphTest, TheShieldBouncesBetweenEnemiesAndComesBack) {
    SpawnHero("thessor_preset");
    const UnitList enemies{SpawnEnemy({0, 0, 5}), SpawnEnemy({4, 0, 7})};
    const int health = HealthOf(*enemies[0]);
    // Looked up before the throw. The same object is hidden while the shield is in flight and has
    // to be shown again once it is back.
    const Handle<SceneObject> held = hero->Animator().GetBone("Shield");
    IActiveSkill& learned = Learn(*hero, "thess_bouncing_shield");
    learned.Use();
    RunFor(0.5f);
    EXPECT_FALSE(held->IsActiveSelf());
    RunFor(2.5f);
    EXPECT_EQ(learned.Status(), SkillStatus::Success);
    EXPECT_TRUE(held->IsActiveSelf());
    // Both enemies are spawned alike, so the lower health of the first stands for its second hit,
    // on the shield's way back.
    EXPECT_LT(HealthOf(*enemies[0]), HealthOf(*enemies[1])) << "the first is hit twice";
    EXPECT_LT(HealthOf(*enemies[1]), health);
}

TEST_F(SkillGraphTest, TwoEnemiesChargeByOneGraphAndAHitStopsOnlyOne) {
    SpawnHero();
    const Handle<IUnit> stopped = SpawnEnemy({0, 0, 6});
    const Handle<IUnit> other = SpawnEnemy({6, 0, 0});
    IActiveSkill& first = Learn(*stopped, "heavy_charge");
    IActiveSkill& second = Learn(*other, "heavy_charge");
    const int health = HealthOf(*hero);
    first.Use();
    second.Use();
    // Both charges are under way but have not ended, so the blow lands in the middle of one of
    // them.
    RunFor(1.0f);
    DamageObject blow = Attack(R"("blow_light")");
    // Raises the priority of this one blow, which has to break off a running charge.
    blow.TemporaryData.Priority = 2;
    Strike(*hero, *stopped, blow);
    RunFor(2.0f);

    EXPECT_EQ(first.Status(), SkillStatus::Failed);
    // The charge's hit collider must be switched off even though the charge was cut short; left
    // on, it could still hurt someone.
    EXPECT_FALSE(stopped->Transform().Find("LongAttack")->Get<Collider>()->IsEnabled());
    // The charge began at 6, so a position beyond 2 shows that it stopped before reaching the
    // hero.
    EXPECT_GT(stopped->Position().z, 2.0f);
    // Both enemies use the same content id, so this also shows that each run keeps its own state:
    // the hit on one leaves the other to finish and hurt the hero.
    EXPECT_EQ(second.Status(), SkillStatus::Success);
    EXPECT_LT(HealthOf(*hero), health);
}

} // namespace
} // namespace korvath
