/*
 * Runs whole fights in a built level and checks how enemies share attack tokens, move, notice the
 * hero and obey their behaviour trees. A test describes its waves as JSON, starts or builds the
 * level, then steps time until a condition holds or a limit runs out. The brain owns the pool of
 * tokens, so many tests compare the tokens available with the limit to see whether one was lost.
 * Tests of single tasks swap an enemy's tree for a small one while the fight runs.
 */
#include "engine/behaviour_tree/behaviour_tree.h"
#include "engine/content/scene_manager.h"
#include "engine/injection/signal_bus.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "levels/contracts/game_loop_signals.h"
#include "support/game/level_test.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/health/health_system.h"
#include "units/unit_utils.h"

#include <map>

namespace korvath {
namespace {

struct EnemyFightTest : LevelTest {
    static bool IsAttacking(Handle<EnemyController> enemy) {
        return enemy->Unit().CombatManager().ActiveSkills().HasActive();
    }
    // True for an empty list as well, so a test that relies on it needs to know that enemies are
    // present.
    static bool AllAre(EnemyTactic tactic) {
        return std::ranges::all_of(Enemies(),
                                   [&](auto enemy) { return enemy->Tactic() == tactic; });
    }
    static float DistanceToHero(Handle<EnemyController> enemy) {
        return Distance(enemy->Unit().Position(), Hero().Position());
    }
    // Compares with the health at the moment of the call, so damage taken earlier does not count.
    bool HeroIsHitWithin(float seconds) {
        const float before = Hero().Health().CurrentHp();
        return RunUntil([&] { return Hero().Health().CurrentHp() < before; }, seconds);
    }
    /// Gives the enemy a tree of just this task.
    static BehaviourTree& GiveTask(EnemyController& enemy, const std::string& task) {
        // The text goes in under the same name at each call and replaces the one before, so a test
        // can give several tasks in turn.
        ContentLibrary::Current().AddText(
            "test_tree", R"({"$type": "BehaviourTreeAsset", "root": )" + task + "}");
        BehaviourTree& tree = *enemy.Object().Get<BehaviourTree>();
        tree.SetTree(AssetRef<BehaviourTreeAsset>("test_tree"));
        return tree;
    }
};

TEST_F(EnemyFightTest, SixEnemiesSurroundTheHeroAndTakeTurns) {
    UseWaves(
        R"([{"Units": [{}, {}, {}, {}, {"preset": "club_preset"}, {"preset": "club_preset"}]}])");
    StartFight();
    RunFor(1.0f);
    ASSERT_EQ(Enemies().size(), 6u);

    std::map<std::string, int> framesAttacking;
    int framesWaiting = 0;
    int framesCrowding = 0;
    float damage = 0.0f;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        Step();
        // The hero is healed to full each frame, so what is missing now was lost in this frame.
        // The sum therefore counts each loss once, and the hero lasts through all 1800 frames.
        damage += Hero().Health().MaxHp() - Hero().Health().CurrentHp();
        Hero().Health().Receive(Hero().Health().MaxHp());
        // Checked in each frame, because a limit broken for a single frame would not show in the
        // totals.
        ASSERT_LE(std::ranges::count_if(Enemies(), IsAttacking), Brain().TokensLimit());
        for (const auto& enemy : Enemies()) {
            // Adding false still creates the entry with 0, so an enemy who does not attack is
            // listed too. That is why the map must hold six names at the end.
            framesAttacking[enemy->Object().Name()] += IsAttacking(enemy);
            if (enemy->Tactic() == EnemyTactic::ReadyToAttack) {
                ++framesWaiting;
                framesCrowding += DistanceToHero(enemy) < 2.0f;
            }
        }
    }
    // Tokens go to the nearest first, so one who keeps to the back may wait all along; the others
    // take turns.
    ASSERT_EQ(framesAttacking.size(), 6u);
    EXPECT_GE(
        std::ranges::count_if(framesAttacking, [](const auto& each) { return each.second > 0; }),
        5);
    // Less than a tenth of the waiting frames may be spent within 2 m of the hero. The strict
    // comparison also fails if nobody waited at all, since 0 is not less than 0.
    EXPECT_LT(framesCrowding, framesWaiting / 10);
    EXPECT_GT(damage, 50.0f);
}

TEST_F(EnemyFightTest, ARangedEnemyHangsBackAndStrikesFromThere) {
    // The preset is the brawler's with its behaviour and skills replaced; the rest is taken over
    // through $like.
    UseWaves(
        R"([{"Units": [{"preset": {"$like": "brawler_preset", "behaviour": "enemy_ranged_behaviour",
        "skills": {"activeSkills": ["long_combo"]}}}]}])");
    // The combo suits distances from 0 to 12 m, so it can be used from beyond the 4 m that the
    // test demands.
    ContentLibrary::Current().AddText("long_combo", R"({"$like": "brawler_combo",
        "searchConfig": "search_aim", "combo": {"optimalUsageDistance": [0, 12]}})");
    StartFight();
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_TRUE(RunUntil([] { return std::ranges::any_of(Enemies(), IsAttacking); }));
        EXPECT_GT(DistanceToHero(Enemies().front()), 4.0f);
        // Waiting until the enemy is back to Wait keeps one long attack from being counted as
        // several turns.
        ASSERT_TRUE(RunUntil([] { return AllAre(EnemyTactic::Wait); }));
    }
}

