/*
 * Checks how levels are generated: the order of missions, the faults in content that are refused,
 * the debug level, and the kinds of enemies open to random waves. Small cases replace a content
 * document with text and then resolve the service under test from the container. The last test
 * builds nothing; it reads the shipped documents and compares the level where each kind first
 * appears with the level after which it is researched.
 */
#include "engine/content/content_library.h"
#include "levels/contracts/debug_level_cheat_options.h"
#include "levels/generation/levels_generator.h"
#include "levels/pools/new_enemies_researcher.h"
#include "support/game/level_test.h"
#include "support/game/shipped_content.h"
#include "units/factory/unit_preset.h"

#include <map>
#include <set>

namespace korvath {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct GenerationTest : LevelTest {
    // Returns the different kinds among the draws; repeats vanish in the set, so the count of
    // draws matters to the caller.
    static std::set<std::string> DrawKinds(int count) {
        TrueRandomPool pool(Resolve<IAvailableUnits>());
        std::set<std::string> kinds;
        for (int draw = 0; draw < count; ++draw) {
            kinds.insert(pool.GetNext(RandomEnemyType::RandomAll).id);
        }
        return kinds;
    }
    static void ExpectRefused(const std::string& reason) {
        // Resolving the generator is enough to fail: the content is checked before any level is
        // asked for.
        EXPECT_THAT([] { Resolve<ILevelsGenerator>(); },
                    ThrowsMessage<std::exception>(HasSubstr(reason)));
    }
    // Replaces the whole campaign with one scene, city, that holds the given missions.
    static void UseMissions(const std::string& missions) {
        ContentLibrary::Current().AddText(
            "campaign_levels",
            R"({"$type": "LevelsDatabase", "missionSet": {"Levels": [{"Scene": "city", "Missions": )" +
                missions + "}]}}");
    }
};

TEST_F(GenerationTest, AfterTheFirstPassTheRepeatableMissionsGoRound) {
    UseMissions(
        R"([{"MissionPoints": ["MissionA"], "LoopType": "FirstPassOnly"}, {"MissionPoints": ["MissionB"], "LoopType": "Any"},
                    {"MissionPoints": ["MissionC"], "LoopType": "RepeatOnly"}, {"MissionPoints": ["MissionD"], "LoopType": "RepeatOnly"}])");
    std::string order;
    for (int level = 1; level <= 7; ++level) {
        // The missions here differ in the last letter of their point, so that letter stands for
        // the mission.
        order +=
            Resolve<ILevelsStructureProvider>().GetMission(level)->MissionPoint.ToString().back();
    }
    // The first pass is A and B. Then B, C and D go round without A: levels 3 to 5 give BCD, and
    // levels 6 and 7 start again with BC.
    EXPECT_EQ(order, "ABBCDBC");
}

TEST_F(GenerationTest, RefusesAMissionPointThatTheSceneLacks) {
    UseMissions(R"([{"MissionPoints": ["MissionZ"], "Schemes": ["level_01"]}])");
    ExpectRefused("has no point MissionZ");
}

TEST_F(GenerationTest, RefusesAWaveThatCouldNeverStart) {
    // The value 1 is still accepted; 1.1 lies just past it.
    UseWaves(R"([{"Units": [{}]}, {"SpawnNextCondition": 1.1, "Units": [{}]}])");
    ExpectRefused("SpawnNextCondition is above 1");
}

TEST_F(GenerationTest, RefusesAnEnemyWhoseGroupNoBrainNames) {
    // The behaviour is the usual melee one with just its group changed, so the group is the one
    // thing to refuse.
    UseWaves(
        R"([{"Units": [{"preset": {"$like": "brawler_preset", "behaviour": {"$like": "enemy_melee_behaviour", "GroupId": "Lost"}}}]}])");
    ExpectRefused("no brain names its group \"Lost\"");
}

TEST_F(GenerationTest, TheDebugLevelHoldsTheChosenEnemiesAndOnlyAKnownScene) {
    struct Options final : IDebugLevelCheatOptions {
        bool IsDebugLevelEnabled() const override { return true; }
        std::string DebugSceneName() const override { return scene; }
        std::vector<std::pair<std::string, int>> DebugLevelEnemies() const override {
            return {{"Club", 2}, {"Nobody", 1}};
        }
        std::string scene = "city";
    };
    const auto options = std::make_shared<Options>();
    // The options are bound before the level is built. The test keeps its own pointer to them, so
    // it can change the scene afterwards.
    Container::Root().BindInstance<IDebugLevelCheatOptions>(options);
    Build();
    // Two of Club and one of Nobody.
    EXPECT_EQ(Enemies().size(), 3u);
    // Neither a path nor a name that is not a known scene may pass.
    for (const char* name : {"../city", "brain_base"}) {
        options->scene = name;
        EXPECT_ANY_THROW(Resolve<ILevelsGenerator>().Generate(1));
    }
}

