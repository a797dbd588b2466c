/*
 * Checks passive skills by measuring the hero before and after one is added, and in most tests
 * again after it is removed. The fixture supplies a hero and an enemy, and `Grant` turns inline
 * JSON into a loaded model that the hero holds. Measurements share that one hero, so each table
 * row has to take its passive away before the next row reads its plain value. The last test leaves
 * the hero aside and follows a boss whose skills depend on his health.
 */
#include "engine/content/content_library.h"
#include "support/game/arena_test.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/skill_models.h"
#include "units/health/death_handler.h"
#include "units/health/health_system.h"
#include "units/stats/unit_stats.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

struct PassiveSkillsTest : ArenaTest {
    Handle<IUnit> enemy;

    PassiveSkillsTest() {
        SpawnHero();
        enemy = SpawnEnemy({0, 0, 5});
        // The limit is far above the damage these tests deal him, so the enemy outlives every row
        // of a table.
        enemy->State().InitHealthLimit(100000);
    }

    // Returns the loaded model because the skill manager adds and removes passives by that
    // pointer.
    const PassiveSkillModel* Grant(const std::string& id, std::string json) {
        AddAsset(id, std::move(json));
        const auto* model = &ContentLibrary::Current().Load<PassiveSkillModel>(id);
        hero->CombatManager().PassiveSkills().Add(model);
        return model;
    }

    // Gives the hero's attack power gained per point of health the target lost, whichever side
    // strikes. Power is reset first so that earlier blows do not count. The target must actually
    // lose health, since the loss is the divisor: a gain of 0.5 from a loss of 20 gives 0.025.
    float PowerGainedBy(IUnit& attacker, IUnit& target) {
        hero->State().InitAttackPower(0.0f);
        const int before = HealthOf(target);
        Strike(attacker, target, Attack(R"({"data": {"damage": 20, "Attributes": ["NoFocus"]}})"));
        return hero->State().AttackPower().Value() / static_cast<float>(before - HealthOf(target));
    }
};

// Each row pairs a model with a reading it should shift by `bonus`. For luck, starting from zero,
// the 30 is (10 + 5) * 2: both additions come before the multiplier, although the last is listed
// after it. Applying them in listed order would give 25.
TEST_F(PassiveSkillsTest, EveryKindAppliesOnceAndWithdrawsExactlyEvenAcrossARevive) {
    struct Case {
        const char* model;
        std::function<float()> measure;
        float bonus;
    };
    IActiveSkill& combo = Learn(*hero, "vornik_combo");
    const Case cases[] = {
        {R"({"$type": "SetStatsModel", "stats": [{"name": "luck", "value": 10}, {"name": "luck", "operation": "Multiplie", "value": 2}, {"name": "luck", "value": 5}]})",
         [&] { return hero->Stats().GetStat("luck"); }, 30.0f},
        {R"({"$type": "SetSkillStatsPassiveSkillModel", "applyToAllSkills": true, "operations": [{"name": "Cooldown", "value": 2}]})",
         [&] {
             hero->CombatManager().ActiveSkills().Remove(combo);
             return Learn(*hero, "vornik_combo").CooldownDuration();
         },
         2.0f},
        {R"({"$type": "AddAttributesModel", "attributes": ["IgnoreDropWeapon"]})",
         [&] { return hero->Attributes().Power(attr::IgnoreDropWeapon); }, 1.0f},
        {R"({"$type": "CounterReactionPassiveSkillModel", "InstantAttributes": ["Waiting"]})",
         [&] { return hero->Attributes().Power(attr::Waiting); }, 1.0f},
        {R"({"$type": "ExtraAttackPowerForHealthModel", "healthForEnable": 1, "attackPowerBonus": 0.5})",
         [&] { return hero->Stats().GetStat("attackPowerBonusScaler"); }, 0.5f},
        {R"({"$type": "ExtraFocusOnHitPassiveSkillModel"})",
         [&] { return PowerGainedBy(*hero, *enemy); }, 0.025f},
        {R"({"$type": "ExtraFocusOnTakingDamagePassiveSkillModel"})",
         [&] { return PowerGainedBy(*enemy, *hero); }, 0.1f},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.model);
        const float plain = each.measure();
        // The row's index makes the asset id distinct, from passive_0 up to passive_6.
        const PassiveSkillModel* model =
            Grant(fmt::format("passive_{}", &each - cases), each.model);
        // `Grant` has already added this model. Adding it again must not double the bonus, and the
        // single removal below must still withdraw all of it.
        hero->CombatManager().PassiveSkills().Add(model);
        EXPECT_FLOAT_EQ(each.measure() - plain, each.bonus);

        Strike(*enemy, *hero, Attack(R"({"data": {"damage": 100000}})"));
        Step(5);
        hero->DeathHandler().Revive();
        RunFor(1.0f);
        EXPECT_TRUE(hero->Has(attr::Invulnerable));
        // The last row strikes the hero and divides by the health he loses, so the reading waits
        // until this further time has passed since the revival.
        RunFor(1.2f);
        EXPECT_FLOAT_EQ(each.measure() - plain, each.bonus);

        hero->CombatManager().PassiveSkills().Remove(model);
        EXPECT_FLOAT_EQ(each.measure(), plain);
    }
}