TEST_F(EnemyFightTest, TheHigherGroupGetsTheOnlyToken) {
    UseWaves(R"([{"Units": [{}, {"preset": "gavel_preset"}]}])");
    StartFight();
    // The gentler configuration is loaded into the brain of the running fight; the wait below ends
    // when no token is left to give.
    Brain().SetConfiguration(ContentLibrary::Current().Load<BrainConfig>("brain_gentle"));
    ASSERT_TRUE(RunUntil([] { return Brain().TotalAvailableTokens() == 0; }));
    for (const auto& enemy : Enemies()) {
        // The equality checks both sides at once: the enemy of the group Boss holds the token, and
        // the other one does not.
        EXPECT_EQ(enemy->Bot().HasToken().Value(), enemy->GroupId() == BotGroupId("Boss"));
    }
}

TEST_F(EnemyFightTest, AnEnemyWalksRoundAWallToReachTheHero) {
    UseWaves(R"([{"Units": [{}]}])");
    // The ring's first slot is 5 m along +z.
    const auto wall = SceneObject::Create("Wall", World::Current().Find("City"));
    wall->SetLayer(UnitUtils::StageLayer());
    // The centre is 1.5 m up and the box 3 m high, so its foot is level with the site. It spans 4
    // m to either side and lies from 1.75 to 2.25 m along +z, between the first slot and the hero.
    wall->SetPosition(Site() + Vec3(0.0f, 1.5f, 2.0f));
    wall->Add<BoxCollider>()->SetSize({8.0f, 3.0f, 0.5f});
    StartFight();
    PlaceHero(Site() + axis::Back);
    // A straight walk would end at the wall, so a hit within the time shows that a way round it
    // was found.
    EXPECT_TRUE(HeroIsHitWithin(15.0f));
}

TEST_F(EnemyFightTest, PlacedEnemiesRelaxUntilTheHeroComesNearOrAnAllyIsHit) {
    UseWaves(R"([{"InstantSpawnOnPoints": true, "Units": [{}, {}, {}]}])");
    int alerts = 0;
    const Subscription alert =
        Container::Root().Signals().Subscribe<ShowEnemyAlertSignal>([&] { ++alerts; });
    // The level is built anew for each cause, so alerts raised by the hero's approach cannot stand
    // in for those raised by a hit.
    for (const bool byHit : {false, true}) {
        Build();
        Play();
        RunFor(3.0f);
        ASSERT_EQ(Enemies().size(), 3u);
        EXPECT_TRUE(AllAre(EnemyTactic::SearchingForTarget));
        // Counting starts after the enemies have settled, so that only alerts from the approach or
        // the hit are counted.
        alerts = 0;
        if (byHit) {
            Hit(Enemies().front()->Unit(), 1.0f);
        } else {
            // The hero goes 4 m from the first enemy alone; the other two are expected to raise
            // the alert as well.
            PlaceHero(Enemies().front()->Unit().Position() + axis::Forward * 4.0f);
        }
        RunFor(2.0f);
        // Exactly one alert for each of the three enemies: fewer means one was not told, more
        // means one was told twice.
        EXPECT_EQ(alerts, 3);
    }
}

