/*
 * Follows a blow from the attack's JSON to lost health, messages, reactions and interrupted
 * skills. The fixture places a hero and an enemy within reach and neutralises their random and
 * scaling stats, so that expected losses are plain numbers. `Strike` is handed its target, while
 * `TrySendDamage` has to find the targets itself; tests of reach and layers therefore use the
 * latter.
 */
#include "combat/counter_reactions/counter_reactions.h"
#include "combat/damage/collider_attacks.h"
#include "engine/content/content_library.h"
#include "engine/physics/collider.h"
#include "support/game/arena_test.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/skill_models.h"
#include "units/health/health_system.h"
#include "units/stats/unit_stats.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

struct DamageTest : ArenaTest {
    Handle<IUnit> enemy;

    DamageTest() {
        SpawnHero();
        enemy = SpawnEnemy({0, 0, 1.5f});
    }

    // Gives the health lost to a single blow, so a test can compare it with the damage in the
    // JSON. It would be negative if the target gained health.
    int LossFrom(IUnit& attacker, IUnit& target, std::string_view attack) {
        const int before = HealthOf(target);
        Strike(attacker, target, Attack(attack));
        return before - HealthOf(target);
    }

    // Forces a stat to an exact value whatever it was: a base of 3 set to 0.5 becomes 3 * 0 + 0.5.
    // The multiplication must be added before the sum, or the result would be 0. A later call for
    // the same stat wins, as its pair is applied after the earlier one.
    void SetStat(IUnit& unit, std::string name, float value) {
        unit.Stats().AddLastModificator(std::make_shared<UpdateStatsDecorator>(
            std::vector<StatOperationModel>{{name, StatOperation::Multiplie, 0.0f}}));
        unit.Stats().AddLastModificator(std::make_shared<UpdateStatsDecorator>(
            std::vector<StatOperationModel>{{name, StatOperation::Plus, value}}));
    }

    void SetUp() override {
        // Covers just these two units. One spawned inside a test keeps its own multiplier until
        // that test sets it.
        for (IUnit* unit : {hero.Get(), enemy.Get()}) {
            SetStat(*unit, "baseDamageMultiplier", 1.0f);
            SetStat(*unit, "critChance", 0.0f);
        }
    }
};

TEST_F(DamageTest, APunchTurnsFlinchesHurtsReportsAndCharges) {
    enemy->Body().SetForward(axis::Right);
    const int before = HealthOf(*enemy);
    // The inner quotes belong to the text, making it a JSON string that names an attack; other
    // tests pass a JSON object that describes one.
    const UnitList hit = hero->CombatManager().TrySendDamage(Attack(R"("blow_light")"));

    EXPECT_THAT(hit, ::testing::ElementsAre(enemy));
    EXPECT_EQ(before - HealthOf(*enemy), 10);
    // The enemy stands at z = 1.5 and was turned to the right, so facing back means that the blow
    // turned it towards the hero.
    EXPECT_THAT(enemy->Body().Forward(), IsNear(axis::Back, 0.01f));
    EXPECT_TRUE(enemy->Has(attr::TakingDamage));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].ToString(), "Enemy handle Damage with value 10");
    EXPECT_FLOAT_EQ(hero->State().AttackPower().Value(), 1.0f);
    RunFor(1.5f);
    ExpectAtRest(*enemy);
}

TEST_F(DamageTest, TheHerosLossTruncatesAndAnEnemysRoundsHalfToEven) {
    EXPECT_EQ(LossFrom(*enemy, *hero, R"({"data": {"damage": 7.9}})"), 7);
    // Two halves are needed to tell the rounding: 2.5 gives 2 and 3.5 gives 4, where rounding
    // halves up would give 3 and 4.
    EXPECT_EQ(LossFrom(*hero, *enemy, R"({"data": {"damage": 2.5, "Attributes": ["NoFocus"]}})"),
              2);
    EXPECT_EQ(LossFrom(*hero, *enemy, R"({"data": {"damage": 3.5, "Attributes": ["NoFocus"]}})"),
              4);
    enemy->Attributes().Apply(attr::MeleeBlocking);
    EXPECT_EQ(LossFrom(*hero, *enemy, R"({"data": {"damage": 7.9}})"), 1);
}

TEST_F(DamageTest, AlliesAndTheEvadingAreMissedUnlessTheAttackSaysOtherwise) {
    const Handle<IUnit> ally = SpawnEnemy({3, 0, 0});
    EXPECT_EQ(LossFrom(*ally, *enemy, R"({"data": {"damage": 5}})"), 0);
    EXPECT_EQ(messages.back().condition.combatMessageType, CombatMessageType::Miss);
    // The ally was spawned after `SetUp`, so its multiplier is set here for the loss to equal the
    // damage of 5.
    SetStat(*ally, "baseDamageMultiplier", 1.0f);
    EXPECT_EQ(LossFrom(*ally, *enemy, R"({"data": {"damage": 5, "Attributes": ["IgnoreTeam"]}})"),
              5);
    hero->Attributes().Apply(attr::Evading);
    EXPECT_EQ(LossFrom(*enemy, *hero, R"({"data": {"damage": 5}})"), 0);
    EXPECT_EQ(LossFrom(*enemy, *hero, R"({"data": {"damage": 5, "Attributes": ["Undodgeable"]}})"),
              5);
}

