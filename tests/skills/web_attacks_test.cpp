/*
 * Plays a hero's web skills against enemies in a running game and checks the damage, positions,
 * attributes and skill statuses that follow. The fixture's Begin spawns the hero, teaches him the
 * bought skills and adds the enemy, so it comes before anything that uses `hero` or `enemy`. Tests
 * then press buttons or call a skill's Use directly, let frames pass with Step, RunFor or
 * RunUntil, and read the outcome. The last two tests instead inspect which sub-skills the
 * launchers can hand over and the angle arithmetic of a throw.
 */
#include "combat/weapons/weapon_controller.h"
#include "engine/content/content_library.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/effects/line_renderer.h"
#include "presentation/web_strands/math_web.h"
#include "presentation/web_strands/web_cone_effect.h"
#include "skills/skill_catalogue.h"
#include "skills/web/throw/web_throw_skill.h"
#include "skills/web/web_skill_launcher.h"
#include "support/game/frame_strip.h"
#include "support/game/traversal_test.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/weapons_manager.h"
#include "units/unit_utils.h"

#include <set>

namespace korvath {
namespace {

constexpr UnitAttribute Tangled{"Tangled"};
// AddEnemy gives this limit to the enemies it spawns, and Damage subtracts the health left from
// it: 970 left reads as 30.
constexpr int FullHealth = 1000;

/// Vornik, with an enemy seven metres ahead.
struct WebAttacksTest : TraversalTest {
    void Begin(std::initializer_list<const char*> bought,
               const char* enemyPreset = "brawler_preset") {
        SpawnHero();
        const auto& decoder =
            ContentLibrary::Current().Load<SkillsDecoderConfiguration>("vornik_bought_skills");
        // One bought id can decode into several models. Active ones go through Learn, passive ones
        // straight into the hero's passive skills; an empty list teaches nothing and still leaves
        // an enemy to fight.
        for (const char* id : bought) {
            for (const auto& model : decoder.GetActiveSkills(SkillId(id), 1)) {
                Learn(*hero, model.Id());
            }
            for (const auto& model : decoder.GetPassiveSkills(SkillId(id), 1)) {
                hero->CombatManager().PassiveSkills().Add(model.Get());
            }
        }
        enemy = AddEnemy({0, 0, 7}, enemyPreset);
    }

    Handle<IUnit> AddEnemy(Vec3 position, const char* preset = "brawler_preset") {
        const Handle<IUnit> added = SpawnEnemy(position, preset);
        added->State().InitHealthLimit(FullHealth);
        return added;
    }

    // Waits for the hero's skill to end as well as for the attribute, so that the next press does
    // not arrive while the shot is still running. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    void Tangle() {
        Tap("Web");
        ASSERT_TRUE(RunUntil([&] { return enemy->Has(Tangled) && !IsBusy(); }, 1.0f));
    }

    void HoldFor(const std::string& family, float seconds) {
        Hold(family);
        RunFor(seconds);
        Release(family);
    }

    // Waits for the hero's skills alone. An enemy may still be flying or falling afterwards, which
    // is why some tests run on for a while before they measure him.
    void Finish() {
        ASSERT_TRUE(RunUntil([&] { return !IsBusy(); }, 4.0f));
    }

