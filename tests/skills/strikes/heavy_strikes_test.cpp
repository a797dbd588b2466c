/*
 * Plays melee, dash and thrown-shield skills in a small arena and checks the damage, position,
 * status and attributes they leave behind. A typical test spawns a hero from a preset, places
 * enemies with 1000 health, learns a skill by its id and calls IsAvailable before Use, then steps
 * the game until the effect should be over. The order matters, because IsAvailable is also the
 * moment when a skill searches for its target. Skills that read further presses are driven through
 * their button instead. ShadowStrikeTest adds a fixed line of three enemies and a full charge to
 * the same helpers.
 */
#include "combat/contracts/combat_signals.h"
#include "combat/projectiles/projectile.h"
#include "engine/content/content_library.h"
#include "engine/core/time.h"
#include "engine/injection/container.h"
#include "engine/injection/signal_bus.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "skills/skill_catalogue.h"
#include "support/game/arena_test.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/skill_models.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/weapons_manager.h"
#include "units/stats/stats_collection.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

struct HeavyStrikesTest : ArenaTest {
    // Every enemy made here starts from the 1000 health that Lost subtracts from, so the two
    // numbers must change together.
    Handle<IUnit> Enemy(Vec3 position) {
        const Handle<IUnit> enemy = SpawnEnemy(position);
        enemy->State().InitHealthLimit(1000);
        return enemy;
    }

    /// Starts the skill with its button, and presses it again every few frames while it runs.
    void KeepPressing(const std::string& family, const IActiveSkill& skill) {
        Tap(family);
        // The loop ends with the skill, or after 200 presses with four steps after each, so a
        // skill that never finishes fails the caller's checks instead of hanging the run. If the
        // first tap starts nothing, no further press is made.
        for (int press = 0; press < 200 && skill.IsUsed(); ++press) {
            Tap(family);
            Step(4);
        }
    }

    // Right only for a unit whose health limit was set to 1000, as Enemy does. For a hero with
    // another limit the result means nothing.
    static int Lost(const IUnit& unit) { return 1000 - HealthOf(unit); }
    // Measures on the ground plane and ignores height: from (3, 5, 4) to the origin the gap is 5,
    // and a unit hanging straight above the point has a gap of 0.
    static float GapBetween(const IUnit& one, Vec3 point) {
        return Distance(Vec2(one.Position().x, one.Position().z), Vec2(point.x, point.z));
    }
    static float GapBetween(const IUnit& one, const IUnit& other) {
        return GapBetween(one, other.Position());
    }
};

TEST_F(HeavyStrikesTest, EachPressInTimeLeapsToAnEnemyNotYetStruckAndHitsHarder) {
    SpawnHero("ruxmar_preset");
    const UnitList enemies{Enemy({0, 0, 4}), Enemy({3, 0, 7}), Enemy({-3, 0, 9})};
    std::vector<float> multipliers;
    // The handler writes to multipliers through a reference. The vector is declared first, so it
    // outlives the subscription object.
    const Subscription counter = Container::Root().Signals().Subscribe<ShowHitsDamageSignal>(
        [&](const ShowHitsDamageSignal& signal) {
            multipliers.push_back(signal.DamageMultiplier);
        });
    const IActiveSkill& skill = Learn(*hero, "ruxmar_chain_strike");
    KeepPressing("Launcher", skill);

    EXPECT_EQ(skill.Status(), SkillStatus::Success);
    std::vector<int> damages;
    for (const Handle<IUnit>& enemy : enemies) {
        damages.push_back(Lost(*enemy));
    }
    // Sorted because the test does not fix who is struck first, only that the three leaps deal 12,
    // 16 and 22 to three different enemies. A second leap to the same enemy would leave a 0 in the
    // list.
    std::ranges::sort(damages);
    EXPECT_EQ(damages, (std::vector<int>{12, 16, 22})) << "one leap to each, each harder";
    // An assertion that stops the test, since the lines below index the vector and a missing
    // signal would put them out of range.
    ASSERT_EQ(multipliers.size(), 3u);
    EXPECT_FLOAT_EQ(multipliers[1], 1.65f);
    EXPECT_FLOAT_EQ(multipliers[2], 2.3f);
}