TEST_F(EnemyFightTest, EnemiesGoBackToTheirPlacesWhenTheHeroLeaves) {
    UseWaves(R"([{"Units": [{}, {}]}])");
    StartFight();
    ASSERT_TRUE(HeroIsHitWithin(6.0f));
    PlaceHero({});
    // The hero was moved to the world's origin. This makes sure that the site is far enough from
    // there for the move to count as leaving.
    ASSERT_GT(Length(Site()), 50.0f);
    EXPECT_TRUE(RunUntil([] { return AllAre(EnemyTactic::SearchingForTarget); }, 25.0f));
    // An enemy who walked home still holding a token would leave the pool short for the next
    // fight.
    EXPECT_EQ(Brain().TotalAvailableTokens(), Brain().TokensLimit());
    PlaceHero(Site());
    EXPECT_TRUE(HeroIsHitWithin(8.0f));
}

TEST_F(EnemyFightTest, AHitBreaksOffAnAttackAndFreesItsToken) {
    UseWaves(R"([{"Units": [{}]}])");
    StartFight();
    ASSERT_TRUE(RunUntil([] { return std::ranges::any_of(Enemies(), IsAttacking); }));
    const auto enemy = Enemies().front();
    Hit(enemy->Unit(), 1.0f);
    // The limit of 0.4 seconds is short, so the token has to come back because of the hit.
    EXPECT_TRUE(RunUntil([&] { return !enemy->Bot().HasToken().Value(); }, 0.4f));
    // Full health shows that the attack was broken off before it landed. The next check shows that
    // the enemy can still attack afterwards.
    EXPECT_EQ(Hero().Health().Normalize(), 1.0f);
    EXPECT_TRUE(HeroIsHitWithin(8.0f));
}

TEST_F(EnemyFightTest, ARemovedEnemyLeavesItsTokenBehind) {
    UseWaves(R"([{"Units": [{}]}])");
    StartFight();
    ASSERT_TRUE(RunUntil([] { return Brain().TotalAvailableTokens() < Brain().TokensLimit(); }));
    Enemies().front()->Object().SetActive(false);
    // No step is run after the enemy is switched off, so the token must return during SetActive
    // itself, not at a later update.
    EXPECT_EQ(Brain().TotalAvailableTokens(), Brain().TokensLimit());
}

TEST_F(EnemyFightTest, AnAbortedWalkRestoresTheEnemysLayer) {
    UseWaves(R"([{"Units": [{}]}])");
    StartFight();
    RunFor(0.7f);
    EnemyController& enemy = *Enemies().front();
    const Vec3 goal = Site() + axis::Right * 10.0f;
    // The text passes through fmt::format, so the braces of the JSON are doubled and just the
    // goal's x and z are filled in. The goal is 10 m from the site, too far to reach before the
    // time limit of 0.5 seconds aborts the walk and the selector falls through to Idle.
    GiveTask(
        enemy,
        fmt::format(
            R"({{"$type": "Selector", "children": [{{"$type": "TimeLimit", "seconds": 0.5, "child":
        {{"$type": "MoveToPosition", "position": [{}, 0, {}], "useTransparentLayer": true, "waitWhileMoving": true}}}},
        {{"$type": "Idle"}}]}})",
            goal.x, goal.z));
    // At 0.3 seconds the walk still runs; the 0.4 seconds further on bring the total to 0.7, past
    // the limit of 0.5.
    RunFor(0.3f);
    EXPECT_EQ(enemy.Object().GetLayer(), UnitUtils::TransparentUnitLayer());
    RunFor(0.4f);
    EXPECT_TRUE(enemy.CanEnemyMove());
}

