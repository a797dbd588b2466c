/*
 * Exercises the skill layer in a running arena: button rules, content checks, a leap state and
 * target searches. The button tests build a small hero whose skills are copies of one combo, press
 * buttons through Tap, advance time and then compare the list of started families, which a
 * SkillStartSignal subscription fills. Later tests call states, scanners and searchers directly
 * and place units and walls so that simple geometry decides the answer. Simulation advances only
 * when a test runs frames, so the order of presses, steps and checks is part of what is tested.
 */
#include "engine/content/content_library.h"
#include "skills/search/target_finder.h"
#include "skills/search/unit_searcher.h"
#include "skills/states/motion_states.h"
#include "skills/states/skill_state_machine.h"
#include "skills/usage_sequence.h"
#include "support/game/arena_test.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/stats/unit_stats.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

using ::testing::ElementsAre;

/// A hero whose buttons all play combos: "Attack", then "Special" that may follow it or "Evade"
/// that may cut it short, and an "Ultimate".
struct SkillButtonsTest : ArenaTest {
    Handle<IUnit> enemy;
    std::vector<std::string> started;
    // The callback writes to started, so this is declared after it: members are destroyed in
    // reverse order, and the subscription goes before the vector.
    Subscription listening;

    SkillButtonsTest() {
        AddAsset("special",
                 R"({"$like": "vornik_combo", "skillFamily": "Special", "cooldown": 3})");
        AddAsset("sidestep", R"({"$like": "vornik_combo", "skillFamily": "Evade"})");
        AddAsset(
            "ultimate",
            R"({"$like": "vornik_combo", "skillFamily": "Ultimate", "searchConfig": {"$like": "search_melee", "requiredEnergy": 1}})");
        AddAsset(
            "drilled_hero",
            R"({"$like": "vornik_preset", "skills": {"activeSkills": ["vornik_combo", "special", "sidestep", "ultimate"]}})");
        // Special is listed as a follow-up of the combo and Evade as its interruptor. The two
        // lists lead to different outcomes for a press made during an attack: wait for its end, or
        // cut it short.
        AddAsset("vornik_buttons", R"({"$type": "ActiveSkillsUsageSequence",
            "skillsExecutionOrderByFamily": [{"skillFamily": "Attack", "sequence": ["vornik_combo"]}, {"skillFamily": "Special", "sequence": ["special"]},
                {"skillFamily": "Evade", "sequence": ["sidestep"]}, {"skillFamily": "Ultimate", "sequence": ["ultimate"]}],
            "skillRunsAsSequence": [{"skill": "vornik_combo", "nextAvailableSkills": ["special"]}],
            "skillInterruptors": [{"skill": "vornik_combo", "nextAvailableSkills": ["sidestep"]}]})");
        SpawnHero("drilled_hero");
        enemy = SpawnEnemy({0, 0, 1.4f});
        // Large enough that ordinary combos do not kill the enemy; the kill test lowers the limit
        // again.
        enemy->State().InitHealthLimit(100000);
        listening = hero->Events().Subscribe<SkillStartSignal>(
            [this](const SkillStartSignal& signal) { started.push_back(signal.Skill->Family()); });
    }

    // Returns at once when no skill is active, so it can also follow a press that was refused.
    void FinishSkills() {
        EXPECT_TRUE(RunUntil([this] { return !hero->CombatManager().ActiveSkills().HasActive(); }));
    }
};

TEST_F(SkillButtonsTest, OnePressIsOneBlowAndRepeatedPressesAreTheCombo) {
    Tap("Attack");
    FinishSkills();
    EXPECT_EQ(messages.size(), 1u);

    messages.clear();
    // The clock limit ends the loop if the fourth message never comes; the checks below then fail
    // instead of the test hanging.
    while (messages.size() < 4 && Time::Now() < 10.0) {
        Tap("Attack");
        Step(8);
    }
    // One start belongs to the single press and one to the whole combo: further presses carry on
    // the running skill and raise no new start signal.
    EXPECT_THAT(started, ElementsAre("Attack", "Attack"));
    EXPECT_TRUE(enemy->Stats().LastHit.damage.data.Has(damage_attr::ComboFinished));
    EXPECT_TRUE(RunUntil([&] { return enemy->Has(attr::Laying); }));
}