TEST_F(HeavyStrikesTest, WithoutAnotherPressTheChainStopsAfterOneLeap) {
    SpawnHero("ruxmar_preset");
    const Handle<IUnit> first = Enemy({0, 0, 4});
    const Handle<IUnit> second = Enemy({2, 0, 7});
    Tap("Launcher");
    Learn(*hero, "ruxmar_chain_strike");
    // The only press made after the skill is learned. Three seconds without another let the chain
    // end, so the 12 of the first leap is all the damage there is.
    Tap("Launcher");
    RunFor(3.0f);
    EXPECT_EQ(Lost(*first), 12);
    EXPECT_EQ(Lost(*second), 0);
}

TEST_F(HeavyStrikesTest, ThePowerStrikeHitsItsTargetFirstAloneThenWithAllInReach) {
    SpawnHero("ruxmar_preset");
    // The three positions separate the blows: the target straight ahead, one beside it within
    // reach of the smash, and one at the hero's back that a forward blow misses.
    const Handle<IUnit> target = Enemy({0, 0, 1.4f});
    const Handle<IUnit> beside = Enemy({0.9f, 0, 1.6f});
    const Handle<IUnit> behind = Enemy({0, 0, -1.8f});
    // The splash is a passive of its own and has to be added by hand, or the enemy behind would
    // lose nothing.
    hero->CombatManager().PassiveSkills().Add(
        AssetRef<PassiveSkillModel>("ruxmar_power_strike_splash").Get());
    IActiveSkill& skill = Learn(*hero, "ruxmar_power_strike");
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    skill.Use();
    RunFor(2.5f);

    EXPECT_EQ(skill.Status(), SkillStatus::Success);
    // The first blow deals 10 to the target alone and the smash 26 to all in reach, which makes
    // 36. The splash's 12 is missing from the sum, as it is for the enemy beside.
    EXPECT_EQ(Lost(*target), 10 + 26) << "near enough to need no dash";
    EXPECT_EQ(Lost(*beside), 26) << "the smash knocks it down, so the splash passes it by";
    EXPECT_EQ(Lost(*behind), 12) << "only the splash reaches behind";
}

TEST_F(HeavyStrikesTest, BoughtHighVoltageKeepsRuxmarsShockedEnemiesDazedLonger) {
    SpawnHero("ruxmar_preset");
    const Handle<IUnit> enemy = Enemy({0, 0, 3});
    // Takes over blow_shock and lowers its damage to 1, so that the enemy easily survives both
    // strikes and only the length of the daze counts.
    const DamageObject shock = Attack(R"({"$like": "blow_shock", "data": {"damage": 1}})");
    // Strikes once and counts frames until the stun is gone, then turns them into seconds. A blow
    // that does not stun gives 0, and the limit of 600 frames keeps an endless stun from hanging
    // the test. As it returns only after the stun has ended, the second measurement does not
    // overlap the first.
    const auto dazedFor = [&] {
        Strike(*hero, *enemy, shock);
        int frames = 0;
        while (enemy->Has(attr::Stunned) && frames < 600) {
            Step();
            ++frames;
        }
        return static_cast<float>(frames) * FrameSeconds;
    };
    const float before = dazedFor();
    EXPECT_NEAR(before, 1.5f, 0.05f);

    const auto& decoder =
        ContentLibrary::Current().Load<SkillsDecoderConfiguration>("ruxmar_bought_skills");
    for (const auto& passive : decoder.GetPassiveSkills(SkillId("Ruxmar_ExtraShockTime"), 1)) {
        hero->CombatManager().PassiveSkills().Add(passive.Get());
    }
    // With the measured 1.5 seconds this expects about 2.4. It multiplies the measured value, not
    // a constant, so both runs share the same rounding to whole frames.
    EXPECT_NEAR(dazedFor(), 1.6f * before, 0.05f) << "its card says 60% longer";
}