TEST_F(GenerationTest, AResearchedKindJoinsTheRandomWavesAlsoAfterARestart) {
    // Both restarts use the same data folder, so what the first run stores is there for the
    // second.
    Restart({.dataFolder = TemporaryFolder()});
    Boot();
    Resolve<INewEnemiesResearcher>().LevelComplete(1);
    EXPECT_THAT(DrawKinds(4), testing::ElementsAre("Brawler"));
    Resolve<INewEnemiesResearcher>().LevelComplete(2);
    // Two draws must show both kinds, so the pool may not repeat one before it has given the
    // other.
    EXPECT_THAT(DrawKinds(2), testing::ElementsAre("Brawler", "Club"));

    Restart({.dataFolder = TemporaryFolder()});
    Boot();
    // No level is completed in this run, so Club can come only from what was stored.
    EXPECT_THAT(DrawKinds(2), testing::ElementsAre("Brawler", "Club"));

    // A type with no researched enemy is reported as an error in the log and does not throw.
    TrueRandomPool(Resolve<IAvailableUnits>()).GetNext(RandomEnemyType::RandomRange);
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre("Can't spawn enemy RandomRange, it's not researched!"));
}

TEST_F(GenerationTest, TheCampaignBringsInOneNewKindAtATimeAndABossEveryFifthLevel) {
    ContentLibrary& content = ContentLibrary::Current();
    ShippedContent shipped(content);
    const std::vector<Json> firstPass = shipped.FirstPass();
    std::map<std::string, int> firstLevel;
    for (int level = 1; level <= static_cast<int>(firstPass.size()); ++level) {
        // Levels count from 1 and the list from 0, so level 1 is at index 0.
        const Json& mission = firstPass[static_cast<std::size_t>(level - 1)];
        std::set<std::string> kinds;
        for (const Json& scheme : ShippedContent::ItemsOf(mission["Schemes"])) {
            // A scheme is either the name of a document or written out in the mission itself.
            const Json& phases = (scheme.IsString() ? content.Document(scheme.AsString()) : scheme);
            for (const Json& phase : ShippedContent::ItemsOf(phases["Phases"])) {
                for (const Json& wave : ShippedContent::ItemsOf(phase["waves"])) {
                    for (const Json& unit : ShippedContent::ItemsOf(wave["Units"])) {
                        // Only presets given by name are counted; one written out in the wave has
                        // no name to follow through the campaign.
                        if (unit["preset"].IsString()) {
                            kinds.insert(unit["preset"].AsString());
                        }
                    }
                }
            }
        }
        const bool isBossLevel = level % 5 == 0;
        // The type is tested for being a string first, so a mission without one counts as no boss
        // fight.
        EXPECT_EQ(mission["Type"].IsString() && mission["Type"].AsString() == "BossFight",
                  isBossLevel)
            << level;
        int newKinds = 0;
        for (const std::string& kind : kinds) {
            const bool isBoss = !content.Load<UnitPreset>(kind).stages.empty();
            // Says that a boss implies a boss level. For an ordinary kind both sides are false at
            // any level; for a boss at level 7 they are false and true, and the check fails.
            EXPECT_EQ(isBoss && isBossLevel, isBoss) << kind << " at level " << level;
            // An insertion succeeds just the first time a kind is met, so the map keeps its
            // earliest level and the sum counts the newcomers.
            newKinds += firstLevel.try_emplace(kind, level).second ? 1 : 0;
        }
        EXPECT_LE(newKinds, 1) << "level " << level;
    }

    std::vector<std::string> roster = shipped.Enemies();
    const std::vector<std::string> bosses = shipped.Bosses();
    roster.insert(roster.end(), bosses.begin(), bosses.end());
    for (const std::string& kind : roster) {
        EXPECT_TRUE(firstLevel.contains(kind)) << kind << " takes no part in the campaign";
    }

    // An enemy joins the random waves once the level that brings him in is won; a boss never does.
    const Json& base = content.Document("levels_generator")["BaseAvailableUnits"]["Units"];
    std::map<std::string, int> researchedAfter;
    for (const Json& condition : content.Document("new_enemies")["LevelConditions"].Items()) {
        for (const Json& kind : condition["NewUnits"].Items()) {
            researchedAfter.emplace(kind.AsString(), condition["LevelNumber"].AsInt());
        }
    }
    for (const Json& kind : base.Items()) {
        // Kinds available from the start are entered as if researched after level 1, so the
        // campaign must bring them in there. emplace leaves an entry made by a condition above as
        // it is.
        researchedAfter.emplace(kind.AsString(), 1);
    }
    for (const std::string& kind : shipped.Enemies()) {
        // A kind that is not researched reads as 0 here, while levels start at 1, so its absence
        // shows up as a mismatch.
        EXPECT_EQ(researchedAfter[kind], firstLevel[kind]) << kind;
    }
    for (const std::string& kind : bosses) {
        EXPECT_FALSE(researchedAfter.contains(kind)) << kind;
    }
}

} // namespace
} // namespace korvath
