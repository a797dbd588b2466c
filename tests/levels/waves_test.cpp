/*
 * Plays fights against waves of enemies in a built level and checks when each wave comes and when
 * the level counts as completed, then looks at crates, the barrier and the scene check. The wave
 * tests hand JSON to UseWaves, call StartFight, let time pass with RunFor or RunUntil and kill
 * with Hit. They read the fixture's completions counter, which keeps growing from fight to fight
 * within one test. The last test needs no level and compares spawn schemes with tables of expected
 * slots.
 */
#include "engine/content/content_library.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "levels/objects/level_objects.h"
#include "levels/objects/level_scene_check.h"
#include "levels/spawning/spawn_point.h"
#include "levels/spawning/spawn_schemes.h"
#include "support/game/level_test.h"
#include "support/game/shipped_content.h"
#include "units/factory/unit_preset.h"
#include "units/health/health_system.h"
#include "units/stats/unit_stats.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

using WavesTest = LevelTest;

TEST_F(WavesTest, EachWaveStartsAtItsMarkAndTheLastKillEndsTheLevel) {
    // Three equal waves are the case in which comparing shares of the total goes wrong.
    UseWaves(R"([{"Units": [{}, {}]}, {"SpawnNextCondition": 1, "Units": [{}, {}]},
                 {"SpawnNextCondition": 0.75, "IsDangerZone": true, "Units": [{}, {}]}])");
    StartFight();
    const std::vector<StagePoint> marks = Factory().Level()->GetStages();
    ASSERT_EQ(marks.size(), 3u);
    // A mark is SpawnNextCondition times the share of the whole fight held by the waves before it:
    // 1 x 1/3 for the second wave and 0.75 x 2/3 = 0.5 for the third.
    EXPECT_FLOAT_EQ(marks[1].point, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(marks[2].point, 0.5f);
    EXPECT_TRUE(marks[2].dangerZone);

    // Enemies standing before each of the six kills. The second kill clears the first wave and
    // brings two more. The third makes 3 dead out of 6, which is the mark 0.5, so the last wave
    // joins the one enemy left over and 3 stand.
    for (const std::size_t standing : {2u, 1u, 2u, 3u, 2u, 1u}) {
        RunFor(0.7f);
        ASSERT_EQ(Enemies().size(), standing);
        EXPECT_EQ(completions, 0);
        Hit(Enemies().front()->Unit(), 9999.0f);
    }
    RunFor(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Factory().Level()->Progress().Value(), 1.0f);
}

TEST_F(WavesTest, TheNextWaveComesWhenTheFirstIsBeatenWhateverTheirHealths) {
    UseWaves(R"([{"Units": [{}]}, {"SpawnNextCondition": 1, "Units": [{}]}])");
    // Pairs for which comparing shares of the total health goes wrong, in float and in double.
    for (const auto& [first, second] : {std::pair{10, 40}, {20, 80}, {30, 100}, {500, 500}}) {
        SCOPED_TRACE(testing::Message() << first << " and " << second);
        // The counter is not reset between pairs, so each fight is judged by how much it adds.
        const int completionsBefore = completions;
        StartFight();
        UnitUtils::MadeInvulnerable(Hero());
        ASSERT_TRUE(RunUntil([] { return Enemies().size() == 1; }, 2.0f));
        const Handle<EnemyController> leader = Enemies().front();
        Handle<IUnit> follower;
        // The second wave's unit already exists but is inactive, and Enemies() does not list it,
        // so the search has to include inactive objects.
        for (const Handle<IUnit>& unit : World::Current().FindAll<IUnit>(Inactive::Include)) {
            if (!unit->Transform().IsActiveSelf()) {
                follower = unit;
            }
        }
        ASSERT_TRUE(follower);
        // Both healths are set before the first blow, while the follower still waits, so that the
        // whole fight is reckoned with the pair under test.
        leader->Unit().Health().Init(first);
        follower->Health().Init(second);
        ASSERT_TRUE(RunUntil([&] { return !leader->Unit().Has(attr::Spawning); }, 2.0f));

        Hit(leader->Unit(), 9999.0f);
        ASSERT_TRUE(RunUntil([&] { return follower->Transform().IsActiveSelf(); }, 2.0f));
        ASSERT_TRUE(RunUntil([&] { return !follower->Has(attr::Spawning); }, 2.0f));
        // Beating the first wave must not end the level, however small its part of the total: for
        // 10 and 40 it is only a fifth.
        EXPECT_EQ(completions, completionsBefore);
        Hit(*follower, 9999.0f);
        EXPECT_TRUE(RunUntil([&] { return completions == completionsBefore + 1; }, 3.0f));
    }
}

TEST_F(WavesTest, ADeathHurriesOneWaitingEnemyWhoThenAppearsOnlyOnce) {
    UseWaves(R"([{"Units": [{}, null, {"spawnDelay": 60}, {"spawnDelay": 3, "interruptDelay": true},
                            {"spawnDelay": 60, "interruptDelay": true}]}])");
    StartFight();
    RunFor(0.7f);
    Hit(Enemies().front()->Unit(), 9999.0f);
    Step(3);
    ASSERT_EQ(Enemies().size(), 1u);
    const auto hurried = Enemies().front();
    EXPECT_TRUE(hurried->Unit().Has(attr::Spawning));
    // The unit with the 3 second delay would come up by itself during the next 3 seconds. Spawning
    // must not return then, or an enemy already hurried would appear a second time.
    ASSERT_TRUE(RunUntil([&] { return !hurried->Unit().Has(attr::Spawning); }, 2.0f));
    EXPECT_FALSE(RunUntil([&] { return hurried->Unit().Has(attr::Spawning); }, 3.0f));
}