TEST_F(HeavyStrikesTest, ATargetChosenEarlierIsDroppedOnceTheSearchNoLongerFindsIt) {
    SpawnHero("bramor_preset");
    const Handle<IUnit> first = Enemy({0, 0, 4});
    IActiveSkill& skill = Learn(*hero, "bramor_jump_strike");
    // This first call makes the skill pick the only enemy there is. Without it no earlier choice
    // would exist to be dropped.
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    first->Transform().SetPosition({0, 0, 40});
    const Handle<IUnit> second = Enemy({1, 0, 5});
    // The first enemy now stands 40 away, so the repeated call has to search again and settle on
    // the second. Holding on to the old choice would leave the second enemy unhurt.
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    skill.Use();
    RunFor(2.5f);
    EXPECT_EQ(Lost(*first), 0);
    EXPECT_EQ(Lost(*second), 30);
}

TEST_F(HeavyStrikesTest, AfterAUseTheNextTestPicksTheBestTargetAfresh) {
    SpawnHero("bramor_preset");
    const Handle<IUnit> first = Enemy({0, 0, 4});
    IActiveSkill& skill = Learn(*hero, "bramor_jump_strike");
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    skill.Use();
    RunFor(2.5f);
    ASSERT_EQ(Lost(*first), 30);

    skill.Reset();
    // The jump has moved the hero, so both places are measured from where it now stands and faces:
    // the new enemy 2 ahead, the old one 7 ahead.
    const Vec3 ahead = hero->Position() + hero->Transform().Forward() * 2.0f;
    first->Transform().SetPosition(hero->Position() + hero->Transform().Forward() * 7.0f);
    const Handle<IUnit> nearer = Enemy(ahead);
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    skill.Use();
    RunFor(2.5f);
    EXPECT_EQ(Lost(*nearer), 30);
    // These 30 come from the first use. A second hit on the old target would have made it 60.
    EXPECT_EQ(Lost(*first), 30);
}

TEST_F(HeavyStrikesTest, TheRageRunStopsAtAWallOfTheStageAndHitsWhomItMeets) {
    SpawnHero("bramor_preset");
    const Handle<IUnit> inTheWay = Enemy({0, 0, 4});
    const Handle<IUnit> target = Enemy({0, 0, 12});
    // The block is 1 deep around z 8.5, so its near face lies at z 8, between the two enemies. It
    // needs the stage layer to count as a wall of the stage, and the hero's final z is checked
    // against that face.
    AddBlock({0, 2, 8.5f}, {10, 4, 1})->SetLayer(Layer::Named("stage"));
    IActiveSkill& skill = Learn(*hero, "bramor_rage_run");
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    skill.Use();
    RunFor(4.0f);

    EXPECT_EQ(skill.Status(), SkillStatus::Success);
    EXPECT_EQ(Lost(*inTheWay), 18);
    EXPECT_EQ(Lost(*target), 0);
    EXPECT_LT(hero->Position().z, 8.0f);
    ExpectAtRest(*hero);
}

TEST_F(HeavyStrikesTest, AHitInTheRageRunsWindUpStrikesNobody) {
    SpawnHero("bramor_preset");
    const Handle<IUnit> target = Enemy({0, 0, 1.2f});
    // Differs from the normal rage run only in its opening animation, borrowed from an attack
    // whose own hit would reach a target 1.2 away. If that hit counted, the loss would be more
    // than the charge's 18.
    AddAsset("punching_rage_run", R"({"$like": "bramor_rage_run", "beginAnimation": "Attack"})");
    IActiveSkill& skill = Learn(*hero, "punching_rage_run");
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    skill.Use();
    RunFor(4.0f);
    EXPECT_EQ(skill.Status(), SkillStatus::Success);
    EXPECT_EQ(Lost(*target), 18) << "only the charge itself";
}

