/*
 * Plays the hero's air combo and his finishers, mostly through button presses, and checks damage,
 * heights, charge and the state in which both sides end up. Each of the two fixtures spawns the
 * hero and teaches him the skills under test; the tests then set health or charge, act, and let
 * the game run until the outcome can be read. Health limits steer the outcome: a high one keeps an
 * enemy alive for measuring, a low one makes him die on the way.
 */
#include "engine/reflection/data_reader.h"
#include "support/game/arena_test.h"
#include "support/game/frame_strip.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/skill_models.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

struct AirComboTest : ArenaTest {
    AirComboTest() {
        SpawnHero();
        enemy = SpawnEnemy({0, 0, 1.3f});
        Learn(*hero, "vornik_air_launcher");
        Learn(*hero, "vornik_air_launcher_on_hold");
        juggle = Learn(*hero, "vornik_air_combo");
    }

    /// Launches, and taps on until the juggle is over. Returns whether it ended in a slam.
    bool LaunchAndJuggle(std::string name) {
        FrameStrip strip(std::move(name), {0, 2.2f, 1}, 7.0f);
        Tap("Launcher");
        bool slammed = false;
        // At most 20 rounds of 0.2 seconds, so a juggle that never succeeds ends the loop after 4
        // seconds. The test is for success and not for running, because the juggle has not begun
        // yet when the loop starts.
        for (int tap = 0; tap < 20 && juggle->Status() != SkillStatus::Success; ++tap) {
            RunFor(0.2f);
            strip.Take();
            // Sampled once a round, so the true peak may be a little higher.
            highest = std::max(highest, hero->Position().y);
            // Once seen, the slam is remembered and the tapping stops, so that no further press
            // starts another attack.
            slammed = slammed || juggle->IsUsed();
            if (!slammed) {
                Tap("Attack");
            }
        }
        return slammed;
    }

    Handle<IUnit> enemy;
    Handle<IActiveSkill> juggle;
    float highest = 0.0f;
};

TEST_F(AirComboTest, ButtonsLaunchJuggleAndSlam) {
    // Enough health to survive the whole combo, so the damage can be read off afterwards. The
    // blows add up to at least 70, which leaves him 930 at most.
    enemy->State().InitHealthLimit(1000);
    // The test holds one count of its own. If the combo took away more than it added the count
    // would end at 0, and if it left its own behind it would be 2.
    hero->Attributes().Apply(attr::Invulnerable);
    EXPECT_TRUE(LaunchAndJuggle("air_combo"));
    EXPECT_GT(highest, 2.0f);
    EXPECT_GE(1000 - HealthOf(*enemy), 8 + 11 + 11 + 14 + 26);
    EXPECT_TRUE(enemy->Has(attr::Laying));
    EXPECT_LT(enemy->Position().y, 0.2f);
    EXPECT_EQ(hero->Attributes().Power(attr::Invulnerable), 1) << "another source's count stays";
}

TEST_F(AirComboTest, AnEnemyKilledInTheAirIsSlammedAndDiesOnTheGround) {
    // The first two blows of the full combo, 8 and 11, already exceed this, so his health runs out
    // well before the slam.
    enemy->State().InitHealthLimit(15);
    EXPECT_TRUE(LaunchAndJuggle("air_combo_kill"));
    ASSERT_TRUE(RunUntil([&] { return enemy->Has(attr::Dead); }, 3.0f));
    EXPECT_LT(enemy->Position().y, 0.2f);
}

TEST_F(AirComboTest, HoldingAttackLaunchesAndWithoutMorePressesBothComeDown) {
    enemy->State().InitHealthLimit(1000);
    Hold("Attack");
    ASSERT_TRUE(RunUntil([&] { return enemy->Has(attr::LaunchingUp); }, 1.5f));
    Release("Attack");
    RunFor(0.1f);
    // The one press that starts the juggle. No other follows, so it has to finish by itself and
    // let both come down.
    Tap("Attack");
    ASSERT_TRUE(RunUntil([&] { return juggle->Status() == SkillStatus::Success; }, 3.0f));
    RunFor(4.0f);
    ExpectAtRest(*hero);
    ExpectAtRest(*enemy);
    EXPECT_LT(enemy->Position().y, 0.2f);
}

TEST_F(AirComboTest, TheBoughtSplashHitsThoseStandingClose) {
    // Measured from the origin, this enemy is about 2.2 m away and the next about 5.1 m, one on
    // each side of the splash's reach.
    const Handle<IUnit> near = SpawnEnemy({-2, 0, -1});
    const Handle<IUnit> far = SpawnEnemy({-5, 0, -1});
    near->State().InitHealthLimit(100);
    far->State().InitHealthLimit(100);
    hero->CombatManager().PassiveSkills().Add(
        AssetRef<PassiveSkillModel>("vornik_air_launch_splash").Get());
    Tap("Launcher");
    RunFor(0.5f);
    EXPECT_LT(HealthOf(*near), 100);
    EXPECT_EQ(HealthOf(*far), 100);
}