// Compares the power one blow of 10 brings without and with the passive. `attributes` is spliced
// into the blow's JSON as it stands, so it must be a valid array.
TEST_F(PassiveSkillsTest, EachHerosFocusPassiveFillsTheBarFasterWhereItsCardSays) {
    struct Case {
        const char* passive;
        bool heroIsHit;
        const char* attributes;
        int health; ///< Of the hero's 100.
    };
    const Case cases[] = {
        {"bramor_extra_rage_on_hitting", false, "[]", 100},
        {"bramor_extra_rage_on_taking_damage", true, "[]", 100},
        {"vornik_follow_through", false, R"(["ComboFinished"])", 100},
        {"zeffa_extra_focus_on_full_combo", false, R"(["ComboFinished"])", 100},
        {"zubrik_extra_focus_on_full_combo", false, R"(["ComboFinished"])", 100},
        {"vornik_second_wind", false, "[]", 35},
        {"zeffa_extra_focus_on_low_hp", false, "[]", 45},
    };
    hero->State().InitHealthLimit(100);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.passive);
        hero->State().InitHealthLimit(100);
        // Brings the hero down to the row's health: 35 needs 65 damage, and 100 needs none.
        // NoFocus is set on this blow but not on the measured ones.
        Strike(*enemy, *hero,
               Attack(fmt::format(R"({{"data": {{"damage": {}, "Attributes": ["NoFocus"]}}}})",
                                  100 - each.health)));
        const auto gained = [&] {
            hero->State().InitAttackPower(0.0f);
            const DamageObject blow = Attack(
                fmt::format(R"({{"data": {{"damage": 10, "Attributes": {}}}}})", each.attributes));
            if (each.heroIsHit) {
                Strike(*enemy, *hero, blow);
                // Undoes the blow's damage so that the second measurement starts from the same
                // health as the first.
                hero->State().InitHealthLimit(100);
            } else {
                Strike(*hero, *enemy, blow);
            }
            Step();
            return hero->State().AttackPower().Value();
        };
        const float plain = gained();
        const auto* model = &ContentLibrary::Current().Load<PassiveSkillModel>(each.passive);
        hero->CombatManager().PassiveSkills().Add(model);
        // The added 0.01 keeps the check meaningful when the plain gain is zero, where a factor
        // alone would accept any tiny rise.
        EXPECT_GT(gained(), 1.25f * plain + 0.01f) << "it brought " << plain << " without";
        hero->CombatManager().PassiveSkills().Remove(model);
    }
}

TEST_F(PassiveSkillsTest, EachHerosRechargePassiveShortensTheCooldownsItsCardNames) {
    const struct {
        const char* passive;
        const char* skill;
        float factor;
    } cases[] = {
        {"passive_quick_evade", "hero_evade", 0.0f},
        {"bramor_evasion", "bramor_lurch", 0.55f},
        {"zubrik_energy_recharger", "zubrik_laser", 0.7f},
        {"ruxmar_fast_recharge", "shocking_shoot", 0.7f},
        {"thess_accelerator", "thess_throw_shield", 0.7f},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.passive);
        // Learns the skill afresh for each reading, so the duration is taken with the passives
        // held at that moment. It is read before the skill is removed.
        const auto cooldown = [&] {
            IActiveSkill& skill = Learn(*hero, each.skill);
            const float seconds = skill.CooldownDuration();
            hero->CombatManager().ActiveSkills().Remove(skill);
            return seconds;
        };
        const float plain = cooldown();
        // With a plain cooldown of zero, every factor would predict zero and the comparison would
        // prove nothing.
        ASSERT_GT(plain, 0.0f);
        const auto* model = &ContentLibrary::Current().Load<PassiveSkillModel>(each.passive);
        hero->CombatManager().PassiveSkills().Add(model);
        EXPECT_NEAR(cooldown(), each.factor * plain, 0.01f);
        hero->CombatManager().PassiveSkills().Remove(model);
    }
}

// Samples either side of the one-second duration, at 0.9 and 1.1 seconds, without removing the
// passive by hand.
TEST_F(PassiveSkillsTest, ATimedSkillEndsByItself) {
    Grant("brief", R"({"$type": "AddAttributesModel", "attributes": ["Waiting"], "duration": 1})");
    RunFor(0.9f);
    EXPECT_TRUE(hero->Has(attr::Waiting));
    RunFor(0.2f);
    EXPECT_FALSE(hero->Has(attr::Waiting));
}

TEST_F(PassiveSkillsTest, ABossCrossingABorderIsBrieflyInvulnerableAndChangesSkills) {
    // The preset's own active skills are emptied, so the two stage lists decide which of the
    // combos he knows.
    AddAsset("boss", R"({"$like": "brawler_preset", "skills": {"activeSkills": []}, "stages": [
        {"healthBorders": [1, 0.5], "skillsOnStage": ["brawler_combo"]},
        {"healthBorders": [0.5, 0], "skillsOnStage": ["club_combo"], "EnableStageAnimation": ["IdleStyle", 11]}]})");
    const Handle<IUnit> boss = SpawnEnemy({3, 0, 0}, "boss");
    const auto knows = [&](std::string_view id) {
        return boss->CombatManager()
            .ActiveSkills()
            .Get(&ContentLibrary::Current().Load<ActiveSkillModel>(id))
            .Enabled();
    };
    EXPECT_TRUE(knows("brawler_combo"));

    // Multiplying before dividing keeps the integer arithmetic from collapsing to zero. From 100
    // health this takes 75 and leaves a quarter, inside the second stage's range of 0.5 to 0.
    boss->Health().Subtract(HealthOf(*boss) * 3 / 4);
    Step(3);
    EXPECT_TRUE(boss->Has(attr::Invulnerable));
    // The old stage's skill goes at once, but the new one arrives only when the invulnerability is
    // over, so between the two he knows neither.
    EXPECT_FALSE(knows("brawler_combo") || knows("club_combo"));
    ASSERT_TRUE(RunUntil([&] { return !boss->Has(attr::Invulnerable); }));
    EXPECT_TRUE(knows("club_combo"));
    ExpectAtRest(*boss);
}

} // namespace
} // namespace korvath