TEST_F(HeavyStrikesTest, TheRageRunEndsAtOnceWhenItsTargetIsNoLongerAhead) {
    SpawnHero("bramor_preset");
    const Handle<IUnit> target = Enemy({0, 0, 8});
    IActiveSkill& skill = Learn(*hero, "bramor_rage_run");
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    skill.Use();
    // Long enough for the skill to be under way with its target chosen, and short enough that the
    // target at z 8 has not been reached when it is moved behind the hero.
    RunFor(0.3f);
    target->Transform().SetPosition({0, 0, -8});
    RunFor(3.0f);
    EXPECT_EQ(skill.Status(), SkillStatus::Success);
    EXPECT_LT(hero->Position().z, 6.0f) << "it ran on only briefly";
    EXPECT_EQ(Lost(*target), 0);
}

TEST_F(HeavyStrikesTest, AnUntouchedShieldBouncesBetweenTwoEnemiesAsOftenAsItMay) {
    SpawnHero("thessor_preset");
    const Handle<IUnit> first = Enemy({0, 0, 5});
    const Handle<IUnit> second = Enemy({3, 0, 6});
    // The shield in the hero's hand is an object on a bone. It is switched off while the thrown
    // one flies and has to be back on when the skill ends.
    const Handle<SceneObject> held = hero->Animator().GetBone("Shield");
    IActiveSkill& skill = Learn(*hero, "thess_throw_shield");
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    skill.Use();
    RunFor(0.6f);
    EXPECT_FALSE(held->IsActiveSelf());
    RunFor(4.0f);
    EXPECT_EQ(skill.Status(), SkillStatus::Success);
    EXPECT_TRUE(held->IsActiveSelf());
    // Left alone, the shield lands six hits in turn, three on each enemy, so each loses 42.
    EXPECT_EQ(Lost(*first), 3 * 14);
    EXPECT_EQ(Lost(*second), 3 * 14);
}

TEST_F(HeavyStrikesTest, APressCallsTheShieldBackAfterTheFewestBounces) {
    SpawnHero("thessor_preset");
    const Handle<IUnit> first = Enemy({0, 0, 5});
    const Handle<IUnit> second = Enemy({3, 0, 6});
    KeepPressing("Special", Learn(*hero, "thess_throw_shield"));
    // Only the sum is checked, 28 for two hits, because the test leaves open how they are shared.
    EXPECT_EQ(Lost(*first) + Lost(*second), 2 * 14);
}

TEST_F(HeavyStrikesTest, APausedGameHoldsTheShieldWhereItIs) {
    SpawnHero("thessor_preset");
    const Handle<IUnit> enemy = Enemy({0, 0, 8});
    IActiveSkill& skill = Learn(*hero, "thess_throw_shield");
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    skill.Use();
    // The shield is on its way but has not yet reached the enemy at z 8, so any damage in the next
    // three seconds would come from a flight that ignored the pause.
    RunFor(0.45f);
    Time::SetScale(0.0f);
    RunFor(3.0f);
    EXPECT_EQ(Lost(*enemy), 0) << "no flight and no hit while paused";
    EXPECT_TRUE(skill.IsUsed());
    // Once time runs again the same throw carries on and hits once for 14. The skill is not
    // started anew.
    Time::SetScale(1.0f);
    RunFor(3.0f);
    EXPECT_EQ(Lost(*enemy), 14);
    EXPECT_EQ(skill.Status(), SkillStatus::Success);
}

TEST_F(HeavyStrikesTest, ShieldRainThrowsOneShieldAPressAtTheTargetsInTurn) {
    SpawnHero("thessor_preset");
    const Handle<IUnit> first = Enemy({-1, 0, 6});
    const Handle<IUnit> second = Enemy({1.5f, 0, 7});
    KeepPressing("Interaction", Learn(*hero, "thess_shield_rain"));
    // KeepPressing returns as soon as the skill is no longer in use, so this gives shields still
    // in the air time to land.
    RunFor(2.0f);
    // Each shield deals 10. Three thrown in turn cost one enemy 20 and the other 10: the sum of 30
    // gives 3 shields and the difference is 10.
    const int shields = (Lost(*first) + Lost(*second)) / 10;
    EXPECT_EQ(shields, 3);
    EXPECT_EQ(std::abs(Lost(*first) - Lost(*second)), 10) << "0, 1, then 0 again";
}

