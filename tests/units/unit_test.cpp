/*
 * Exercises units through their attributes, stats, damage, death, revival, targeting and detector
 * areas. The attribute tests build a bare state object, while the others spawn units in an arena,
 * and many strike them with damage given as JSON and then advance time. Several count signals,
 * since a death or reaction raised twice would otherwise look the same as one raised once.
 */
#include "engine/content/content_library.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "metagame/configuration/configuration_exception.h"
#include "support/game/arena_test.h"
#include "units/body/detector_area.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/weapons_manager.h"
#include "units/factory/unit_factory.h"
#include "units/factory/unit_preset.h"
#include "units/health/death_handler.h"
#include "units/health/health_system.h"
#include "units/health/unit_damage_renderer.h"
#include "units/stats/unit_stats.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

using UnitTest = ArenaTest;

StatsDecoratorPtr Decorator(std::string stat, StatOperation operation, float value) {
    return std::make_shared<UpdateStatsDecorator>(
        std::vector<StatOperationModel>{{std::move(stat), operation, value}});
}

TEST(UnitAttributesTest, AreCountedAndKeepTheirOrderOfFirstUse) {
    UnitAttributesState attributes({});
    // Nothing holds InAir yet, but this still counts as its first use, which is why it is listed
    // before Stunned although Stunned is applied first.
    attributes.Remove(attr::InAir);
    attributes.Apply(attr::Stunned);
    attributes.Apply(attr::InAir);
    attributes.Apply(attr::InAir);
    attributes.TryApply(attr::InAir);
    attributes.TryRemove(attr::InAir);
    EXPECT_EQ(attributes.ToString(), "|InAir|Stunned|");
    // A single Remove must clear InAir here, so the calls above have to leave it exactly one hold.
    // Looking it up by name gives the same attribute as attr::InAir.
    attributes.Remove(UnitAttribute::Named("InAir"));
    EXPECT_EQ(attributes.ToString(), "|Stunned|");
}

TEST(UnitAttributesTest, EachOfManyIsHeldExactlyWhileItsPowerLasts) {
    UnitAttributesState attributes({});
    std::vector<UnitAttribute> many;
    for (int index = 0; index < 300; ++index) {
        many.push_back(UnitAttribute::Named(fmt::format("Test{}", index)));
    }
    // Even indexes are applied and multiples of four removed again, so 2, 6, 10 and so on stay
    // held: those with a remainder of 2.
    for (size_t index = 0; index < many.size(); index += 2) {
        attributes.Apply(many[index]);
    }
    for (size_t index = 0; index < many.size(); index += 4) {
        attributes.Remove(many[index]);
    }
    for (size_t index = 0; index < many.size(); ++index) {
        EXPECT_EQ(attributes.Has(many[index]), index % 4 == 2) << index;
    }
    attributes.Reset();
    EXPECT_FALSE(
        std::ranges::any_of(many, [&](UnitAttribute each) { return attributes.Has(each); }));
}

TEST(UnitAttributesTest, CalculatedOnesFollowTheirExpression) {
    // With no attributes held, !InAir makes the bracket true. InAir alone makes it false, and
    // Climbing makes it true again while InAir is still held.
    UnitAttributesState attributes(
        {{attr::CanUseSkill, ParseAttributeCondition("!Dead & (!InAir | Climbing)")}});
    EXPECT_TRUE(attributes.Has(attr::CanUseSkill));
    attributes.Apply(attr::InAir);
    EXPECT_FALSE(attributes.Has(attr::CanUseSkill));
    attributes.Apply(attr::Climbing);
    EXPECT_TRUE(attributes.Has(attr::CanUseSkill));
    // In turn: no expression, a missing operand, an unclosed bracket, and two names with no
    // operator between them.
    for (const char* malformed : {"", "Dead &", "(Dead", "Dead InAir"}) {
        EXPECT_THROW(ParseAttributeCondition(malformed), std::invalid_argument) << malformed;
    }
}

TEST_F(UnitTest, BonusesBuildOnThePresetsValueAndComeOffExactly) {
    IUnitStats& stats = SpawnEnemy({0, 0, 3})->Stats();
    const float base = stats.GetStat("groundHitDuration");
    ASSERT_GT(base, 0.0f);
    const auto doubled = Decorator("groundHitDuration", StatOperation::Multiplie, 2.0f);
    // Added before the plus yet applied after it, because last modifiers follow first ones. With a
    // base of 1 the result is (1 + 1) * 2 = 4, not 1 * 2 + 1 = 3.
    stats.AddLastModificator(doubled);
    stats.AddFirstModificator(Decorator("groundHitDuration", StatOperation::Plus, 1.0f));
    EXPECT_FLOAT_EQ(stats.GetStat("groundHitDuration"), (base + 1.0f) * 2.0f);
    stats.RemoveModificator(doubled);
    EXPECT_FLOAT_EQ(stats.GetStat("groundHitDuration"), base + 1.0f);
}