    /// Both two and a half metres up, face to face.
    void RiseTogether() {
        // An enemy still at z 7 is 1.2 metres ahead of this spot. The launch curve lasts 0.3
        // seconds and only nine frames (0.15 seconds) are run, so callers act while the launch is
        // under way.
        Place({0, 2.5f, 5.8f});
        Strike(*hero, *enemy, Attack(R"({"reactions": [{"$type": "LaunchUpReactionData",
            "hitInfo": "LaunchUp", "heightCurveData": {"curve": [[0, 0], [0.3, 1]], "valueScaler": 2.5}}]})"));
        RunFor(0.15f);
    }

    /// Follows the strand that the hero holds until it is let go and gone.
    void ExpectTheReleasedStrandOnTheEnemysChest() {
        const Subscription seen = Engine::Current().Watch();
        const SceneObject& chest = *enemy->Animator().GetBone(HumanoidBone::Chest);
        const auto& webs = dynamic_cast<MathWebSpawner&>(Resolve<IWebSpawner>()).Webs();
        ASSERT_TRUE(RunUntil([&] { return !webs.empty(); }, 2.0f));
        const Handle<MathWeb> web = webs.back();
        std::optional<Vec3> chestAtRelease;
        float chestTravel = 0.0f;
        // The end stops a cone's height and a point's spacing short of the chest, and keeps that.
        std::optional<float> gapAtRelease;
        float widening = 0.0f;
        // Step can destroy the web, so the handle is tested again before its state or line is
        // read. A strand that outlasts the 300 frames, five seconds, fails the check after the
        // loop.
        for (int frame = 0; web && frame < 300; ++frame) {
            Step();
            if (!web || web->State() != WebState::Destroy || web->Line->points.empty()) {
                continue;
            }
            // value_or keeps what the first released frame stored, so later frames are measured
            // against the moment of release.
            chestAtRelease = chestAtRelease.value_or(chest.Position());
            chestTravel = std::max(chestTravel, Distance(*chestAtRelease, chest.Position()));
            const float gap = Distance(web->Line->points.back(), chest.Position());
            gapAtRelease = gapAtRelease.value_or(gap);
            // Only growth counts. A gap of 0.20 at release that becomes 0.25 gives 0.05, within
            // the limit of 0.08; a shrinking gap adds nothing.
            widening = std::max(widening, gap - *gapAtRelease);
        }
        EXPECT_FALSE(web);
        ASSERT_TRUE(chestAtRelease);
        // The chest has to have moved, or a strand left hanging in place would pass the next check
        // beside an enemy who stood still.
        EXPECT_GT(chestTravel, 0.3f);
        EXPECT_LT(widening, 0.08f);
    }

    bool IsBusy() const { return hero->CombatManager().ActiveSkills().HasActive(); }
    float Gap() const { return Distance(hero->Position(), enemy->Position()); }
    static int Damage(Handle<IUnit> unit) { return FullHealth - HealthOf(*unit); }
    // Get takes the model's address, so this relies on Load returning the very object that the
    // skill was learnt from.
    static IActiveSkill& SkillOf(IUnit& unit, const char* id) {
        return unit.CombatManager().ActiveSkills().Get(
            &ContentLibrary::Current().Load<ActiveSkillModel>(id));
    }

    /// From now on, a frame of the fight every `everyFrames` frames, seen from the side.
    void Film(const char* name, float everyFrames, Vec3 centre = {0, 1.5f, 3.5f}) {
        // One window at a time.
        _filming = {};
        // Emptied first because make_unique would otherwise build the new strip while the old one
        // still existed. The callback that uses the strip is already dropped by then.
        _strip.reset();
        _strip = std::make_unique<FrameStrip>(name, centre, 15.0f);
        // The count lives in the callback, so each call to Film starts again at 0: with 3, frames
        // 0, 3 and 6 are taken. `everyFrames` is cut to an integer and divides the count, so it
        // must be at least 1.
        _filming = engine->OnPhase(FramePhase::Flush, [this, everyFrames, frame = 0]() mutable {
            if (frame++ % static_cast<int>(everyFrames) == 0) {
                _strip->Take();
            }
        });
    }

    Handle<IUnit> enemy;

private:
    std::unique_ptr<FrameStrip> _strip;
    // Declared after `_strip` so that it is destroyed first, and no callback can reach a strip
    // that is gone.
    Subscription _filming;
};

TEST_F(WebAttacksTest, ATapTanglesAnEnemyFromADistanceForAWhile) {
    Begin({"WebShot"});
    Film("web_shot", 3);
    Tangle();
    EXPECT_FALSE(enemy->CanMove());
    EXPECT_GT(Gap(), 6.0f);
    RunFor(4.0f);
    ExpectAtRest(*enemy);
}

TEST_F(WebAttacksTest, EitherButtonStrikesATangledEnemy) {
    Begin({"WebShot", "WebStrike", "YankEnemy", "ThrowEnemy"});
    for (const char* button : {"Attack", "Web"}) {
        SCOPED_TRACE(button);
        Tangle();
        Film(button == std::string_view("Web") ? "web_strike" : "web_strike_on_attack", 6);
        // Damage is a total since the spawn, so each round compares with its own start.
        const int before = Damage(enemy);
        Tap(button);
        ASSERT_TRUE(RunUntil([&] { return Damage(enemy) > before; }, 1.5f));
        EXPECT_LT(Gap(), 1.5f);
        EXPECT_TRUE(RunUntil([&] { return enemy->Has(attr::Laying); }, 2.0f));
        RunFor(3.0f);
    }
}

