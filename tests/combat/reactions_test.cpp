/*
 * Plays hit reactions on units in the arena and checks that a unit ends up with the attributes it
 * had before. A table pairs an attack in JSON with an attribute to look for, and the parameterised
 * tests run each row in two ways: to its natural end, and cut short after various numbers of
 * frames. Settle waits until a unit has stopped reacting and is out of the air, so it has to come
 * before the attributes are compared. The other tests stage single situations, such as a killing
 * knock-down, a fall that ends on another unit, or a factory that builds nothing.
 */
#include "combat/reactions/hit_reactions.h"
#include "combat/reactions/knockdown_reactions.h"
#include "combat/reactions/unit_reaction_manager.h"
#include "support/game/arena_test.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

struct ReactionCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold just
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    // Reactions are asked for in two ways: through attributes under "data", as in Push, or through
    // an explicit "reactions" list, as in Stun.
    const char* attack;
    /// Seen at some moment while it plays.
    UnitAttribute shows;
};

const ReactionCase Cases[] = {
    {"Push", R"({"data": {"Attributes": ["PullToSource"]}})", attr::TakingDamage},
    {"KnockDown", R"({"data": {"Attributes": ["KnockDown"]}})", attr::StandingUp},
    {"HitAndStandUp",
     R"({"reactions": [{"$type": "HitAndStandUpReactionData", "recoveryDuration": 0.3}]})",
     attr::StandingUp},
    {"LaunchAndFall", R"({"reactions": [
        {"$type": "LaunchUpReactionData", "hitInfo": "LaunchUp", "heightCurveData": {"curve": [[0, 0], [1, 1]], "valueScaler": 3}},
        {"$type": "GravityLandReactionData"}]})",
     attr::FlyingDown},
    {"LaunchAndLand", R"({"reactions": [
        {"$type": "LaunchUpReactionData", "hitInfo": "LaunchUp", "heightCurveData": {"curve": [[0, 0], [1, 1]], "valueScaler": 3}},
        {"$type": "TweenedLandReactionData", "fallAnimation": "LaunchLand"}]})",
     attr::FlyingDown},
    {"LaunchAndSlam", R"({"reactions": [
        {"$type": "LaunchUpReactionData", "hitInfo": "LaunchUp", "heightCurveData": {"curve": [[0, 0], [1, 1]], "valueScaler": 3}},
        {"$type": "TweenFallDownReactionData", "fallAnimation": "KnockDown_Down", "fallDuration": 0.2},
        {"$type": "GroundHitReactionData", "GroundHitDamage": {"data": {"damage": 1}}}]})",
     attr::LaunchingUp},
    {"Stun",
     R"({"reactions": [{"$type": "StunnReactionData", "recoveryDuration": 1, "stunnAnimation": "Stun"}]})",
     attr::Stunned},
    {"WebWrap",
     R"({"reactions": [{"$type": "WebDisableReactionData", "disableDuration": 2.5, "stunnInfo": "WebWrap",
        "idleInfo": "WebWrapIdle", "idleExitInfo": "WebWrapExit", "avatarMeshElement": "Web"}]})",
     attr::Stunned},
    {"Poison",
     R"({"reactions": [{"$type": "PoisonHitReactionData", "Duration": 1, "Color": "#40ff40",
        "temporaryAttributes": ["Waiting"]}]})",
     attr::Waiting},
};

/// Every attribute the unit holds, with its count.
std::string CountsOf(const IUnit& unit) {
    std::string counts;
    for (const UnitAttribute attribute : unit.Attributes().Attributes()) {
        // The count matters as well as the name: an attribute added twice and removed once would
        // still be present, but its "x" number would differ from the snapshot.
        counts += fmt::format("{} x{} ", attribute.Name(), unit.Attributes().Power(attribute));
    }
    return counts;
}

struct ReactionsTest : ArenaTest {
    bool IsReacting(const IUnit& unit) {
        return unit.CombatManager().ReactionManager().HasActive();
    }