TEST_F(HeavyStrikesTest, AShieldThatCouldNeverArriveIsRefused) {
    AddAsset("broken", R"({"$like": "thess_throw_shield", "shieldSpeed": 0})");
    // The model is checked when it is loaded, so a speed of 0 is refused before any skill can be
    // used with it.
    EXPECT_THROW(ContentLibrary::Current().Load<ActiveSkillModel>("broken"), DataError);
}

TEST_F(HeavyStrikesTest, TheStormStrikesOnlyThoseWithinItsRangeAtEachBlowOfTheSledge) {
    SpawnHero("thessor_preset");
    // On the ground the near enemy is about 3.2 from the hero and the far one about 5.6, one on
    // each side of the storm's normal range.
    const Handle<IUnit> near = Enemy({1, 0, 3});
    const Handle<IUnit> far = Enemy({-1, 0, 5.5f});
    IActiveSkill& skill = Learn(*hero, "thess_storm_hammer");
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    skill.Use();
    RunFor(2.0f);
    EXPECT_EQ(Lost(*near), 3 * 9);
    EXPECT_EQ(Lost(*far), 0);

    hero->CombatManager().PassiveSkills().Add(
        AssetRef<PassiveSkillModel>("thess_storm_spreader").Get());
    // Waits out the cooldown, as the skill must be available for the second use.
    RunFor(10.0f);
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    skill.Use();
    RunFor(2.0f);
    EXPECT_EQ(Lost(*far), 3 * 9) << "the spreader's wider storm reaches it";
}

TEST_F(HeavyStrikesTest, ASkillForOneTargetFailsAtOnceWithNobodyToStrike) {
    SpawnHero("thessor_preset");
    for (const char* id :
         {"thess_lightning_hammer", "vornik_dash_attack", "vornik_air_launcher", "vornik_flurry",
          "vornik_flip_strike", "ruxmar_power_strike", "ruxmar_chain_strike", "bramor_jump_strike",
          "pounce", "ruxmar_victory_lap", "ruxmar_bike_pass", "rocketeer_flame_strike"}) {
        IActiveSkill& skill = Learn(*hero, id);
        // Use is called without asking IsAvailable, and no frame passes before the status is read.
        // The skill therefore has to fail inside Use itself, and must leave the hero at rest and
        // ready for the next id in the list.
        skill.Use();
        EXPECT_EQ(skill.Status(), SkillStatus::Failed) << id;
        ExpectAtRest(*hero);
    }
}

TEST_F(HeavyStrikesTest, AUnitEndsItselfEvenWhileItsSkillCoolsDown) {
    SpawnHero();
    const Handle<IUnit> enemy = Enemy({0, 0, 4});
    IActiveSkill& skill = Learn(*enemy, "unit_suicide");
    // Adds 60 to the cooldown, far more than the test's 0.1 seconds. The skill can be available at
    // the end only if the cooldown does not hold it back.
    skill.StatsStorage().AddLastModificator(std::make_shared<UpdateStatsDecorator>(
        std::vector{StatOperationModel{"Cooldown", StatOperation::Plus, 60.0f}}));
    skill.Use();
    RunFor(0.1f);
    EXPECT_EQ(HealthOf(*enemy), 0);
    EXPECT_FALSE(skill.IsUsed()) << "a unit that dies drops its skills";
    EXPECT_TRUE(skill.IsAvailable(skill.Family()));
}