TEST_F(EnemyFightTest, ATreeCanCallOnlyListedMethodsWithTheirOwnParameters) {
    UseWaves(R"([{"Units": [{}]}])");
    StartFight();
    RunFor(0.7f);
    // Each pair holds the task's fields and the exact warning. They fail in turn at an unknown
    // component, a component that cannot be called here, a method that is not listed, and a listed
    // method given a parameter that does not fit.
    const std::pair<const char*, const char*> cases[] = {
        {R"("componentName": "Nothing")", "Unable to invoke - type is null"},
        {R"("componentName": "TriggerWall")", "Unable to invoke method with component TriggerWall"},
        {R"("componentName": "EnemyController", "methodName": "InterruptByHit")",
         "Unable to invoke method InterruptByHit on component EnemyController"},
        {R"("componentName": "EnemyController", "methodName": "NotifyAllies", "parameter1": "far")",
         "Unable to invoke method NotifyAllies on component EnemyController"},
    };
    for (const auto& [fields, warning] : cases) {
        GiveTask(*Enemies().front(),
                 fmt::format(R"({{"$type": "EnemyInvokeMethod", {}}})", fields));
        Step();
        // Exactly one warning is expected, and taking it leaves the list empty for the next case.
        EXPECT_THAT(TakeWarnings(), testing::ElementsAre(warning));
    }
}

TEST_F(EnemyFightTest, ACalledMethodFollowsTheNamesItIsGiven) {
    UseWaves(R"([{"Units": [{}]}])");
    StartFight();
    RunFor(0.7f);
    EnemyController& enemy = *Enemies().front();
    // A value that starts with @ names a variable of the tree. Range starts at 0, so a later match
    // with the enemy's own range shows that the result was stored.
    ContentLibrary::Current().AddText("invoke_tree", R"({"$type": "BehaviourTreeAsset",
        "variables": {"Component": "Nothing", "Method": "AggroRange", "Range": 0.0},
        "root": {"$type": "EnemyInvokeMethod", "componentName": "@Component",
                 "methodName": "@Method", "storeResult": "@Range"}})");
    BehaviourTree& tree = *enemy.Object().Get<BehaviourTree>();
    tree.SetTree(AssetRef<BehaviourTreeAsset>("invoke_tree"));
    Step();
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre("Unable to invoke - type is null"));

    // The tree is not set again. The task must read its names from the variables at each run, not
    // keep those it was loaded with.
    tree.SetVariable("Component", std::string("EnemyController"));
    Step();
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
    EXPECT_FLOAT_EQ(tree.GetVariable("Range").As<float>(), enemy.AggroRange());

    // A name that arrives through a variable meets the same list of allowed methods as one written
    // in the asset.
    tree.SetVariable("Method", std::string("InterruptByHit"));
    Step();
    EXPECT_THAT(TakeWarnings(),
                testing::ElementsAre(
                    "Unable to invoke method InterruptByHit on component EnemyController"));
}