    // Waits for the unit to finish, then checks that it is at rest. Both waits are expectations,
    // so a reaction that hangs fails the test here.
    void Settle(const IUnit& unit) {
        EXPECT_TRUE(RunUntil([&] { return !IsReacting(unit) && !unit.Has(attr::InAir); }));
        // A reaction may start shortly after another has ended. The extra 0.3 seconds let it
        // begin, and the second wait then lets it finish.
        RunFor(0.3f);
        EXPECT_TRUE(RunUntil([&] { return !IsReacting(unit); }));
        ExpectAtRest(unit);
    }
};

struct EachReactionTest : ReactionsTest, ::testing::WithParamInterface<ReactionCase> {};

TEST_P(EachReactionTest, PlaysThroughAndGivesEverythingBack) {
    SpawnHero();
    const Handle<IUnit> enemy = SpawnEnemy({0, 0, 3});
    const std::string before = CountsOf(*enemy);
    Strike(*hero, *enemy, Attack(GetParam().attack));
    // Checked before Settle, because the attribute belongs to the reaction and may be gone once
    // the unit is at rest. Without this check, an attack that started no reaction would pass.
    EXPECT_TRUE(RunUntil([&] { return enemy->Has(GetParam().shows); }, 5.0f));
    Settle(*enemy);
    EXPECT_EQ(CountsOf(*enemy), before);
    EXPECT_NEAR(enemy->Position().y, 0.0f, 0.15f);
}