TEST_F(HeavyStrikesTest, TheClapThrowsDownThoseCloseAndNothingTouchesBramorMeanwhile) {
    SpawnHero("bramor_preset");
    // Stands to the hero's side, not in front, so the clap must reach around him and not only
    // forward.
    const Handle<IUnit> close = Enemy({1.5f, 0, 0});
    const Handle<IUnit> away = Enemy({0, 0, 6});
    IActiveSkill& skill = Learn(*hero, "bramor_hands_clap");
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    skill.Use();
    RunFor(0.2f);
    EXPECT_TRUE(hero->Has(attr::Invulnerable));
    RunFor(1.0f);
    EXPECT_EQ(Lost(*close), 16);
    EXPECT_EQ(Lost(*away), 0);
    EXPECT_FALSE(hero->Has(attr::Invulnerable));
}

TEST_F(HeavyStrikesTest, TheDashEscapeComesBackBehindTheTargetFacingIt) {
    SpawnHero("thessor_preset");
    const Handle<IUnit> enemy = Enemy({2, 0, 6});
    // Facing away, its back is this side of it, and nothing stands in the way there.
    enemy->Body().SetForward(axis::Forward);
    IActiveSkill& skill = Learn(*hero, "thess_dash_escape");
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    skill.Use();
    bool vanished = false;
    for (int frame = 0; frame < 120 && skill.IsUsed(); ++frame) {
        Step();
        // The hero is invisible for only part of the skill, so the flag remembers whether any
        // frame showed it.
        vanished = vanished || hero->Has(attr::Invisible);
    }
    EXPECT_EQ(skill.Status(), SkillStatus::Success);
    EXPECT_TRUE(vanished);
    EXPECT_FALSE(hero->Has(attr::Invisible));
    const float gap = hero->Body().Radius() + enemy->Body().Radius();
    // The enemy faces along z, so its back is on the lower z side. The hero must end there with
    // the two bodies just touching, their centres the sum of both radii apart.
    EXPECT_NEAR(Distance(hero->Position(), enemy->Position() - Vec3(0, 0, gap)), 0.0f, 0.1f);
    EXPECT_LT(Angle(hero->Body().Forward(), enemy->Position() - hero->Position()), 5.0f);
    ExpectAtRest(*hero);
}

TEST_F(HeavyStrikesTest, ARocketComesDownOnTheRingMarkedNearItsTarget) {
    SpawnHero();
    const Handle<IUnit> rocketeer = SpawnEnemy({0, 0, 8}, "rocketeer_preset");
    IActiveSkill& skill = Learn(*rocketeer, "rocketeer_flame_strike");
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    const int health = HealthOf(*hero);
    skill.Use();
    std::optional<Vec3> marked;
    for (int frame = 0; frame < 180 && HealthOf(*hero) == health; ++frame) {
        Step();
        for (const Handle<LandingIndicator>& ring : World::Current().FindAll<LandingIndicator>()) {
            // A ring counts only while it is active and its shadow is shown. The place is
            // overwritten every frame, so the last one seen before the hit is kept.
            if (ring->Object().IsActiveInHierarchy() && ring->shadow->IsEnabled()) {
                marked = ring->Object().Position();
            }
        }
    }
    ASSERT_TRUE(marked);
    // The hero stands at the origin, so this is how far from its target the rocket was aimed: near
    // it, but not exactly on it.
    const float fromTarget = Distance(Vec2(marked->x, marked->z), Vec2(0, 0));
    EXPECT_GE(fromTarget, 0.29f);
    EXPECT_LE(fromTarget, 1.41f);
    EXPECT_LT(HealthOf(*hero), health) << "the burst reaches a target that stood still";
    RunFor(0.5f);
    EXPECT_TRUE(std::ranges::none_of(World::Current().FindAll<LandingIndicator>(), [](auto ring) {
        return ring->Object().IsActiveInHierarchy();
    })) << "the ring goes with its rocket";

    rocketeer->Weapons().DropCurrentWeapon(false, {3, 2, 0}, true);
    RunFor(6.0f);
    EXPECT_FALSE(skill.IsAvailable(skill.Family())) << "nothing to fire";
}