TEST_F(WebAttacksTest, ALauncherWhoseStrandIsNeverCastGivesUp) {
    Begin({"WebShot", "WebStrike"});
    Tangle();
    IActiveSkill& launcher = SkillOf(*hero, "web_launcher");
    Tap("Web");
    Step();
    ASSERT_TRUE(launcher.IsUsed());
    // Cut off before its "spawnWeb".
    hero->Animator().InterruptToIdle();
    ASSERT_TRUE(RunUntil([&] { return !launcher.IsUsed(); }, 2.0f));
    EXPECT_EQ(launcher.Status(), SkillStatus::Failed);
    // An exact total, so a strike that landed after all would show.
    EXPECT_EQ(Damage(enemy), 3);
    Finish();
    ExpectAtRest(*hero);
}

TEST_F(WebAttacksTest, AHoldHaulsAFreeEnemyWithinReach) {
    Begin({"WebShot", "WebStrike", "YankEnemy"});
    Film("web_yank", 5);
    HoldFor("Web", 0.4f);
    Finish();
    RunFor(0.2f);
    EXPECT_NEAR(Gap(), 1.4f, 0.2f);
    // The gap alone cannot tell who moved. The hero is still at his start, so it was the enemy who
    // covered the distance from 7 metres to about 1.4.
    EXPECT_NEAR(hero->Position().z, 0.0f, 0.2f);
    EXPECT_TRUE(enemy->Has(attr::Stunned));
    EXPECT_FALSE(enemy->Has(Tangled));
}

TEST_F(WebAttacksTest, AHoldWhirlsATangledEnemyAndThrowsHimOntoAnother) {
    Begin({"WebShot", "WebStrike", "YankEnemy", "ThrowEnemy"});
    Tangle();
    // Added after Tangle, so that the tap had only one enemy to catch. He stands about 4.5 metres
    // from the origin, on the far side of the hero from the tangled one.
    const Handle<IUnit> aimedAt = AddEnemy({3.2f, 0, -3.2f});
    Film("web_throw_enemy", 12, {0, 1.5f, 1});
    HoldFor("Web", 0.5f);
    Finish();
    EXPECT_TRUE(enemy->Has(attr::Laying));
    // Measured from where the second enemy was put, not from where he is now, since the hit may
    // have moved him.
    EXPECT_LT(Distance(enemy->Position(), Vec3(3.2f, 0, -3.2f)), 0.6f);
    EXPECT_GT(Damage(aimedAt), 0);
    // An enemy left with a parent would go on moving with it after the throw.
    EXPECT_FALSE(enemy->Transform().Parent());
}

TEST_F(WebAttacksTest, TheWhirlKnocksDownWhoeverStandsInItsWay) {
    Begin({"WebShot", "ThrowEnemy"});
    Tangle();
    const Handle<IUnit> swept = AddEnemy({-1.4f, 0, 0});
    HoldFor("Web", 0.5f);
    ASSERT_TRUE(RunUntil([&] { return swept->Has(attr::FlyingUp); }, 1.0f));
    EXPECT_EQ(Damage(swept), 4);
}

TEST_F(WebAttacksTest, NobodyIsThrownThroughAWall) {
    Begin({"WebShot", "ThrowEnemy"});
    enemy->Transform().SetPosition({0, 0, 3});
    // With its centre at z 10 and a depth of 10, the block's near face is at z 5, two metres
    // beyond the enemy. The limit of 4.7 keeps him on the hero's side of it.
    AddBlock({0, 5, 10}, {20, 10, 10});
    Tangle();
    HoldFor("Web", 0.5f);
    Finish();
    EXPECT_TRUE(enemy->Has(attr::Laying));
    EXPECT_LT(enemy->Position().z, 4.7f);
}

TEST_F(WebAttacksTest, AHoldThrowsAnArmedEnemysWeaponBackAtHim) {
    Begin({"WebShot", "YankEnemy", "ThrowEnemy"}, "club_preset");
    // Taken before the throw, because afterwards the enemy has no weapon equipped to ask for.
    const Handle<WeaponController> club = enemy->Weapons().CurrentWeapon();
    Film("web_throw_weapon", 10);
    HoldFor("Web", 0.4f);
    Finish();
    EXPECT_FALSE(enemy->Weapons().IsEquipped());
    EXPECT_GT(Damage(enemy), 0);
    EXPECT_GT(Gap(), 5.0f);
    // The club must end as a free body again: a kinematic one ignores gravity and forces, and a
    // parented one follows its parent.
    EXPECT_FALSE(club->Rigidbody()->isKinematic);
    EXPECT_FALSE(club->Object().Parent());
}