TEST_F(WavesTest, EveryShippedLevelCanBeFoughtToItsEnd) {
    ShippedContent shipped(ContentLibrary::Current());
    // The first pass, then one round of the missions that take turns after it.
    const int levels = static_cast<int>(shipped.FirstPass().size()) + shipped.RepeatedMissions();
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE(level);
        StartFight();
        UnitUtils::MadeInvulnerable(Hero());
        bool isBossFought = false;
        // This condition does the fighting as well: each time RunUntil asks, it kills whoever
        // stands, so later waves are met as they come. It holds once this level has added its one
        // completion.
        const auto killAll = [&] {
            for (const auto& enemy : Enemies()) {
                EXPECT_LT(Distance(enemy->Unit().Position(), Site()), 13.0f);
                // One unit with stages is enough to make the fight a boss fight. The flag starts
                // false again for each level.
                isBossFought = isBossFought || !enemy->Unit().Stats().Preset()->stages.empty();
                Hit(enemy->Unit(), 99999.0f);
            }
            return completions == level;
        };
        ASSERT_TRUE(RunUntil(killAll, 30.0f));
        // The reward screens tell a boss level by its mission, so the two must agree.
        EXPECT_EQ(Resolve<ICurrentLevelService>().Current().BossLevel, isBossFought);
        // Moves the campaign on, so it has to follow the check above, which asks about the level
        // just fought.
        Resolve<ICurrentLevelService>().CompleteLevel();
    }
}

TEST_F(WavesTest, ACrateBreaksAndLeavesNothingBehind) {
    const auto crate = World::Current().FindFirst<BreakableObject>();
    crate->TakeHit({});
    const auto debris = World::Current().Find("city_crate_debris");
    ASSERT_TRUE(debris);
    RunFor(2.0f);
    // The handles turn false when their objects are destroyed, so both the crate and its debris
    // must be gone within 2 seconds.
    EXPECT_FALSE(crate);
    EXPECT_FALSE(debris);
}

TEST_F(WavesTest, TheBarrierKnowsHowNearTheHeroIs) {
    Build();
    const auto curtain =
        World::Current().FindFirst<BarrierController>()->Object().Get<MeshRenderer>();
    // Puts the hero at one of the curtain's own vertices, taken into world space, so that he is
    // surely near it.
    PlaceHero(Horizontal(curtain->Object().TransformPoint(curtain->VertexPositions().front())));
    Step();
    // The glow is for the eye: unseen, it is left as it was, and it is right before the first
    // picture.
    EXPECT_EQ(curtain->OwnMaterial().GetFloat("_ClosestDistance", 99.0f), 99.0f);
    // The fallback of 99 came back above because nothing had written the value yet. Watching must
    // bring it up to date at once, without another Step, and the subscription has to stay alive
    // for the later check.
    const Subscription drawn = Engine::Current().Watch();
    EXPECT_LT(curtain->OwnMaterial().GetFloat("_ClosestDistance", 99.0f), 8.0f);
    PlaceHero({});
    Step();
    EXPECT_GT(curtain->OwnMaterial().GetFloat("_ClosestDistance", 99.0f), 8.0f);
}

TEST_F(WavesTest, TheSceneCheckNoticesASiteInMidAir) {
    const auto check = World::Current().FindFirst<LevelSceneCheck>();
    Step();
    // Lifting this one point breaks two rules at once, so two faults are expected, in this order.
    Resolve<ISpawnPointsProvider>()
        .Get(SpawnPointId("MissionB"))
        ->Transform()
        .SetPosition({0.0f, 190.0f, 0.0f});
    EXPECT_THAT(check->FindFaults(), testing::ElementsAre("MissionB is not on a floor at height 0",
                                                          "MissionB has no zip point within 30 m"));
}

using SpawnSchemeTest = EngineTest;

TEST_F(SpawnSchemeTest, UnitsTakeTheirSlots) {
    CircleSpawnScheme circle;
    circle.Circles = {{2.0f, 6}};
    CrowdSpawnScheme crowd;
    crowd.SectorAngle = 270.0f;
    crowd.Circles = {{2.0f, 4}};
    LineSpawnScheme line;
    line.Lines = {{1.0f, 4}};
    line.EnemyLineDistance = 5.0f;
    line.CenterLines = true;

    // Four units share the circle evenly, 90 degrees apart, although it has room for 6. The crowd
    // puts one unit in the middle and three on the ring within its 270 degrees, and the fifth
    // falls back to the middle. The line puts the first unit in front and centres the rest 5
    // further on: four stand at 0.5 and 1.5 to either side, three at 0 and 1 to either side.
    const std::pair<const ISpawnScheme*, std::vector<Vec2>> cases[] = {
        {&circle, {{0, 2}, {2, 0}, {0, -2}, {-2, 0}}},
        {&crowd, {{0, 0}, {0, 2}, {-2, 0}, {2, 0}, {0, 0}}},
        {&line, {{0, 0}, {0.5f, 5}, {-0.5f, 5}, {1.5f, 5}, {-1.5f, 5}}},
        {&line, {{0, 0}, {0, 5}, {-1, 5}, {1, 5}}},
    };
    for (const auto& [scheme, slots] : cases) {
        const int count = static_cast<int>(slots.size());
        for (int index = 0; index < count; ++index) {
            // Slots are written flat, so their y is the z of the world.
            EXPECT_THAT(scheme->GetSpawnPosition({}, {}, index, count, false).position,
                        IsNear({slots[index].x, 0.0f, slots[index].y}));
        }
    }
}

} // namespace
} // namespace korvath