TEST_F(HeavyStrikesTest, TheEarthquakeLandsOnItsTargetAndNothingTouchesBramorOnTheWay) {
    SpawnHero("bramor_preset");
    const Handle<IUnit> target = Enemy({2, 0, 7});
    IActiveSkill& skill = Learn(*hero, "bramor_earthquake");
    EXPECT_FALSE(skill.IsAvailable(skill.Family())) << "it is a finisher";
    hero->State().ReceiveAttackPower(1000.0f);
    ASSERT_TRUE(skill.IsAvailable(skill.Family()));
    skill.Use();
    // Read before any frame has passed, so the charge has to be spent inside Use, not when the
    // blow lands.
    EXPECT_FLOAT_EQ(hero->State().AttackPower().Value(), 0.0f) << "the charge is spent";
    float highest = 0.0f;
    bool alwaysSafe = true;
    // Checked on every frame up to and including the one in which the target is hurt, so a single
    // unprotected frame on the way fails the test.
    while (skill.IsUsed() && Lost(*target) == 0) {
        Step();
        highest = std::max(highest, hero->Position().y);
        alwaysSafe = alwaysSafe && hero->Has(attr::Invulnerable);
    }
    EXPECT_TRUE(alwaysSafe);
    EXPECT_NEAR(highest, 5.0f, 0.6f);
    EXPECT_EQ(Lost(*target), 28);
    EXPECT_LT(GapBetween(*hero, *target), 1.0f) << "it came down on its target";
    RunFor(2.0f);
    EXPECT_FALSE(hero->Has(attr::Invulnerable));
    ExpectAtRest(*hero);
}

TEST_F(HeavyStrikesTest, APounceLandsWhereItsTargetBeganToEvadeAndDealsNothing) {
    SpawnHero()->State().InitHealthLimit(100);
    const Handle<IUnit> brawler = SpawnEnemy({0, 0, 6});
    IActiveSkill& pounce = Learn(*brawler, "pounce");
    ASSERT_TRUE(pounce.IsAvailable(pounce.Family()));
    pounce.Use();
    RunFor(0.15f);
    // Taken just before the evade, because the hero then moves away and the pounce has to land
    // here, not where the hero ends up.
    const Vec3 evadedFrom = hero->Position();
    Tap("Evade");
    RunFor(3.0f);
    EXPECT_EQ(pounce.Status(), SkillStatus::Success);
    EXPECT_EQ(HealthOf(*hero), 100);
    EXPECT_LT(Distance(brawler->Position(), evadedFrom), 1.0f) << "it landed where the evade began";
}

TEST_F(HeavyStrikesTest, TheNewEnemiesFightWithWhatTheirTaskManagersOffer) {
    const std::pair<const char*, float> enemies[] = {
        {"bomber_preset", 1.5f}, {"rocketeer_preset", 8.0f}, {"blinker_preset", 6.0f}};
    SpawnHero()->State().InitHealthLimit(1000);
    for (const auto& [preset, distance] : enemies) {
        // A blast may have thrown the hero back.
        const Handle<IUnit> enemy = SpawnEnemy(hero->Position() + Vec3(0, 0, distance), preset);
        const Handle<IActiveSkill> skill =
            enemy->CombatManager().SkillTaskManager().GetPreparedSkill();
        ASSERT_TRUE(skill) << preset;
        const int before = HealthOf(*hero);
        skill->Use();
        EXPECT_TRUE(RunUntil([&] { return !skill->IsUsed(); }, 4.0f)) << preset;
        EXPECT_EQ(skill->Status(), SkillStatus::Success) << preset;
        // The blinker is judged by where it ends up, the other two by the health they cost the
        // hero.
        if (std::string_view(preset) == "blinker_preset") {
            EXPECT_LT(GapBetween(*enemy, *hero), 2.0f) << "it came back beside the hero";
        } else {
            RunFor(1.0f);
            EXPECT_LT(HealthOf(*hero), before) << preset;
        }
        // Removed so that it cannot add to the damage measured for the next enemy.
        enemy->Body().Destroy();
        // The hero gets up again.
        RunFor(6.0f);
    }
}