TEST_F(EnemyFightTest, EachTreeTaskNamesTheEnemyItActsOnInItsOwnWay) {
    UseWaves(R"([{"Units": [{}, {}]}])");
    StartFight();
    RunFor(0.7f);
    ASSERT_EQ(Enemies().size(), 2u);
    const Handle<EnemyController> self = Enemies()[0];
    const Handle<EnemyController> other = Enemies()[1];
    // The asset declares Other as null, since its text cannot hold a live enemy; the handle is
    // filled in once the tree is set.
    const auto giveTree = [&](const std::string& root) {
        ContentLibrary::Current().AddText(
            "named_tree",
            R"({"$type": "BehaviourTreeAsset", "variables": {"Other": null}, "root": )" + root +
                "}");
        BehaviourTree& tree = *self->Object().Get<BehaviourTree>();
        tree.SetTree(AssetRef<BehaviourTreeAsset>("named_tree"));
        tree.SetVariable("Other", other);
    };
    // The input names are matched exactly, capitals included: "unit" and "Unit" are different
    // inputs, and each task accepts its own.
    const std::pair<const char*, const char*> inputs[] = {
        {"HasActiveSkills", "unit"},
        {"HasAttackToken", "unit"},
        {"CanMove", "unit"},
        {"CanRunSkills", "unit"},
        {"HasValidSkillCondition", "unit"},
        {"HasValidInteractionCondition", "unit"},
        {"SetTacticAction", "unit"},
        {"SetUnitParameterAction", "unit"},
        {"TryReturnAttackTokenAction", "enemy"},
        {"UseTokenAction", "enemy"},
        {"WaitAction", "enemy"},
        {"NotifyAllies", "Unit"},
        {"ShowAlert", "Unit"},
        {"EnemyInvokeMethod", "targetController"},
        {"MoveToPosition", "enemy"},
        {"MoveToTargetLastPosition", "enemy"},
        {"MoveToValidDistanceAction", "unit"},
        {"WalkAction", "enemy"},
        {"StopMovement", "enemy"},
        {"Wander", "enemy"},
    };
    for (const auto& [task, input] : inputs) {
        SCOPED_TRACE(task);
        const std::string named = fmt::format(R"({{"$type": "{}", "{}": "@Other"}})", task, input);
        EXPECT_NO_THROW(giveTree(named));
        // For a task whose input is not "unit", that name must be refused with an exception when
        // the tree is given. The others are skipped, because for them it is the right name.
        if (std::string_view(input) != "unit") {
            const std::string unnamed = fmt::format(R"({{"$type": "{}", "unit": "@Other"}})", task);
            EXPECT_ANY_THROW(giveTree(unnamed));
        }
    }

    // The task acts on the enemy that its input names, not on the one that runs the tree.
    other->Object().Get<BehaviourTree>()->SetEnabled(false);
    // The other enemy's own tree is switched off, so it cannot overwrite the tactic that this task
    // sets.
    giveTree(R"({"$type": "SetTacticAction", "unit": "@Other", "tactic": "LookAround"})");
    const EnemyTactic before = self->Tactic();
    Step();
    EXPECT_EQ(other->Tactic(), EnemyTactic::LookAround);
    EXPECT_EQ(self->Tactic(), before);
}

TEST_F(EnemyFightTest, WanderingMovesAnEnemyAboutThePlaza) {
    UseWaves(R"([{"Units": [{}]}])");
    StartFight();
    RunFor(0.6f);
    const Vec3 start = Enemies().front()->Unit().Position();
    // Equal minimum and maximum fix the distance at 4 m and the pause at 3 seconds, which leaves
    // less to chance.
    GiveTask(*Enemies().front(),
             R"({"$type": "Wander", "duration": 5, "minWanderDistance": 4, "maxWanderDistance": 4,
                                     "minPauseDuration": 3, "maxPauseDuration": 3, "targetRetries": 3})");
    RunFor(1.2f);
    // Within 1.2 seconds the enemy need not arrive; more than 1 m of way is enough to show that it
    // set out.
    EXPECT_GT(Distance(Enemies().front()->Unit().Position(), start), 1.0f);
}