TEST_F(SkillButtonsTest, TheRunningSkillIsTheFirstRunningOneInTheList) {
    IActiveSkillsManager& skills = hero->CombatManager().ActiveSkills();
    IActiveSkill& combo = Learn(*hero, "vornik_combo");
    IActiveSkill& special = Learn(*hero, "special");
    EXPECT_FALSE(skills.HasActive());
    // Special is used first and combo second, yet combo is reported, and special is reported later
    // while both still run. The answer follows list order, not the order of use.
    special.Use();
    combo.Use();
    EXPECT_EQ(skills.ActiveSkill().Get(), &combo);
    // Listing a skill again moves it ahead of those switched off, with no status changing.
    combo.SetEnabled(false);
    skills.Add(&ContentLibrary::Current().Load<ActiveSkillModel>("special"));
    EXPECT_EQ(skills.ActiveSkill().Get(), &special);
    // Combo was disabled but not stopped, so it is still running and becomes the answer once
    // special has gone.
    special.Interrupt();
    EXPECT_EQ(skills.ActiveSkill().Get(), &combo);
    combo.Interrupt();
    EXPECT_FALSE(skills.HasActive());
}

TEST_F(SkillButtonsTest, AKillInMidComboJumpsToTheFinisher) {
    // With a limit of 1 the first blow kills, which leaves the rest of the combo without a living
    // target.
    enemy->State().InitHealthLimit(1);
    Tap("Attack");
    FinishSkills();
    EXPECT_TRUE(enemy->Has(attr::Dead));
    EXPECT_NEAR(Learn(*hero, "vornik_combo").Cooldown(), 0.6f, 0.02f);
    ExpectAtRest(*hero);
}

TEST_F(SkillButtonsTest, ACooldownRefusesAPress) {
    // Special has a cooldown of 3. The first press starts it, the second comes as soon as it ends
    // and is refused, and the third comes 3 seconds later and starts it again: three presses, two
    // starts.
    for (const float pause : {0.0f, 0.0f, 3.0f}) {
        RunFor(pause);
        Tap("Special");
        FinishSkills();
    }
    EXPECT_THAT(started, ElementsAre("Special", "Special"));
}

TEST_F(SkillButtonsTest, AQueuedFollowUpStartsWhenTheAttackEndsWhoeverStartedIt) {
    // Started directly and not by a button, so the sequence has to notice an attack that it did
    // not launch itself.
    Learn(*hero, "vornik_combo").Use();
    Tap("Special");
    Tap("Evade");
    // Neither press takes effect while the attack runs. Evade does not appear later either,
    // although it is this combo's interruptor: the Special pressed before it is what follows.
    EXPECT_THAT(started, ElementsAre("Attack"));
    FinishSkills();
    EXPECT_THAT(started, ElementsAre("Attack", "Special"));
    ExpectAtRest(*hero);
}

TEST_F(SkillButtonsTest, AnInterruptorCutsTheAttackShortAndAFailedAttackDropsItsFollowUp) {
    Tap("Attack");
    Tap("Evade");
    FinishSkills();
    Tap("Attack");
    Tap("Special");
    // The attack fails with Special still queued. The Evade after it must start alone, and Special
    // must not turn up in the list.
    hero->CombatManager().ActiveSkills().InterruptAll();
    Tap("Evade");
    EXPECT_THAT(started, ElementsAre("Attack", "Evade", "Attack", "Evade"));
}

TEST_F(SkillButtonsTest, TheUltimateWaitsForItsAttackPower) {
    // Empty until the first response signal, so an answer that was never sent cannot pass for one
    // of the enum values.
    std::optional<SkillResponseType> button;
    const Subscription responses = hero->Events().Subscribe<SkillLaunchResponseSignal>(
        [&](const SkillLaunchResponseSignal& signal) { button = signal.Response; });
    // Leaves the hero 0.1 short of the price. The later gift of 1.0 crosses it, and the frame
    // after that lets the button's new state be announced.
    hero->State().ReceiveAttackPower(static_cast<float>(hero->State().AttackPowerForUltimate()) -
                                     0.1f);
    Tap("Ultimate");
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(button, SkillResponseType::ErrorCondition);
    hero->State().ReceiveAttackPower(1.0f);
    Step();
    EXPECT_EQ(button, SkillResponseType::Available);
    Tap("Ultimate");
    EXPECT_THAT(started, ElementsAre("Ultimate"));
}