TEST_F(WebAttacksTest, AnAirborneEnemyIsSlammedDownOnceEvenIfTheYankIsCutShort) {
    Begin({"YankDown"});
    // The first value leaves the yank time to run its course; the others interrupt it after 6 and
    // 39 frames. All three must deal the same damage.
    for (const float cutAfter : {2.0f, 0.1f, 0.65f}) {
        SCOPED_TRACE(cutAfter);
        const int before = Damage(enemy);
        RiseTogether();
        if (cutAfter > 1.0f) {
            Film("web_yank_down", 8, {0, 2.0f, 3.5f});
        }
        Tap("Web");
        ASSERT_TRUE(SkillOf(*hero, "web_yank_down").IsUsed());
        RunFor(cutAfter);
        hero->CombatManager().ActiveSkills().InterruptAll();
        RunFor(4.0f);
        // Equality catches both failures: a slam that was lost gives 0, and one dealt twice gives
        // 60.
        EXPECT_EQ(Damage(enemy) - before, 30);
        EXPECT_NEAR(enemy->Position().y, 0.0f, 0.1f);
        ExpectAtRest(*enemy);
    }
}

TEST_F(WebAttacksTest, AHeroYankingOnTheWayUpFallsFromWhereHeHungOnceItIsOver) {
    Begin({"YankDown"});
    RiseTogether();
    // As a jump leaves him, still rising fast.
    hero->Body().SetVelocity({0, 15, 0});
    Tap("Web");
    IActiveSkill& yank = SkillOf(*hero, "web_yank_down");
    ASSERT_TRUE(yank.IsUsed());
    const float hung = hero->Position().y;
    float highest = hung;
    // Goes on past the end of the yank until he lands, for four seconds at most, so a rise that
    // resumed once the skill let go would count too.
    for (int frame = 0; frame < 240 && !hero->State().IsOnGround(); ++frame) {
        Step();
        highest = std::max(highest, hero->Position().y);
    }
    EXPECT_EQ(yank.Status(), SkillStatus::Success);
    // At 15 metres a second he would climb about 0.25 metres a frame, so a speed that was kept
    // would break this limit by the second frame.
    EXPECT_LT(highest, hung + 0.3f);
    EXPECT_TRUE(hero->State().IsOnGround());
}

// A yank lets go of its strand while the enemy still flies in, or falls: the strand's far end goes
// with his chest as it fades, and never hangs where he was.
TEST_F(WebAttacksTest, AYankedStrandFadesOnTheChestOfTheEnemyItHauledIn) {
    Begin({"WebShot", "YankEnemy"});
    HoldFor("Web", 0.4f);
    ExpectTheReleasedStrandOnTheEnemysChest();
}

TEST_F(WebAttacksTest, AStrandYankingAnEnemyDownFadesOnHisChestAsHeFalls) {
    Begin({"YankDown"});
    RiseTogether();
    Tap("Web");
    ExpectTheReleasedStrandOnTheEnemysChest();
}

TEST_F(WebAttacksTest, ASwingKickSendsItsTargetFlyingAndKeepsOtherProtection) {
    Begin({"SwingKick"});
    // Given before the kick and checked after it, so a kick that cleared the attribute outright
    // when it ended would fail.
    UnitUtils::MadeInvulnerable(*hero);
    Place({0, 3, 5});
    Step(2);
    Film("web_swing_kick", 5, {0, 2.5f, 7});
    HoldFor("Attack", 0.4f);
    Finish();
    EXPECT_GT(Damage(enemy), 0);
    RunFor(1.0f);
    // He started at z 7, so he has flown more than two metres, away from the hero's side.
    EXPECT_GT(enemy->Position().z, 9.0f);
    EXPECT_TRUE(hero->State().IsOnGround());
    EXPECT_TRUE(hero->Has(attr::Invulnerable));
}

TEST_F(WebAttacksTest, AnAttackInTheAirDivesAtAnEnemy) {
    Begin({"WebStrike"});
    Place({0, 9, -4});
    Step(2);
    Film("web_air_strike", 4, {0, 4.0f, 2});
    Tap("Attack");
    ASSERT_TRUE(RunUntil([&] { return Damage(enemy) > 0; }, 1.0f));
    EXPECT_LT(Gap(), 1.2f);
    Finish();
    // The hero's up vector must point up again after the dive; 0.99 allows a tilt of about 8
    // degrees.
    EXPECT_NEAR(hero->Transform().Up().y, 1.0f, 0.01f);
}