struct FinisherTest : ArenaTest {
    FinisherTest() {
        SpawnHero();
        for (const char* skill : {"vornik_flurry", "vornik_fatality_melee", "vornik_flip_strike",
                                  "vornik_knee_finish", "vornik_fatality_range"}) {
            Learn(*hero, skill);
        }
    }

    // Relies on Learn handing back the skill the hero already has, with its current status.
    bool IsRunning(const char* skill) {
        return Learn(*hero, skill).Status() == SkillStatus::Running;
    }
};

TEST_F(FinisherTest, AFullChargeBuysTheFinisherThatSuitsTheDistance) {
    const std::pair<float, std::vector<const char*>> cases[] = {
        {2.0f, {"vornik_flurry"}},
        {9.0f, {"vornik_flip_strike", "vornik_knee_finish"}},
        {9.0f, {"vornik_flip_strike", "vornik_knee_finish"}}};
    std::vector<const char*> played;
    const auto cost = static_cast<float>(hero->State().AttackPowerForUltimate());
    for (const auto& [distance, expected] : cases) {
        // Measured from where the hero stands now, since the finisher before may have moved him.
        const Handle<IUnit> enemy = SpawnEnemy(hero->Position() + axis::Forward * distance);
        enemy->State().InitHealthLimit(60);
        // One short of the price, so the first press must do nothing. The same press with the full
        // price then starts a finisher.
        hero->State().InitAttackPower(cost - 1.0f);
        Tap("Ultimate");
        EXPECT_FALSE(hero->Has(attr::UsingSkill));

        hero->State().InitAttackPower(cost);
        Tap("Ultimate");
        Step(3);
        const auto running = std::ranges::find_if(expected, [&](auto id) { return IsRunning(id); });
        // Has to stop the test on failure, because the iterator is read on the next line.
        ASSERT_NE(running, expected.end());
        played.push_back(*running);
        RunFor(5.0f);
        EXPECT_EQ(hero->State().AttackPower().Value(), 0.0f);
        EXPECT_EQ(!enemy || enemy->Has(attr::Dead), distance < 20.0f);
        ExpectAtRest(*hero);
    }
    EXPECT_STRNE(played[1], played[2]) << "the long finishers take turns";

    // With nobody within reach of any of them, none starts and the charge is kept.
    SpawnEnemy(hero->Position() + axis::Forward * 40.0f);
    hero->State().InitAttackPower(cost);
    Tap("Ultimate");
    Step(3);
    EXPECT_FALSE(hero->Has(attr::UsingSkill));
    EXPECT_EQ(hero->State().AttackPower().Value(), cost);
}

TEST_F(FinisherTest, TheFlipStrikeComesDownOnTheFloorBesideATargetInTheAir) {
    const Handle<IUnit> enemy = SpawnEnemy(hero->Position() + axis::Forward * 6.0f);
    enemy->State().InitHealthLimit(1000);
    // Without gravity the enemy stays at 1.5 m for the whole flip, so the hero cannot reach the
    // floor just by following him down.
    enemy->Body().SetGravity(false);
    enemy->Body().ForceMoveTo(enemy->Position() + axis::Up * 1.5f);
    IActiveSkill& flip = Learn(*hero, "vornik_flip_strike");
    hero->State().InitAttackPower(static_cast<float>(hero->State().AttackPowerForUltimate()));
    ASSERT_TRUE(flip.IsAvailable(flip.Family()));
    flip.Use();
    // Waits for any end, so a flip that fails is reported by the next check at once and not by the
    // time running out.
    ASSERT_TRUE(RunUntil([&] { return flip.Status() != SkillStatus::Running; }, 4.0f));
    EXPECT_EQ(flip.Status(), SkillStatus::Success);
    // Gravity is back only from now on, so this is where the flip itself put him.
    EXPECT_LT(hero->Position().y, 0.2f);
}

TEST_F(FinisherTest, OneUsedWithNobodyThereFailsAtOnce) {
    IActiveSkill& flurry = Learn(*hero, "vornik_flurry");
    flurry.Use();
    // Read with no step in between: the failure must come from the use itself.
    EXPECT_EQ(flurry.Status(), SkillStatus::Failed);
    ExpectAtRest(*hero);
}

TEST_F(FinisherTest, AClipWithTooFewHitsIsRefused) {
    // A copy of the shipped flurry with its combo replaced by a single animation. Adding it must
    // succeed; the refusal is expected when it is learned, before anyone could use it.
    AddAsset("short_flurry",
             R"({"$like": "vornik_flurry", "combo": {"SingleAnimation": "Attack"}})");
    EXPECT_THROW(Learn(*hero, "short_flurry"), DataError);
}

} // namespace
} // namespace korvath