using SkillContentTest = ArenaTest;

TEST_F(SkillContentTest, LoadingRefusesWhatWouldHang) {
    // The first text makes a skill its own follow-up, the second gives follow-ups without any
    // order by family, and the third is a combo whose only attack has the StandUp trigger.
    const char* broken[] = {
        R"({"$type": "ActiveSkillsUsageSequence", "skillsExecutionOrderByFamily": [{"skillFamily": "Attack"}],
            "skillRunsAsSequence": [{"skill": "vornik_combo", "nextAvailableSkills": ["vornik_combo"]}]})",
        R"({"$type": "ActiveSkillsUsageSequence", "skillRunsAsSequence": [{"skill": "vornik_combo", "nextAvailableSkills": ["club_combo"]}]})",
        R"({"$like": "vornik_combo", "combo": {"attacks": [{"attackTrigger": "StandUp"}]}})",
    };
    // These two load as usage sequences and the third as a skill. The id is the same each time, so
    // the test relies on AddAsset replacing the earlier text.
    for (const char* rules : {broken[0], broken[1]}) {
        AddAsset("broken", rules);
        EXPECT_THROW(ContentLibrary::Current().Load<ActiveSkillsUsageSequence>("broken"), DataError)
            << rules;
    }
    AddAsset("broken", broken[2]);
    EXPECT_THROW(ContentLibrary::Current().Load<ActiveSkillModel>("broken"), DataError);
}

using SkillMovesTest = ArenaTest;

TEST_F(SkillMovesTest, ALeapOnARoofArcsOverTheRoof) {
    constexpr float Roof = 8.0f;
    // Centred at half its height, the block has its top at 8. It spans z from -7 to 13, so both
    // the start at 0 and the landing point at 5 are on the roof.
    AddBlock({0, Roof / 2, 3}, {20, Roof, 20});
    SpawnHero("vornik_preset", {0, Roof, 0});
    RunFor(0.5f);
    JumpData jump;
    // The height curve peaks at 1 halfway, and the height function is flat at 1 for any distance,
    // so the peak should be 8 + 2 * 1 * 1 = 10.
    jump.jumpTrigger = {"WebStrikeLeap", 0};
    jump.jumpHeight = 2.0f;
    jump.jumpAceleration = Curve::Linear(0, 0, 1, 1);
    jump.jumpCurve = Curve({{0, 0}, {0.5f, 1}, {1, 0}});
    jump.jumpMaxHeightFunction = Curve::Linear(0, 1, 10, 1);
    SkillStateMachine steps(*hero);
    // No skill hosts this state, so the attribute is applied by hand.
    hero->Attributes().Apply(attr::UsingSkill);
    StartUnhosted(
        steps.Enter<CurveJumpState>(jump, TargetPositionProvider(Vec3{0, Roof, 5})).Play());
    // Sampled every frame, because the end position alone would not show a dip through the roof or
    // a wrong peak.
    float lowest = hero->Position().y;
    float highest = lowest;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        lowest = std::min(lowest, hero->Position().y);
        highest = std::max(highest, hero->Position().y);
    }
    EXPECT_GT(lowest, Roof - 0.2f);
    EXPECT_NEAR(highest, Roof + 2.0f, 0.3f);
    EXPECT_NEAR(hero->Position().z, 5.0f, 0.3f);
}

using SkillSearchTest = ArenaTest;

TEST_F(SkillSearchTest, AnEnemyUsesAPreparedSkillButNotThroughAWall) {
    SpawnHero();
    const Handle<IUnit> enemy = SpawnEnemy({0, 0, 1.5f});
    ISkillTaskManager& tasks = enemy->CombatManager().SkillTaskManager();
    // Stands halfway between the two units, who are 1.5 apart, and cuts the line between them.
    const Handle<SceneObject> wall = AddBlock({0, 1, 0.75f}, {4, 2, 0.1f});
    EXPECT_FALSE(tasks.GetPreparedSkill()->Enabled());
    wall->SetActive(false);

    const int before = HealthOf(*hero);
    tasks.GetPreparedSkill()->Use();
    // Using the prepared skill takes it out of the slot.
    EXPECT_FALSE(tasks.GetPreparedSkill());
    RunFor(0.4f);
    EXPECT_EQ(HealthOf(*hero), before) << "the wind-up leaves time to evade";
    EXPECT_TRUE(RunUntil([&] { return messages.size() == 2; }));
    EXPECT_LT(HealthOf(*hero), before);
}

