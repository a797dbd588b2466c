/*
 * Runs one test for each row of a table and checks that the skill deals its listed damage to a
 * single target and then ends in success. The row's owner decides the sides: a preset listed among
 * the enemies attacks a standard hero, while any other preset is spawned as the hero and attacks a
 * brawler. The owner is charged so that finishers are available, then emptied again before the
 * skill starts. While the skill runs, a strip of pictures is taken at even intervals.
 */
#include "engine/content/content_library.h"
#include "support/game/arena_test.h"
#include "support/game/frame_strip.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

struct DamageCase {
    const char* skill;
    /// The preset of the unit that uses it.
    const char* owner;
    // How far along z from the origin the enemy is spawned, whichever side uses the skill.
    float distance;
    /// The sum of the blows in its model that should reach one target who stands still.
    int damage;
    /// By when the last of them has landed.
    float seconds;
};

constexpr const char* Hero = "vornik_preset";
constexpr const char* Brawler = "brawler_preset";

// The damage is written as a sum of blows, so a changed blow in a model is easy to find here. For
// example, 10 + 4 * 10 + 90 is an opening blow, four equal ones and a last one, 140 in all.
const DamageCase Cases[] = {
    {"pistol_shot", "pistol_preset", 6, 8, 1.8f},
    {"rifle_burst", "pistol_preset", 6, 4 * 4, 2.4f},
    {"grenadier_grenade", Brawler, 6, 14, 2.4f},
    {"poisoner_flask", Brawler, 6, 7 * 3, 5.4f},
    {"shocking_shoot", Hero, 5, 4 + 4 + 8, 1.0f},
    {"ruxmar_shocking_rain", Hero, 5, 10, 0.6f},
    {"ruxmar_shocking_grenade", Hero, 6, 16, 1.2f},
    {"bramor_throw_stone", Hero, 6, 20, 1.2f},
    {"bramor_throw_big_stone", Hero, 6, 36, 1.6f},
    {"zubrik_plasmablade", Hero, 4, 14 + 14 + 28, 1.4f},
    {"vornik_dash_attack", Hero, 5, 10 + 10 + 14, 1.4f},
    {"vornik_air_launcher", Hero, 1.3f, 8, 2.0f},
    {"vornik_air_launcher_on_hold", Hero, 4, 8, 1.0f},
    {"vornik_flurry", Hero, 3, 10 + 4 * 10 + 90, 2.2f},
    {"vornik_flip_strike", Hero, 6, 35 + 90, 2.4f},
    {"vornik_knee_finish", Hero, 6, 125, 2.0f},
    {"vornik_ultimate", Hero, 2, 12 + 12 + 32, 1.8f},
    {"ruxmar_power_strike", "ruxmar_preset", 5, 10 + 10 + 26, 2.0f},
    {"ruxmar_chain_strike", "ruxmar_preset", 5, 12, 1.4f},
    {"bramor_jump_strike", "bramor_preset", 5, 30, 2.0f},
    {"bramor_rage_run", "bramor_preset", 6, 18, 2.4f},
    {"thess_throw_shield", "thessor_preset", 5, 14, 1.6f},
    {"thess_shield_rain", "thessor_preset", 5, 10, 1.4f},
    {"thess_storm_hammer", "thessor_preset", 3, 3 * 9, 1.6f},
    {"thess_lightning_hammer", "thessor_preset", 6, 18, 1.2f},
    {"bramor_hands_clap", "bramor_preset", 2, 16, 1.1f},
    {"rocketeer_flame_strike", "rocketeer_preset", 8, 14, 2.4f},
    {"bomber_blast", "bomber_preset", 1.5f, 12, 1.1f},
    {"bramor_earthquake", "bramor_preset", 6, 28, 2.6f},
    {"ruxmar_victory_lap", "ruxmar_preset", 6, 12 + 60, 2.4f},
    {"ruxmar_bike_pass", "ruxmar_preset", 2, 12 + 60, 1.4f},
    {"pounce", Brawler, 6, 6 + 5 + 5 + 8, 3.6f},
    // The heroes' finishers: the dash's blow, four held blows and the last.
    {"zeffa_flurry", "zeffa_preset", 3, 10 + 4 * 7 + 90, 2.2f},
    {"zeffa_heel_drop", "zeffa_preset", 6, 110, 2.0f},
    {"zubrik_rivet_flurry", "zubrikan_preset", 3, 10 + 4 * 12 + 90, 2.2f},
    {"zubrik_overhaul", "zubrikan_preset", 3, 10 + 4 * 20 + 160, 2.2f},
    {"ruxmar_flurry", "ruxmar_preset", 3, 10 + 4 * 8 + 100, 2.2f},
    {"thess_sledge_flurry", "thessor_preset", 3, 10 + 4 * 10 + 110, 2.2f},
    {"thess_keel_breaker", "thessor_preset", 3, 10 + 4 * 18 + 170, 2.2f},
    {"bramor_feet_clap", "bramor_preset", 2, 24, 1.1f},
    // The cloud lifts before its last tick, as the poisoner's does.
    {"bramor_throw_ground_dust", "bramor_preset", 6, 3 * 4, 3.6f},
};