TEST_F(DamageTest, AChanceOfZeroNeverSucceedsAndOneOfAHundredAlwaysDoes) {
    // Gives vampirism a value while its chance is left alone, so only the chance keeps it from
    // acting.
    SetStat(*hero, "vampirismValue", 0.5f);
    for (int blow = 0; blow < 500; ++blow) {
        Strike(*hero, *enemy, Attack(R"({"effects": {"showFX": false}})"));
    }
    EXPECT_TRUE(messages.empty());

    // Makes room for healing, which could not be seen at full health.
    hero->Health().Subtract(20);
    const int wounded = HealthOf(*hero);
    SetStat(*hero, "vampirismChance", 100.0f);
    SetStat(*hero, "critChance", 100.0f);
    SetStat(*hero, "critValue", 1.0f);
    // The critical value of 1 adds the damage once more: 4 + 4 = 8. Vampirism then returns half of
    // that, 4.
    EXPECT_EQ(LossFrom(*hero, *enemy, R"({"data": {"damage": 4}})"), 8);
    EXPECT_EQ(HealthOf(*hero) - wounded, 4);
}

TEST_F(DamageTest, AKillingBlowShowsItsWholeDamageOnce) {
    Strike(*hero, *enemy, Attack(R"({"data": {"damage": 5000}})"));
    ASSERT_EQ(messages.size(), 1u);
    // The message carries the damage of the blow, not the health that was left to lose.
    EXPECT_EQ(messages[0].value, 5000);
    EXPECT_TRUE(enemy->Has(attr::Dead));
}

TEST_F(DamageTest, ADamageBeyondTheLargestWholeNumberKillsAndShowsThatNumber) {
    const Handle<IUnit> other = SpawnEnemy({1, 0, 1.5f});
    SetStat(*other, "baseDamageMultiplier", 1.0f);
    // This is one more than the largest `int`. Converting such a floating-point value directly
    // would be undefined behaviour, so the damage has to be limited first.
    Strike(*hero, *other, Attack(R"({"data": {"damage": 2147483648}})"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].value, std::numeric_limits<int>::max());
    EXPECT_TRUE(other->Has(attr::Dying));
    // The hero's loss is truncated rather than rounded, so the limit is tested on that path as
    // well.
    Strike(*other, *hero, Attack(R"({"data": {"damage": 1e12}})"));
    EXPECT_EQ(HealthOf(*hero), 0);
}

TEST_F(DamageTest, OnlyAHitOfEnoughPriorityInterruptsASkill) {
    IActiveSkill& combo = Learn(*hero, "vornik_combo");
    combo.Use();
    DamageObject attack = Attack(R"({"data": {"damage": 1}})");
    // One below the skill's priority leaves it running and causes no flinch; an equal priority is
    // already enough to interrupt it.
    attack.TemporaryData.Priority = combo.Priority() - 1;
    Strike(*enemy, *hero, attack);
    EXPECT_TRUE(combo.IsUsed());
    EXPECT_FALSE(hero->Has(attr::TakingDamage));
    attack.TemporaryData.Priority = combo.Priority();
    Strike(*enemy, *hero, attack);
    EXPECT_EQ(combo.Status(), SkillStatus::Failed);
    EXPECT_TRUE(hero->Has(attr::TakingDamage));
}

TEST_F(DamageTest, ASweepReachesAtMostTenAndOnlyAnEnemySearchesTheSkillLayer) {
    for (int column = 0; column < 11; ++column) {
        // Eleven enemies from x = -2.5 to 2.5, alternating between z = 3 and z = 3.6, so there are
        // more targets than the ten allowed.
        SpawnEnemy({-2.5f + column * 0.5f, 0, 3 + column % 2 * 0.6f});
    }
    const DamageObject sweep = Attack(
        R"({"data": {"damage": 1}, "collider": {"collider": [8, 3, 4], "forwardOffset": 3, "heightOffset": 1}})");
    UnitList hit = hero->CombatManager().TrySendDamage(sweep);
    EXPECT_EQ(hit.size(), 10u);
    // Sorting brings equal handles together, since `unique` compares neighbours only. The range it
    // returns holds the surplus, so a size of 0 means no duplicates.
    std::ranges::sort(hit, {}, [](const Handle<IUnit>& unit) { return unit.Get(); });
    EXPECT_EQ(std::ranges::unique(hit).size(), 0u) << "each was hit once";

    UnitUtils::UseSkillLayer(enemy->Body());
    UnitUtils::UseSkillLayer(hero->Body());
    // Other enemies may still be hit, so the check is only that this one is not among them.
    EXPECT_THAT(hero->CombatManager().TrySendDamage(Attack(R"("blow_light")")),
                ::testing::Not(::testing::Contains(enemy)));
    enemy->Body().SetForward(axis::Back);
    EXPECT_THAT(enemy->CombatManager().TrySendDamage(Attack(R"("blow_light")")),
                ::testing::ElementsAre(hero));
}