TEST_F(SkillSearchTest, EachKindOfSearchPicksByItsOwnRule) {
    SpawnHero();
    const Handle<IUnit> behind = SpawnEnemy({0, 0, -3});
    const Handle<IUnit> aside = SpawnEnemy({4, 0, 0.5f});
    const Handle<IUnit> ahead = SpawnEnemy({0, 0, 5});
    const UnitList all{behind, aside, ahead};

    const TargetsSearchConfig prefersAhead{0.0f, Curve::Linear(0, 0, 1, 4)};
    // Angle outweighs distance here: ahead is at 0 degrees, aside at about 83 and behind at 180,
    // although behind is the nearest, at 3 against about 4 and 5.
    EXPECT_THAT(AngleVolumeScanner({{0, 10}, 180, 90}, prefersAhead).GetTargets(*hero, all),
                ElementsAre(ahead, aside, behind));
    // With the last flag set, the narrow cone finds the unit at the hero's back.
    EXPECT_THAT(AngleVolumeScanner({{0, 10}, 30, 90, true}, {}).GetTargets(*hero, all),
                ElementsAre(behind));

    // A scoped enum does not combine with | by itself, so the flags are joined as integers.
    const auto forwardAndBack = static_cast<SearchDirection>(
        static_cast<int>(SearchDirection::Forward) | static_cast<int>(SearchDirection::Backward));
    EXPECT_THAT(MeshVolumeScanner({forwardAndBack, {0.5f, 6}, 8, {0.5f, 0.5f}, {2, 1}})
                    .GetTargets(*hero, all),
                ElementsAre(ahead, behind));

    // Ahead is 5 away and wins while the range reaches 6, even though behind is closer. Cut to 4,
    // the range leaves only behind, at 3.
    EXPECT_EQ(TargetFinder(*hero, {0, 6}).Target(), ahead);
    EXPECT_EQ(TargetFinder(*hero, {0, 4}).Target(), behind);
    EXPECT_EQ(WebTargetFinder::FindTarget(*hero, {-2, -8}, {-9, 9}), behind);
}

TEST_F(SkillSearchTest, TheBestUnitIsTheFirstOfTheSearchThatNoWallHides) {
    SpawnHero();
    // This one is straight ahead at 3; the other is about 6.7 away and 27 degrees to the side, so
    // the first wall can hide one without the other.
    const Handle<IUnit> near = SpawnEnemy({0, 0, 3});
    const Handle<IUnit> far = SpawnEnemy({3, 0, 6});
    SearchUnitConfig config;
    config.scanMethod = VolumeScanMethod::Angle;
    config.AngleScanVolumeConfig = {{0, 10}, 180, 90};
    const UnitSearcher searcher(*hero, config, {});
    Step();
    EXPECT_THAT(searcher.GetUnits(), ElementsAre(near, far));
    EXPECT_EQ(searcher.GetBestUnit(), near);

    // At z 1.5 the line to the far enemy passes x 0.75, beyond the wall's edge at 0.5, so only the
    // near one is hidden.
    AddBlock({0, 1, 1.5f}, {1, 2, 0.1f});
    Step();
    EXPECT_THAT(searcher.GetUnits(), ElementsAre(far));
    EXPECT_EQ(searcher.GetBestUnit(), far);

    // Lies three quarters of the way along the line to (3, 0, 6) and hides the last enemy, after
    // which the best unit is null.
    AddBlock({2.25f, 1, 4.5f}, {1, 2, 0.1f});
    Step();
    EXPECT_THAT(searcher.GetUnits(), testing::IsEmpty());
    EXPECT_FALSE(searcher.GetBestUnit());
}

} // namespace
} // namespace korvath