TEST_F(EnemyFightTest, AWalkingPointKeepsClearOfExactlyTheEnemiesActiveNow) {
    UseWaves(R"([{"Units": [{}, {}, {}]}])");
    StartFight();
    RunFor(0.6f);
    // A copy of the list, so that the second enemy can still be reached by index after it has left
    // the list.
    const std::vector<Handle<EnemyController>> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 3u);
    IEnemyMovement& movement = enemies[0]->EnemyMovement();
    const float radius = enemies[0]->Unit().Body().Radius();
    const Vec3 point = enemies[0]->Unit().Position() + Vec3(3.0f, 0.0f, 0.0f);
    const Vec3 away = point + Vec3(30.0f, 0.0f, 30.0f);
    // Validates the same point again at each call, then measures on the ground from the result to
    // the other's body. The gap must reach the sum of both radii less one per cent: for two radii
    // of 0.5 m that is 0.99 m.
    const auto clearOf = [&](const Handle<EnemyController>& other) {
        const Vec3 validated = movement.ValidatePoint(point);
        const IUnitBody& body = other->Unit().Body();
        return Distance(Horizontal(validated), Horizontal(body.Position())) >=
               0.99f * (radius + body.Radius());
    };
    // Each step changes which enemy stands on the point, or the list they are kept in.
    enemies[1]->Object().SetPosition(point + Vec3(0.1f, 0.0f, 0.0f));
    enemies[2]->Object().SetPosition(away);
    EXPECT_TRUE(clearOf(enemies[1]));
    enemies[1]->Object().SetPosition(away);
    // The two enemies change places without any step in between, so ValidatePoint must use the
    // positions of this moment.
    enemies[2]->Object().SetPosition(point + Vec3(0.0f, 0.0f, 0.1f));
    EXPECT_TRUE(clearOf(enemies[2]));
    // The second goes from the list; the third takes its place in it.
    enemies[1]->Object().SetPosition(point + Vec3(0.1f, 0.0f, 0.0f));
    enemies[1]->Object().SetActive(false);
    ASSERT_EQ(Enemies().size(), 2u);
    EXPECT_TRUE(clearOf(enemies[2]));
    enemies[2]->Object().SetPosition(away);
    // The second enemy still stands 0.1 m from the point but is inactive, and the third is far
    // off. Nothing may push the point away now, so it must come back within 5 cm.
    EXPECT_LT(Distance(Horizontal(movement.ValidatePoint(point)), Horizontal(point)), 0.05f);
}

TEST_F(EnemyFightTest, RebuildingInMidFightLeavesNothingBehind) {
    UseWaves(
        R"([{"Units": [{}, {"preset": "club_preset"}]}, {"SpawnNextCondition": 1, "Units": [{}]}])");
    // Inactive units count too: two enemies of the first wave, one of the second and the hero make
    // the four expected below.
    const auto unitCount = [] { return World::Current().FindAll<IUnit>(Inactive::Include).size(); };
    std::size_t objectsWhenWarm = 0;
    for (int round = 0; round < 100; ++round) {
        StartFight();
        ASSERT_EQ(unitCount(), 4u);
        // The round before ended shortly after an attack began, so a full pool shows that its
        // tokens did not carry over.
        ASSERT_EQ(Brain().TotalAvailableTokens(), Brain().TokensLimit());
        ASSERT_TRUE(RunUntil([] { return std::ranges::any_of(Enemies(), IsAttacking); }));
        // The next rebuild comes 0 to 29 steps after an attack was seen, a different number from
        // round to round, so that it cuts into attacks at many moments.
        Step(round % 30);
        // By now the effect pools have grown as far as they need.
        if (round == 39) {
            objectsWhenWarm = World::Current().ObjectCount();
        }
    }
    // Sixty more rounds follow the measurement, so even one object left behind in each would add
    // 60, far above the 5 allowed.
    EXPECT_LE(World::Current().ObjectCount(), objectsWhenWarm + 5);

    // Enemies also outlive a hero who is swapped in the middle of a level.
    StartUnhosted(Factory().SetPlayer(CharacterId("Vornik"), false));
    Step(2);
    PlaceHero(Site());
    // The brain is told directly that the new hero is its target; then an enemy from the old fight
    // must still find and hit him.
    Brain().DeclareTargets({Factory().Player()});
    EXPECT_TRUE(HeroIsHitWithin(10.0f));
}

} // namespace
} // namespace korvath
