/*
 * Runs the skill tutorial controller over sequences built in each test and reads its behaviour
 * from a list of notes. Conditions are named switches that a test can flip at any time, and the
 * start, end and fail actions each write a line. A test adds its sequences first, then calls
 * Start, which makes a first pass at once, and after that lets time run for each further pass.
 */
#include "features/tutorials/skill_tutorial_controller.h"
#include "metagame/configuration/data/game_config.h"
#include "metagame/services/game_service.h"
#include "support/game/metagame_test.h"
#include "utility/configuration/config_provider_service.h"
#include "utility/configuration/save_load_config_service.h"

namespace korvath {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Holds while its switch is on.
struct Switch final : ITutorialCondition {
    explicit Switch(std::shared_ptr<bool> isOn) : isOn(std::move(isOn)) {}
    bool Check(Container&) const override { return *isOn; }
    // Shared with the fixture, so a flip reaches the condition after it has been handed over to
    // the configuration.
    std::shared_ptr<bool> isOn;
};

/// Writes its text down.
struct Note final : ITutorialAction {
    Note(std::vector<std::string>& notes, std::string text) : notes(notes), text(std::move(text)) {}
    void Execute(Container&) const override { notes.push_back(text); }
    std::vector<std::string>& notes;
    std::string text;
};

/// A fight's tutorial over sequences made in the test, whose conditions are switches.
class SkillTutorialTest : public MetagameTest {
protected:
    void SetUp() override { NewGame(); }

    // The first mention of a name creates its switch turned off, and later mentions share it. A
    // switch that a test never sets therefore stays off, which keeps a step waiting.
    TutorialConditions When(const std::string& name) {
        auto& isOn = _switches[name];
        if (!isOn) {
            isOn = std::make_shared<bool>(false);
        }
        return {std::make_shared<Switch>(isOn)};
    }
    void SetSwitch(const std::string& name, bool isOn) {
        // Makes sure the switch exists, since a new map entry would hold a null pointer.
        When(name);
        *_switches[name] = isOn;
    }
    TutorialActions Noting(const std::string& text) {
        return {std::make_shared<Note>(notes, text)};
    }

    SkillTutorialConfiguration::TutorialStep MakeStep(const std::string& name,
                                                      TutorialConditions activation,
                                                      TutorialConditions completion) {
        return {name, std::move(activation), std::move(completion), Noting("start " + name),
                Noting("end " + name)};
    }
    void AddSequence(const std::string& name,
                     std::vector<SkillTutorialConfiguration::TutorialStep> steps) {
        _configuration->Skills.TutorialSequences.push_back(
            {name, std::move(steps), Noting("fail " + name)});
    }

    // The first call saves the configuration and builds the controller, so sequences have to be
    // added before it. Later calls return the same controller.
    SkillTutorialController& Controller() {
        if (!_controller) {
            The<ISaveLoadConfigService>().Save(_configuration, "TutorialConfiguration");
            _controller = std::make_unique<SkillTutorialController>(
                The<ITutorialService>(), The<IConfigProviderService>(),
                The<IGameFeaturesConfiguration>(), Container::Root());
        }
        return *_controller;
    }
    static std::vector<std::string> Finished() {
        return The<ITutorialService>().GetCompletedSequences();
    }
    /// One more look by the controller, which looks every half second of real time.
    void NextPass() { RunFor(0.5f); }