TEST_F(UnitTest, OnlyTheHerosAttackPowerCarriesOverToItsNextUnit) {
    SpawnHero()->State().ReceiveAttackPower(7.0f);
    // The enemy receives its power after the hero, so a carry-over that ignored the owner would
    // show 2 instead of 7.
    SpawnEnemy({0, 0, 3})->State().ReceiveAttackPower(2.0f);
    hero->Body().Destroy();
    EXPECT_EQ(SpawnHero()->State().AttackPower().Value(), 7.0f);
}

TEST_F(UnitTest, AKilledEnemyDiesOnceThenFlickersAndIsGoneAfterThreeSeconds) {
    SpawnHero();
    const Handle<IUnit> enemy = SpawnEnemy({0, 0, 3});
    int deaths = 0;
    const Subscription counting = enemy->Events().Subscribe<UnitDeathSignal>([&] { ++deaths; });
    // The damage is 2 to the power 31, one more than a signed 32-bit integer can hold, and it must
    // still kill.
    Strike(*hero, *enemy, Attack(R"({"data": {"damage": 2147483648}})"));
    enemy->DeathHandler().Death();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(enemy->Transform().GetLayer(), UnitUtils::TransparentUnitLayer());
    const auto isHidden = [&] {
        return std::ranges::none_of(enemy->Animator().ActiveRenderers(), &Renderer::IsEnabled);
    };
    // Counted in game time, which the slow motion of the last kill stretches.
    const double died = Time::Now();
    bool hiddenWhileLying = false;
    int hiddenFrames = 0;
    int shownFrames = 0;
    // The limit of 4 seconds ends the loop if the enemy stays active. Before 1.95 seconds a single
    // hidden frame is a failure; after that hidden and shown frames are counted, and both must
    // pass five to prove a flicker.
    while (enemy->Transform().IsActiveSelf() && Time::Now() - died < 4.0) {
        Step();
        if (Time::Now() - died < 1.95) {
            hiddenWhileLying |= isHidden();
        } else {
            ++(isHidden() ? hiddenFrames : shownFrames);
        }
    }
    EXPECT_NEAR(Time::Now() - died, 3.0, 0.05);
    EXPECT_FALSE(hiddenWhileLying);
    EXPECT_GT(hiddenFrames, 5);
    EXPECT_GT(shownFrames, 5);
    EXPECT_FALSE(isHidden());
}

TEST_F(UnitTest, ADeathHeldForTheKillingSkillComesOnceThatSkillEnds) {
    SpawnHero();
    const Handle<IUnit> enemy = SpawnEnemy({0, 0, 30});
    IActiveSkill& blow = Learn(*enemy, "brawler_combo");
    blow.Use();
    ASSERT_EQ(blow.Status(), SkillStatus::Running);
    // Set by hand in place of a real hit: the death handler must wait for this skill to end.
    hero->Stats().LastHit.damage.TemporaryData.Skill = blow;
    hero->Attributes().Apply(attr::Dying);

    hero->DeathHandler().RequestDeath(true);
    hero->DeathHandler().RequestDeath(true);
    int deaths = 0;
    // Subscribing after the requests means an immediate death would go uncounted, so a final count
    // of one shows that the death came later, and once for two requests.
    const Subscription counting = hero->DeathHandler().OnDead().Subscribe([&] { ++deaths; });
    Step();
    EXPECT_FALSE(hero->Has(attr::Dead));
    ASSERT_TRUE(RunUntil([&] { return blow.Status() != SkillStatus::Running; }, 5.0f));
    EXPECT_TRUE(hero->Has(attr::Dead));
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(hero->Stats().LastHit.damage.TemporaryData.Skill);
}

TEST_F(UnitTest, TheHerosModelShowsTheLastStageBegunByTheHealthLost) {
    const auto& stages =
        ContentLibrary::Current().Load<UnitDamageRendererSetConfig>("damage_stages");
    // The stage is the last one whose threshold has been reached, so 0.6 gives the second mask and
    // 0.65 already the third.
    const std::pair<float, Vec4> cases[] = {{0.0f, {0, 0, 0, 0}},
                                            {0.25f, {1, 0, 0, 0}},
                                            {0.6f, {0, 1, 0, 0}},
                                            {0.65f, {0, 0, 1, 0}},
                                            {1.0f, {0, 0, 0, 1}}};
    Material& body = SpawnHero()
                         ->Animator()
                         .SkinTransform()
                         .FindDescendant("Body")
                         ->Get<Renderer>()
                         ->OwnMaterial();
    for (const auto& [lost, mask] : cases) {
        hero->DamageRenderer()->SetDamageStage(stages.GetDamageStage(lost));
        EXPECT_EQ(body.GetVector("_MaskVariant"), mask) << lost;
    }
    // Its first stage starts at 0.1, so a loss of 0 has no stage to fall in and the lookup throws.
    UnitDamageRendererSetConfig unworn;
    unworn.items = {{0.1f, UnitDamageStage::Stage1}};
    EXPECT_THROW(unworn.GetDamageStage(0.0f), ConfigurationException);
}

