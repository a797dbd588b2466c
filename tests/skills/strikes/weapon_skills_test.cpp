/*
 * Checks skills that depend on a weapon or a thrown object: shots, kicks, fetching, picking up and
 * throwing away. The fixture puts a hero with 100 health at one end and a gunman with 1000 at z 7,
 * and the tests then step time and read health, status and what is in hand.
 */
#include "combat/weapons/weapon_controller.h"
#include "support/game/arena_test.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/weapons_manager.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

struct WeaponSkillsTest : ArenaTest {
    WeaponSkillsTest() {
        SpawnHero()->State().InitHealthLimit(100);
        gunman = SpawnEnemy({0, 0, 7}, "pistol_preset");
        gunman->State().InitHealthLimit(1000);
    }

    IActiveSkill& Use(IUnit& unit, const char* id) {
        IActiveSkill& skill = Learn(unit, id);
        // An expectation, not an assertion, because a fatal assertion cannot be used in a function
        // that returns a value. The skill is therefore used even when this check fails.
        EXPECT_TRUE(skill.IsAvailable(skill.Family())) << id;
        skill.Use();
        return skill;
    }

    Handle<IUnit> gunman;
};

TEST_F(WeaponSkillsTest, EvadingTheLaserMakesTheShotMiss) {
    Use(*gunman, "pistol_shot");
    // The laser is on but the shot has not yet been fired, which is the moment when an evade
    // counts.
    RunFor(0.6f);
    EXPECT_TRUE(gunman->Weapons().CurrentWeapon()->EnableLaser());
    Tap("Evade");
    RunFor(2.5f);
    EXPECT_EQ(HealthOf(*hero), 100);
    EXPECT_FALSE(gunman->Weapons().CurrentWeapon()->EnableLaser());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().condition.combatMessageType, CombatMessageType::Miss);
}

TEST_F(WeaponSkillsTest, AGunmanKicksOneWhoComesClose) {
    Use(*gunman, "pistol_shot");
    RunFor(0.5f);
    // Puts the hero 1.2 from the gunman while he is still aiming. The loss of 6 is the kick's
    // alone, so the shot must not land as well.
    hero->Transform().SetPosition({0, 0, 5.8f});
    RunFor(2.5f);
    EXPECT_EQ(HealthOf(*hero), 100 - 6);
}

TEST_F(WeaponSkillsTest, ADisarmedEnemyFetchesHisWeaponUnlessItIsOutOfReach) {
    gunman->Weapons().DropCurrentWeapon(false, {4, 3, 0}, true);
    RunFor(2.0f);
    EXPECT_FALSE(Learn(*gunman, "pistol_shot").IsAvailable("Attack"));
    const IActiveSkill& fetch = Use(*gunman, "enemy_fetch_weapon");
    RunFor(5.0f);
    EXPECT_EQ(fetch.Status(), SkillStatus::Success);
    ASSERT_TRUE(gunman->Weapons().IsEquipped());

    // The block is 4 high around y 2, so its top is at y 4 and the weapon placed at 4.5 comes to
    // rest out of reach.
    AddBlock({10, 2, 7}, {3, 4, 30});
    gunman->Weapons().DropCurrentWeapon(false, {}, true)->Object().SetPosition({10, 4.5f, 7});
    Use(*gunman, "enemy_fetch_weapon");
    RunFor(7.0f);
    EXPECT_EQ(fetch.Status(), SkillStatus::Failed);
    ExpectAtRest(*gunman);
}

TEST_F(WeaponSkillsTest, TheHeroTakesAWeaponAndThrowsItAway) {
    gunman->Weapons().DropCurrentWeapon(false, {}, true)->Object().SetPosition({0, 0.3f, 0.9f});
    RunFor(0.3f);
    // The same skill does both: with empty hands the hero picks the weapon up, and with it in hand
    // he throws it away.
    for (const bool holdsItAfterwards : {true, false}) {
        Use(*hero, "hero_weapon_interaction");
        RunFor(1.0f);
        EXPECT_EQ(hero->Weapons().IsEquipped(), holdsItAfterwards);
    }
}

TEST_F(WeaponSkillsTest, WhatWasThrownHurtsAfterItsThrowerIsGone) {
    for (const char* skill : {"grenadier_grenade", "poisoner_flask"}) {
        const int before = HealthOf(*hero);
        // Placed relative to the hero, who may have been moved by the throw before.
        const Handle<IUnit> thrower = SpawnEnemy(hero->Position() + Vec3(5, 0, 0));
        Use(*thrower, skill);
        // Long enough for the object to have left the hand, so that removing the thrower does not
        // cancel the throw.
        RunFor(0.9f);
        thrower->Body().Destroy();
        RunFor(5.0f);
        EXPECT_LT(HealthOf(*hero), before) << skill;
    }
}

TEST_F(WeaponSkillsTest, EachPressInTimeFiresAtTheNextTarget) {
    const Handle<IUnit> other = SpawnEnemy({4, 0, 7});
    other->State().InitHealthLimit(1000);
    IActiveSkill& rain = Use(*hero, "ruxmar_shocking_rain");
    for (int press = 0; press < 2; ++press) {
        RunFor(0.3f);
        EXPECT_TRUE(rain.TryContinue(ButtonState::PRESS));
    }
    RunFor(2.0f);
    // Three shots of 10 go out in turn, to the gunman, the other and the gunman again, which makes
    // 20 and 10.
    EXPECT_EQ(HealthOf(*gunman), 1000 - 20);
    EXPECT_EQ(HealthOf(*other), 1000 - 10);
}

} // namespace
} // namespace korvath