    // Declared before the controller and so destroyed after it, because the actions refer to this
    // list.
    std::vector<std::string> notes;

private:
    std::shared_ptr<TutorialConfiguration> _configuration =
        std::make_shared<TutorialConfiguration>();
    std::map<std::string, std::shared_ptr<bool>> _switches;
    std::unique_ptr<SkillTutorialController> _controller;
};

TEST_F(SkillTutorialTest, AStepThatIsDoneAtOnceStartsEndsAndIsSavedInTheFirstPass) {
    SetSwitch("done", true);
    // An empty list of conditions to begin counts as fulfilled.
    AddSequence("Quick", {MakeStep("A", {}, When("done"))});
    Controller().Start();
    EXPECT_THAT(notes, ElementsAre("start A", "end A"));
    EXPECT_THAT(Finished(), ElementsAre("Quick"));

    NextPass();
    EXPECT_THAT(notes, ElementsAre("start A", "end A")) << "a finished sequence never returns";
}

TEST_F(SkillTutorialTest, StepsFollowOneAnotherInThePassThatCompletesThem) {
    AddSequence("Two", {MakeStep("A", {}, When("a")), MakeStep("B", {}, When("b"))});
    Controller().Start();
    SetSwitch("a", true);
    NextPass();
    // B has no conditions to begin, so it starts in the same pass that ends A.
    EXPECT_THAT(notes, ElementsAre("start A", "end A", "start B"));
    SetSwitch("b", true);
    NextPass();
    EXPECT_THAT(notes, ElementsAre("start A", "end A", "start B", "end B"));
    EXPECT_THAT(Finished(), ElementsAre("Two"));
}

TEST_F(SkillTutorialTest, ANextStepThatCannotBeginFailsTheSequenceWhichBeginsAgainLater) {
    // B needs a switch that is never turned on, so the end of A leaves the sequence with no step
    // to go to.
    AddSequence("Blocked", {MakeStep("A", {}, When("a")), MakeStep("B", When("b"), {})});
    Controller().Start();
    SetSwitch("a", true);
    NextPass();
    EXPECT_THAT(notes, ElementsAre("start A", "end A", "fail Blocked"));
    EXPECT_THAT(Finished(), IsEmpty());
    // The message names the sequence and the step that had just ended, not the one that could not
    // begin.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr(
                                  "Can't move to next tutorial step. Fail tutorial sequence: "
                                  "Blocked:A")));

    // With the switch still on, the restarted A would end at once and the sequence would fail a
    // second time.
    SetSwitch("a", false);
    NextPass();
    EXPECT_THAT(notes, ElementsAre("start A", "end A", "fail Blocked", "start A"));
}

TEST_F(SkillTutorialTest, AWaitingStepFailsWhenItsConditionToBeginStopsHolding) {
    SetSwitch("near", true);
    AddSequence("Close", {MakeStep("A", When("near"), When("hit"))});
    AddSequence("Later", {MakeStep("B", When("later"), When("hit"))});
    Controller().Start();
    NextPass();
    EXPECT_THAT(notes, ElementsAre("start A"));

    SetSwitch("near", false);
    // Both changes are in place before the same pass, which fails the running sequence and leaves
    // the start of the other to the pass after it.
    SetSwitch("later", true);
    NextPass();
    EXPECT_THAT(notes, ElementsAre("start A", "fail Close")) << "one pass either fails or starts";
    NextPass();
    EXPECT_THAT(notes, ElementsAre("start A", "fail Close", "start B"));
}

TEST_F(SkillTutorialTest, StoppingFailsOnlyARunningSequence) {
    AddSequence("Waiting", {MakeStep("A", When("go"), When("never"))});
    Controller().Start();
    // The step never began, so there is nothing to fail and no note is written.
    Controller().Stop();
    EXPECT_THAT(notes, IsEmpty());

    SetSwitch("go", true);
    Controller().Start();
    Controller().Stop();
    EXPECT_THAT(notes, ElementsAre("start A", "fail Waiting"));
    NextPass();
    EXPECT_THAT(notes, ElementsAre("start A", "fail Waiting")) << "stopped, it no longer looks";
}

TEST_F(SkillTutorialTest, TheFightStartsNoTutorialWhenItIsSwitchedOffOrAllDone) {
    SetSwitch("go", true);
    // Without conditions to complete, the step would start and end in the first pass, so an
    // unwanted start could not go unnoticed.
    AddSequence("Only", {MakeStep("A", When("go"), {})});
    Config().GameFeatures.IsSkillTutorialEnabled = false;
    Controller().StartIfUnfinished();
    EXPECT_THAT(notes, IsEmpty());

    Config().GameFeatures.IsSkillTutorialEnabled = true;
    // The feature is switched on again, so only the completed sequence can now keep the tutorial
    // from starting.
    The<ITutorialService>().CompleteSequence("Only");
    Controller().StartIfUnfinished();
    EXPECT_THAT(notes, IsEmpty());
}

} // namespace
} // namespace korvath