TEST_F(UnitTest, ARevivedHeroIsWholeAndBrieflyProtected) {
    SpawnHero();
    const Handle<IUnit> enemy = SpawnEnemy({0, 0, 3});
    const DamageObject fatal = Attack(R"({"data": {"damage": 100000}})");
    Strike(*enemy, *hero, fatal);
    RunFor(1.0f);
    ASSERT_TRUE(hero->Has(attr::Dead));

    hero->DeathHandler().Revive();
    // This strike comes straight after the revival and the next 1.8 seconds later. Either would be
    // fatal, so full health at the check means both were ignored.
    Strike(*enemy, *hero, fatal);
    RunFor(1.8f);
    Strike(*enemy, *hero, fatal);
    EXPECT_EQ(hero->Health().Normalize(), 1.0f);
    RunFor(0.5f);
    ExpectAtRest(*hero);
}

TEST_F(UnitTest, RebuildingTheHeroKeepsItsListenersAndItsOneWeapon) {
    AddAsset("armed_hero", R"({"$like": "vornik_preset", "weapons": ["club_weapon"]})");
    const auto& preset = ContentLibrary::Current().Load<UnitPreset>("armed_hero");
    SpawnHero("armed_hero");
    const Handle<IUnit> enemy = SpawnEnemy({0, 0, 3});
    int deaths = 0;
    int reactionChanges = 0;
    const Subscription onDead = hero->DeathHandler().OnDead().Subscribe([&] { ++deaths; });
    const Subscription onReaction = hero->CombatManager().ReactionSwitchState().Subscribe(
        [&](IUnitReaction&, SkillStatus) { ++reactionChanges; });
    Strike(*enemy, *hero, Attack(R"({"data": {"damage": 1}})"));

    // The preset is applied again to a living unit while both subscriptions stay in place. One
    // drop must then leave the hero unarmed, which shows that no second club was added.
    Resolve<IUnitFactory>().InitUnitSkillsManagers(preset, *hero);
    hero->Initialize(preset);
    Step();
    ExpectAtRest(*hero);
    hero->Weapons().DropCurrentWeapon(true, {}, false);
    EXPECT_FALSE(hero->Weapons().IsEquipped());

    // Discards what the first strike and the rebuild raised. One strike must now give one change;
    // two would mean the unit's parts were connected twice.
    reactionChanges = 0;
    Strike(*enemy, *hero, Attack(R"({"data": {"damage": 1}})"));
    EXPECT_EQ(reactionChanges, 1);
    Strike(*enemy, *hero, Attack(R"({"data": {"damage": 100000}})"));
    EXPECT_EQ(deaths, 1);
}

TEST_F(UnitTest, TheClosestUnitIsTheNearestAlongTheForwardLine) {
    SpawnHero();
    // Just 0.1 forward but 6 to the side. With the flag set, distance along the forward line
    // decides, 0.1 against 5; without it the full distance does, about 6 against 5.
    const Handle<IUnit> beside = SpawnEnemy({6, 0, 0.1f});
    const Handle<IUnit> ahead = SpawnEnemy({0, 0, 5});
    EXPECT_EQ(UnitUtils::GetClosestUnit(*hero, false), ahead);
    EXPECT_EQ(UnitUtils::GetClosestUnit(*hero, true), beside);
    EXPECT_THAT(UnitUtils::GetTargetsInSphere({}, 5.0f, {hero}), ::testing::ElementsAre(ahead));
}

TEST_F(UnitTest, RunningIntoADetectorAreaTeachesAndStartsItsSkill) {
    SpawnHero();
    AddAsset("area_skill", R"({"$like": "vornik_combo"})");
    AddAsset("area_actions", R"({"$type": "UnitDetectorAreaActions", "actions": [
        {"$type": "UnitDetectorAreaSkillAction", "launchCondition": "!UsingSkill", "skillModel": "area_skill"}]})");
    // With its centre at z = 2 and a depth of 1, the block lies across the hero's move of 3. Its
    // actions must be set before that move.
    AddBlock({0, 0.5f, 2}, {20, 1, 1})->Add<UnitDetectorAreaCollider>()->enterActions =
        AssetRef<UnitDetectorAreaActions>("area_actions");
    hero->Body().Move({0, 0, 3});
    ASSERT_TRUE(hero->CombatManager().ActiveSkills().HasActive());
    EXPECT_THAT(hero->CombatManager().ActiveSkills().ActiveSkill()->Key(),
                ::testing::StartsWith("area_skill"));
}

} // namespace
} // namespace korvath