TEST_F(WebAttacksTest, FollowThroughAndSecondWindGiveMoreFocus) {
    // Attack power is set to zero before each blow, so the value returned is what that one blow
    // earned and two results can be compared.
    const auto focusFrom = [&](const char* attack) {
        hero->State().InitAttackPower(0.0f);
        Strike(*hero, *enemy, Attack(attack));
        return hero->State().AttackPower().Value();
    };
    const char* blow = R"({"data": {"damage": 10}})";
    Begin({"VornikExtraFocusOnFullCombo", "VornikExtraFocusOnLowHP"});
    const float plain = focusFrom(blow);
    EXPECT_GT(focusFrom(R"({"data": {"damage": 10, "Attributes": ["ComboFinished"]}})"), plain);
    DamageObject wound;
    // Sized from his current health: with 100 left the blow is 80, meant to leave him low enough
    // for the second passive.
    wound.data.damage = 0.8f * static_cast<float>(HealthOf(*hero));
    Strike(*enemy, *hero, wound);
    RunFor(0.1f);
    EXPECT_GT(focusFrom(blow), plain);
}

TEST_F(WebAttacksTest, AStrikeEndsOnceAndLeavesAFollowUpItsCount) {
    Begin({"WebShot", "WebStrike"});
    IActiveSkill& strike = SkillOf(*hero, "web_strike");
    std::vector<SkillStatus> heard;
    const Subscription listening =
        strike.OnSetStatus().Subscribe([&](SkillStatus status) { heard.push_back(status); });
    for (const float cutAfter : {0.0f, 0.1f}) {
        SCOPED_TRACE(cutAfter);
        heard.clear();
        Tangle();
        // The count of a follow-up that has already begun.
        hero->Attributes().Apply(attr::UsingSkill);
        // The enemy is already tangled and may carry stuns from that, so the strike is only
        // required to add none that last.
        const int stuns = enemy->Attributes().Power(attr::Stunned);
        dynamic_cast<IWebSkill&>(strike).Use(enemy, {});
        if (cutAfter > 0.0f) {
            RunFor(cutAfter);
            strike.Interrupt();
        }
        ASSERT_TRUE(RunUntil([&] { return !strike.IsUsed(); }, 3.0f));
        const SkillStatus end = cutAfter > 0.0f ? SkillStatus::Failed : SkillStatus::Success;
        // ElementsAre wants exactly these two in this order, so an ending reported twice fails. A
        // cut of 0 means the strike runs to its end.
        EXPECT_THAT(heard, ::testing::ElementsAre(SkillStatus::Running, end));
        // The count applied above must be all that remains: 2 would mean the strike left its own
        // behind, 0 that it took the follow-up's as well.
        EXPECT_EQ(hero->Attributes().Power(attr::UsingSkill), 1);
        hero->Attributes().Remove(attr::UsingSkill);
        EXPECT_LE(enemy->Attributes().Power(attr::Stunned), stuns);
        RunFor(5.0f);
    }
}

TEST_F(WebAttacksTest, AYankThatCoolsDownOnCompletionDoesSoAndLetsTheHeroRunAgain) {
    AddAsset("web_yank_patient", R"({"$like": "web_yank", "cooldown": 5,
        "startCooldownOnComplete": true, "allowRun": true})");
    Begin({});
    IActiveSkill& yank = Learn(*hero, "web_yank_patient");
    dynamic_cast<IWebSkill&>(yank).Use(enemy, {});
    // The cooldown has to stay at zero while the yank runs and start from 5 when it ends. The
    // later limit of 4.5 leaves room for the frames in between.
    EXPECT_EQ(yank.Cooldown(), 0.0f);
    EXPECT_TRUE(hero->Has(attr::ForceMoving));
    ASSERT_TRUE(RunUntil([&] { return !yank.IsUsed(); }, 3.0f));
    EXPECT_EQ(yank.Status(), SkillStatus::Success);
    EXPECT_GT(yank.Cooldown(), 4.5f);
    EXPECT_FALSE(hero->Has(attr::ForceMoving));
}