TEST_F(DamageTest, ABlowAlsoReachesBreakableProps) {
    // Counts calls instead of losing health, which shows that the blow reaches anything
    // implementing the interface and does so once.
    struct Vase : Component, IDamagable {
        int hits = 0;
        void TakeHit(const DamageObject&) override { ++hits; }
    };
    const Handle<SceneObject> prop = AddBlock({0.5f, 0.5f, 1.0f}, Vec3(0.3f));
    prop->SetLayer(Layer::Named("DestroyableObject"));
    const Handle<Vase> vase = prop->Add<Vase>();
    hero->CombatManager().TrySendDamage(Attack(R"("blow_light")"));
    EXPECT_EQ(vase->hits, 1);
}

TEST_F(DamageTest, AnArmedEnemyAnswersTheSecondBlowWithItsCounter) {
    AddAsset(
        "riposte",
        R"({"$type": "CounterReactionPassiveSkillModel", "ReactionType": "riposte", "priority": 5, "cooldown": 60,
        "TemporarryAttributes": ["CanCounterAttack"], "attemptsQuantityForLaunch": 1})");
    // The passive skill above decides when to answer; this asset decides with what, here the skill
    // `club_combo`.
    AddAsset("riposte_moves", R"({"$type": "UnitCounterReactionsConfig", "CounterReactions": [
        {"counterReaction": "Riposte", "reactions": [{"$type": "ActiveSkillReactionData", "Skill": "club_combo"}]}]})");
    enemy->CombatManager().PassiveSkills().Add(
        &ContentLibrary::Current().Load<PassiveSkillModel>("riposte"));
    enemy->CombatManager().CounterReactions().AddAll(
        AssetRef<UnitCounterReactionsConfig>("riposte_moves"));
    // The small damage keeps the enemy alive through all four blows.
    const DamageObject jab = Attack(R"({"data": {"damage": 1}})");

    Strike(*hero, *enemy, jab);
    EXPECT_FALSE(enemy->CombatManager().ActiveSkills().HasActive());
    Strike(*hero, *enemy, jab);
    EXPECT_TRUE(enemy->CombatManager().ActiveSkills().HasActive());
    const int before = HealthOf(*hero);
    // Waits for the whole counter to finish, so that its hits have landed before the hero's health
    // is compared.
    ASSERT_TRUE(RunUntil([&] { return !enemy->CombatManager().ReactionManager().HasActive(); }));
    EXPECT_LT(HealthOf(*hero), before);

    // Two blows would be enough again, but the cooldown of 60 seconds has not run out.
    Strike(*hero, *enemy, jab);
    Strike(*hero, *enemy, jab);
    EXPECT_FALSE(enemy->CombatManager().ActiveSkills().HasActive())
        << "the counter is cooling down";
}

TEST_F(DamageTest, AColliderAttackHitsWhatItTouchesAndAFreeOneSparesTheJustHit) {
    const DamageObject sweep = Attack(
        R"({"data": {"damage": 3}, "collider": {"size": 1.5, "forwardOffset": 1, "heightOffset": 1}})");
    const int before = HealthOf(*enemy);
    const Handle<ILongAttack> own = hero->Transform().GetInChildren<ILongAttack>();
    own->StartCheckHit(sweep);
    RunFor(0.2f);
    own->StopCheckHit();
    // The check ran over many frames for 0.2 seconds, yet the loss is that of one hit.
    EXPECT_EQ(before - HealthOf(*enemy), 3);

    const Handle<ObjectLongAttack> shield = SceneObject::Create("Shield")->Add<ObjectLongAttack>();
    shield->InitUnit(hero);
    // Far from everyone, so that the shield touches nobody and only the direct calls to `Attack`
    // count.
    shield->Object().SetPosition({50, 0, 0});
    shield->StartCheckHit(sweep);
    shield->Attack(*enemy);
    // The enemy was hit a moment ago by the hero's own collider, and that already makes the shield
    // spare it. After 1.3 seconds the same call hurts again: 3 + 3 = 6.
    EXPECT_EQ(before - HealthOf(*enemy), 3);
    RunFor(1.3f);
    shield->Attack(*enemy);
    EXPECT_EQ(before - HealthOf(*enemy), 6);
}

} // namespace
} // namespace korvath