struct ShadowStrikeTest : HeavyStrikesTest {
    ShadowStrikeTest() {
        SpawnHero("ruxmar_preset");
        enemies = {Enemy({0, 0, 3}), Enemy({1.5f, 0, 6}), Enemy({-1.5f, 0, 9})};
        // The skill is offered only with a full charge, so the fixture fills it for every test.
        hero->State().ReceiveAttackPower(1000.0f);
        skill = Learn(*hero, "ruxmar_shadow_strike");
    }

    int LostByAll() const {
        int lost = 0;
        for (const Handle<IUnit>& enemy : enemies) {
            lost += Lost(*enemy);
        }
        return lost;
    }

    UnitList enemies;
    Handle<IActiveSkill> skill;
};

TEST_F(ShadowStrikeTest, EachSpiritOfTheChainStrikesItsOwnTarget) {
    // Has to come before the charge is emptied, or the skill would be refused.
    ASSERT_TRUE(skill->IsAvailable(skill->Family()));
    // A full charge would make every blow harder.
    hero->State().InitAttackPower(0.0f);
    skill->Use();
    RunFor(4.0f);
    EXPECT_EQ(skill->Status(), SkillStatus::Success);
    std::vector<int> damages;
    for (const Handle<IUnit>& enemy : enemies) {
        damages.push_back(Lost(*enemy));
    }
    // Not sorted, unlike the chain strike: the enemies stand at z 3, 6 and 9, and the blows must
    // grow in that order.
    EXPECT_EQ(damages, (std::vector<int>{18, 22, 26})) << "in the order of the chain";
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
    EXPECT_LT(Distance(hero->Position(), Vec3(0, 0, 0)), 1.0f) << "only the shadow travels";
}

TEST_F(ShadowStrikeTest, WaitsForThreeEnemiesToRunThrough) {
    // The charge is still full, so having only two enemies left is what makes the skill
    // unavailable.
    enemies.back()->Body().Destroy();
    Step();
    EXPECT_FALSE(skill->IsAvailable(skill->Family()));
}

TEST_F(ShadowStrikeTest, ItUsesUpTheFullChargeItWaitsFor) {
    ASSERT_TRUE(skill->IsAvailable(skill->Family()));
    skill->Use();
    RunFor(4.0f);
    EXPECT_EQ(skill->Status(), SkillStatus::Success);
    // Only what its own blows brought back is left.
    EXPECT_LT(hero->State().AttackPower().Value(), 0.5f * hero->State().AttackPowerForUltimate());
    EXPECT_FALSE(skill->IsAvailable(skill->Family())) << "not again until charged again";
}

TEST_F(ShadowStrikeTest, CutShortInTheTrailsFlightItLetsTimeRunAgainButKeepsAPause) {
    ASSERT_TRUE(skill->IsAvailable(skill->Family()));
    skill->Use();
    // Past the prepare step, which lasts 0.6 real seconds, into the flight.
    const double start = Time::RealNow();
    while (Time::RealNow() - start < 0.7) {
        Step();
    }
    // Without slowed time at this point, the check that the interrupt restores it would prove
    // nothing.
    ASSERT_LT(Time::Scale(), 1.0f);
    skill->Interrupt();
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(LostByAll(), 0) << "no spirit was released";

    RunFor(skill->CooldownDuration() + 2.0f);
    // The first use spent the charge, so waiting out the cooldown is not enough.
    hero->State().ReceiveAttackPower(1000.0f);
    ASSERT_TRUE(skill->IsAvailable(skill->Family()));
    skill->Use();
    RunFor(0.3f);
    // Stands for a pause by the player during the skill. An interrupt that simply wrote 1 back
    // would set the game running again.
    Time::SetScale(0.0f);
    RunFor(1.0f);
    skill->Interrupt();
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.0f) << "the player's pause stays";
    Time::SetScale(1.0f);
}

} // namespace
} // namespace korvath