struct SkillDamageTest : ArenaTest, ::testing::WithParamInterface<DamageCase> {};

TEST_P(SkillDamageTest, DealsItsDamageAndEnds) {
    // Far above the largest sum in the table, 252, so the target never dies and no damage is cut
    // off at zero.
    constexpr int Health = 10000;
    const DamageCase& row = GetParam();
    // Looked up in the content, so a new enemy preset needs no change here. It has to be known
    // before anything is spawned, as it decides who is the hero.
    const bool isEnemySkill =
        std::ranges::count(ContentLibrary::Current().Ids("enemies"), row.owner) > 0;
    SpawnHero(isEnemySkill ? Hero : row.owner);
    const Handle<IUnit> enemy =
        SpawnEnemy({0, 0, row.distance}, isEnemySkill ? row.owner : Brawler);
    IUnit& owner = isEnemySkill ? *enemy : *hero;
    IUnit& target = isEnemySkill ? *hero : *enemy;
    target.State().InitHealthLimit(Health);
    // Has to come before IsAvailable, which refuses a finisher without its charge.
    owner.State().ReceiveAttackPower(1000.0f);
    IActiveSkill& skill = Learn(owner, row.skill);
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    // A full charge would make every blow harder.
    owner.State().InitAttackPower(0.0f);

    FrameStrip strip(row.skill, {0, 1.5f, row.distance / 2}, row.distance + 4.5f);
    skill.Use();
    for (int frame = 0; frame < FrameStrip::Columns * FrameStrip::Rows; ++frame) {
        // Splits the row's time into equal parts, one for each picture, so the last picture is
        // taken when all blows should have landed.
        RunFor(row.seconds / (FrameStrip::Columns * FrameStrip::Rows));
        strip.Take();
    }
    // The skill may still be recovering after its last blow, so it gets up to three more seconds
    // to end.
    EXPECT_TRUE(RunUntil([&] { return skill.Status() != SkillStatus::Running; }, 3.0f));
    EXPECT_EQ(skill.Status(), SkillStatus::Success);
    // The charge that the blows themselves earn adds a little.
    EXPECT_GE(Health - HealthOf(target), row.damage);
    // For a row of 14 the upper limit is 16.1, so a loss of 16 passes and 17 fails.
    EXPECT_LE(Health - HealthOf(target), row.damage * 1.15f);
}

// The skill's id becomes the name of its test, so each id may appear only once in the table and
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, SkillDamageTest, ::testing::ValuesIn(Cases),
                         [](const auto& each) { return each.param.skill; });

} // namespace
} // namespace korvath