TEST_P(EachReactionTest, GivesEverythingBackWhenCutShortAtAnyMoment) {
    // Zero frames cuts the reaction short before a single frame has run; the larger numbers reach
    // later stages of the longer reactions.
    for (const int frames : {0, 1, 4, 15, 35, 60, 100}) {
        SCOPED_TRACE(frames);
        SpawnHero();
        const Handle<IUnit> interrupted = SpawnEnemy({0, 0, 3});
        const Handle<IUnit> destroyed = SpawnEnemy({3, 0, 0});
        const Handle<IUnit> orphaned = SpawnEnemy({-3, 0, 0});
        // One snapshot serves both survivors, since all three enemies are spawned from the same
        // default preset.
        const std::string before = CountsOf(*orphaned);
        for (const Handle<IUnit>& enemy : {interrupted, destroyed, orphaned}) {
            Strike(*hero, *enemy, Attack(GetParam().attack));
        }
        Step(frames);
        // Three different ends for the same attack: the reactions are interrupted, the reacting
        // unit is destroyed, or the unit that struck is destroyed while its victim is still
        // reacting.
        interrupted->CombatManager().ReactionManager().InterruptAll();
        destroyed->Body().Destroy();
        hero->Body().Destroy();
        for (const Handle<IUnit>& survivor : {interrupted, orphaned}) {
            Settle(*survivor);
            EXPECT_EQ(CountsOf(*survivor), before);
            // Clears the arena for the next frame count, which spawns new enemies at the same
            // places.
            survivor->Body().Destroy();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, EachReactionTest, ::testing::ValuesIn(Cases),
                         [](const auto& each) { return each.param.name; });

TEST_F(ReactionsTest, AKillingKnockDownThrowsTheBodyAndItDiesLying) {
    SpawnHero();
    const Handle<IUnit> enemy = SpawnEnemy({0, 0, 2});
    Strike(*hero, *enemy, Attack(R"({"data": {"damage": 9999, "Attributes": ["KnockDown"]}})"));
    // The damage is far more than the enemy can take, yet death must not come at the strike
    // itself; the knock-down plays first.
    EXPECT_FALSE(enemy->Has(attr::Dead));
    ASSERT_TRUE(RunUntil([&] { return enemy->Has(attr::Dead); }));
    // The enemy started at z = 2, so at the moment of death it has been thrown more than 2 units.
    EXPECT_GT(enemy->Position().z, 4.0f);
    EXPECT_TRUE(enemy->Has(attr::Laying));
}

TEST_F(ReactionsTest, AKnockDownUnderALowCeilingStillEnds) {
    SpawnHero();
    const Handle<IUnit> enemy = SpawnEnemy({0, 0, 2});
    AddBlock({0, 2.5f, 0}, {200, 1, 200});
    Strike(*hero, *enemy, Attack(R"({"data": {"Attributes": ["KnockDown"]}})"));
    Settle(*enemy);
}

TEST_F(ReactionsTest, AFallHeldUpAboveTheGroundEndsAsALanding) {
    // The hero knocked down onto the shoulder of a heavy that stands near the corner of two walls:
    // he slides into the corner, where the walls keep him on the heavy, and no unit's capsule
    // counts as ground under his feet.
    SpawnEnemy({0, 0, 0}, "heavy_preset");
    AddBlock({-1.1f, 3, 0}, {1, 6, 6});
    AddBlock({0, 3, -1.1f}, {6, 6, 1});
    SpawnHero("vornik_preset", {-0.25f, 3.5f, -0.25f});
    hero->CombatManager().StartReactions({std::make_shared<FallDownReactionData>()});
    // As at the end of a knock-down, the fall goes on on the hero's own layer, which meets enemies.
    UnitUtils::RestoreLayer(*hero);
    // Clears whatever speed the start of the reaction gave, so that the hero drops from rest into
    // the corner.
    hero->Body().SetVelocity({});

    EXPECT_TRUE(RunUntil([&] { return !hero->Has(attr::FlyingDown); }, 2.0f))
        << "still falling at " << hero->Position().x << ", " << hero->Position().y << ", "
        << hero->Position().z;
    // FlyingDown would also end if the hero slipped off and reached the floor. The height shows
    // that he landed while still held up.
    EXPECT_GT(hero->Position().y, 1.0f) << "the corner did not hold the hero on the heavy";
    EXPECT_TRUE(RunUntil([&] { return !IsReacting(*hero); }, 5.0f));
}

TEST_F(ReactionsTest, ACheckedDeathWaitsForTheKillingSkillHoweverLongItRuns) {
    SpawnHero();
    const Handle<IUnit> enemy = SpawnEnemy({0, 0, 8});
    IActiveSkill& skill = Learn(*hero, "club_combo");
    skill.Use();
    Strike(
        *hero, *enemy,
        skill.ConstructDamage(Attack(
            R"({"data": {"damage": 9999}, "reactions": [{"$type": "CheckDeathReactionData"}]})")));
    RunFor(0.6f);
    // The skill must still be running here, or the check that the enemy is alive would say nothing
    // about waiting for it.
    ASSERT_TRUE(skill.IsUsed());
    EXPECT_FALSE(enemy->Has(attr::Dead));
    skill.Interrupt();
    // No frame runs between the interruption and this check, so the death has to follow from the
    // end of the skill directly.
    EXPECT_TRUE(enemy->Has(attr::Dead));
}

TEST_F(ReactionsTest, AReactionThatCannotBeBuiltIsNamedInTheError) {
    struct BuildsNothing final : IUnitReactionsFactory {
        std::vector<std::type_index> ReactionTypes() const override {
            return {typeid(HitReaction)};
        }
        // The factory announces HitReaction but returns null for it, and the manager's constructor
        // has to turn that into an exception.
        std::unique_ptr<IUnitReaction> Build(std::type_index, IUnit&) override { return nullptr; }
    } factory;
    const Handle<IUnit> enemy = SpawnEnemy({0, 0, 3});
    try {
        UnitReactionManager manager(factory, *enemy);
        FAIL() << "built a manager without its reactions";
    } catch (const std::logic_error& error) {
        // The whole message is compared, so the type must appear without its namespace.
        EXPECT_STREQ(error.what(), "Can't build reaction HitReaction");
    }
}

} // namespace
} // namespace korvath