TEST_F(WebAttacksTest, AThrowCutShortInItsPullLeavesTheEnemyStandingEvenAfterAnEarlierThrow) {
    Begin({"WebShot", "ThrowEnemy"});
    IActiveSkill& throwing = SkillOf(*hero, "web_throw_enemy");
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        Place({});
        enemy->Transform().SetPosition({0, 0, 3});
        RunFor(0.2f);
        dynamic_cast<IWebSkill&>(throwing).Use(enemy, {});
        // The first use runs to its end and the enemy gets up, so that whatever a full throw
        // leaves in the skill is there for the second use, which is interrupted after two frames.
        if (use == 0) {
            ASSERT_TRUE(RunUntil([&] { return !throwing.IsUsed(); }, 5.0f));
            ASSERT_TRUE(RunUntil([&] { return !enemy->Has(attr::Laying); }, 8.0f));
            RunFor(2.0f);
            continue;
        }
        Step(2);
        throwing.Interrupt();
        RunFor(0.5f);
        EXPECT_FALSE(enemy->Attributes().HasAny({attr::Laying, attr::FlyingUp, attr::FlyingDown}));
        EXPECT_TRUE(enemy->Body().Gravity());
    }
}

// A sub-skill that the hero does not own is passed over, so a launcher that owns none of its own is
// a button that does nothing.
TEST_F(WebAttacksTest, EveryWebSkillForSaleBringsALauncherSomethingToHandOver) {
    const auto& decoder =
        ContentLibrary::Current().Load<SkillsDecoderConfiguration>("vornik_bought_skills");
    const auto subSkillsOf = [](const WebSkillLauncherModel& launcher) {
        std::vector<const ActiveSkillModel*> found;
        if (launcher.WebAirYankSkillModel) {
            found.push_back(launcher.WebAirYankSkillModel.Get());
        }
        const auto add = [&](const auto& models) {
            for (const auto& model : models) {
                found.push_back(model.Get());
            }
        };
        add(launcher.WebThrowSkillModels);
        add(launcher.WebYankSkillModels);
        add(launcher.WebStrikeSkillModels);
        add(launcher.WebStrikeSkillModelsVariant2);
        return found;
    };
    std::set<const ActiveSkillModel*> everything;
    std::vector<const WebSkillLauncherModel*> launchers;
    for (const char* id : {"WebStrike", "YankEnemy", "ThrowEnemy", "YankDown"}) {
        SCOPED_TRACE(id);
        std::set<const ActiveSkillModel*> bought;
        for (const auto& model : decoder.GetActiveSkills(SkillId(id), 1)) {
            bought.insert(model.Get());
            everything.insert(model.Get());
            if (const auto* launcher = dynamic_cast<const WebSkillLauncherModel*>(model.Get())) {
                launchers.push_back(launcher);
            }
        }
        // A purchase passes only if one of its launchers refers to a model from the same purchase.
        // Models are matched by address.
        const bool handsOver = std::ranges::any_of(bought, [&](const ActiveSkillModel* model) {
            const auto* launcher = dynamic_cast<const WebSkillLauncherModel*>(model);
            return launcher != nullptr &&
                   std::ranges::any_of(subSkillsOf(*launcher),
                                       [&](auto* sub) { return bought.contains(sub); });
        });
        EXPECT_TRUE(handsOver);
    }
    // Runs after the loop because a launcher may refer to a sub-skill that comes with another
    // purchase, so `everything` has to be complete first.
    for (const WebSkillLauncherModel* launcher : launchers) {
        for (const ActiveSkillModel* sub : subSkillsOf(*launcher)) {
            EXPECT_TRUE(everything.contains(sub)) << sub->SkillName();
        }
    }
}

TEST(WebThrowGeometryTest, TheObjectIsReleasedOppositeItsLanding) {
    const auto turn = [](Vec3 object, Vec3 landing) {
        return AbstractWebThrowSkill::GetCorrectAngle(object, {}, landing);
    };
    // Seen from above, the object is at +z and must let go at -x, opposite the landing. Turning
    // from +z through +x and -z to -x makes 270 degrees; the object's height plays no part.
    EXPECT_NEAR(turn({0, 1, 2}, {5, 0, 0}), 270.0f, 0.01f);
    EXPECT_NEAR(turn({-2, 0, 0}, {0, 0, -5}), 90.0f, 0.01f);
    EXPECT_NEAR(turn({1, 0, -1}, {1, 0, 1}), 90.0f, 0.01f);
    // The object is already opposite its landing, and the answer is a full turn, not zero.
    EXPECT_NEAR(turn({2, 0, 0}, {-5, 0, 0}), 360.0f, 0.01f);
}

} // namespace
} // namespace korvath
