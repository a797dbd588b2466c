#include "engine/content/content_library.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/core/installation.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/preferences/preference_table.h"
#include "engine/reflection/json.h"
#include "metagame/configuration/data/game_config.h"
#include "metagame/configuration/game_config_provider.h"
#include "metagame/configuration/game_settings_configuration.h"
#include "metagame/configuration/platform_configuration.h"
#include "metagame/state/game_state.h"
#include "metagame/storage/game_state_storage.h"
#include "play/screens.h"
#include "support/engine/loopback_server.h"
#include "utility/storage/stored_preferences.h"

#include <fstream>

namespace korvath {
namespace {

using testing::HasSubstr;

/// The first skill that the skills screen offers costs 150 in the shipped configuration.
const std::string cheaperEvasionAndVersion7 =
    R"({"Version":"7","SkillSet":{"@merge":[{"@where":{"Id":"VornikEvasion"},"Levels":{"@merge":[
    {"@at":0,"LevelUpPrice":{"Resources":{"@replace":[{"$type":"Cash","Amount":75}]}}}]}}]}})";

class RemoteConfigurationTest : public ScreensTest {
public:
    /// The game up to its first fight, with its remote configuration fetched from `server`.
    void LaunchFetchingFrom(const LoopbackServer& server,
                            const std::optional<std::string>& forgedCache = {}) {
        StartFetchingFrom(server.Url(), forgedCache);
        ReachBattle();
    }

    /// Boots the game, with its remote configuration fetched from `url`.
    void StartFetchingFrom(const std::string& url,
                           const std::optional<std::string>& forgedCache = {}) {
        Restart({.dataFolder = TemporaryFolder()});
        if (forgedCache) {
            // As if the player had written it into the kept copy of the last answer.
            const Json values = Json::Object({{"config_transform_GameConfig", *forgedCache}});
            EncryptedPreferences::SetString(
                "RemoteConfigCache",
                Json::Object(
                    {{"url", url}, {"fetchTime", Time::UtcNow().ToString()}, {"values", values}})
                    .Dump());
        }
        std::ifstream shipped(installation::ContentFolder() / "services" /
                              "services_settings.json");
        Json settings = Json::Parse(std::string(std::istreambuf_iterator<char>(shipped), {}));
        settings.Set("remoteConfigUrl", url);
        ContentLibrary::Current().AddText("services_settings", settings.Dump());
        SceneManager::Current().Load("boot");
    }

    int PriceOnTheSkillsScreen() {
        Tap("Skills");
        const int price = NumberOn("Learn/Price");
        Tap("Back");
        return price;
    }

    /// Every configuration version that the analytics reports have named.
    static std::set<std::string> ReportedVersions() {
        std::set<std::string> versions;
        std::ifstream journal(Engine::Current().Options().dataFolder / "reports" /
                              "app_analytics.jsonl");
        for (std::string line; std::getline(journal, line);) {
            const Json data = Json::Parse(line)["data"];
            if (data.Contains("config_version")) {
                versions.insert(data["config_version"].AsString());
            }
        }
        return versions;
    }
};

TEST_F(RemoteConfigurationTest, AServedTransformChangesAPriceAndTheVersionOfTheRunningGame) {
    const LoopbackServer server(LoopbackServer::Ok(
        Json::Object({{"config_transform_GameConfig", cheaperEvasionAndVersion7}}).Dump()));
    LaunchFetchingFrom(server);
    EXPECT_EQ(PriceOnTheSkillsScreen(), 75);
    EXPECT_EQ(ReportedVersions(), std::set<std::string>{"7"});

    // The next start, within the twelve hours, takes the same from what was kept.
    LaunchFetchingFrom(server);
    EXPECT_EQ(PriceOnTheSkillsScreen(), 75);
    EXPECT_EQ(server.requests, 1);
}

TEST_F(RemoteConfigurationTest, WithAGarbledAnswerTheGameStartsWithItsOwnValues) {
    const LoopbackServer server(LoopbackServer::Ok("<html>Moved</html>"));
    LaunchFetchingFrom(server);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("An empty transformation")));
    EXPECT_THAT(TakeWarnings(), testing::Contains(HasSubstr("remote configuration was refused")));
    EXPECT_EQ(PriceOnTheSkillsScreen(), 150);
    EXPECT_EQ(ReportedVersions(), std::set<std::string>{"1"});
}

TEST_F(RemoteConfigurationTest, AbsurdSettingsAreRefusedOneByOneAndTheRestApplies) {
    const std::string absurd =
        R"({"GameSettings":{"NextStageTriggerDistance":1e30,"SlowMotionDuration":-1e30,
        "ShowInterstitialsOnLevel":-5,"JoystickPosition":[1e30,-1e30]},"SkillSet":{"@merge":[
        {"@where":{"Id":"VornikEvasion"},"Levels":{"@merge":[{"@at":0,"LevelUpPrice":{"Resources":
        {"@replace":[{"$type":"Cash","Amount":75}]}}}]}}]}})";
    for (const bool fromCache : {false, true}) {
        SCOPED_TRACE(fromCache ? "from a forged cache" : "served");
        const LoopbackServer server(LoopbackServer::Ok(
            Json::Object({{"config_transform_GameConfig", fromCache ? "{}" : absurd}}).Dump()));
        LaunchFetchingFrom(server, fromCache ? std::optional(absurd) : std::nullopt);
        EXPECT_EQ(server.requests, fromCache ? 0 : 1);
        const auto& settings = game_view::Resolve<IGameSettingsConfiguration>();
        EXPECT_EQ(settings.NextStageTriggerDistance(), 10.0f);
        EXPECT_EQ(settings.SlowMotionDuration(), 0.25f);
        EXPECT_EQ(settings.ShowInterstitialsOnLevel(), 6);
        EXPECT_EQ(settings.JoystickPosition(), Vec2(220.0f, 200.0f));
        const std::vector<std::string> warnings = TakeWarnings();
        for (const char* key : {"GameSettings.NextStageTriggerDistance of 1e+30",
                                "GameSettings.SlowMotionDuration of -1e+30",
                                "GameSettings.ShowInterstitialsOnLevel of -5",
                                "GameSettings.JoystickPosition of [1e+30,-1e+30]"}) {
            EXPECT_THAT(warnings, testing::Contains(HasSubstr(key)));
        }
        EXPECT_EQ(PriceOnTheSkillsScreen(), 75);
    }
}

TEST_F(RemoteConfigurationTest, ListsOfAWrongLengthAndValuesThatNameNothingAreRefusedAlone) {
    std::string manyLevels;
    for (int level = 1; level <= 5000; ++level) {
        manyLevels += (level > 1 ? "," : "") + std::to_string(level);
    }
    std::string manyRewards;
    for (int reward = 1; reward <= 1500; ++reward) {
        manyRewards += std::string(reward > 1 ? "," : "") +
                       R"({"Content":{"$type":"ResourceContent","Resource":{"$type":"Cash",)" +
                       R"("Amount":1}}})";
    }
    // The cases after a level need a weight for each, Rarity 3 lies between Uncommon and Rare, and
    // no list of the configuration comes near five thousand items.
    const std::string transform =
        R"({"DynamicReward":{"BaseCaseDropChance":{"@replace":[5]}},"RateUs":{"Levels":{"@replace":[)" +
        manyLevels +
        R"(]}},"DailyRewards":{"RewardSets":{"@merge":[{"@at":0,"Rewards":{"@replace":[)" +
        manyRewards + R"(]}}]}},"ContentPackSet":{"@merge":[{"@where":{"Id":"CommonChest"},
        "DropRaritySet":{"@merge":[{"@at":0,"Rarity":3}]}}]},"SkillSet":{"@merge":[
        {"@where":{"Id":"VornikEvasion"},"Levels":{"@merge":[{"@at":0,"LevelUpPrice":{"Resources":
        {"@replace":[{"$type":"Cash","Amount":75}]}}}]}}]}})";
    const LoopbackServer server(
        LoopbackServer::Ok(Json::Object({{"config_transform_GameConfig", transform}}).Dump()));
    LaunchFetchingFrom(server);
    const std::vector<std::string> warnings = TakeWarnings();
    for (const char* named :
         {"DynamicReward.BaseCaseDropChance of [5] was refused, as it holds 1 items where 3 are "
          "needed",
          "RateUs.Levels of [1,2,3", "as it holds 5000 items, not 0 to 1000",
          "DailyRewards.RewardSets[0].Rewards of [{", "as it holds 1500 items, not 0 to 1000",
          "DropRaritySet[0].Rarity of 3 was refused, as it is not one of the values of"}) {
        EXPECT_THAT(warnings, testing::Contains(HasSubstr(named)));
    }
    const GameConfig& config = game_view::Resolve<IGameConfigProvider>().Get();
    EXPECT_EQ(config.DynamicReward.BaseCaseDropChance.size(), 3u);
    EXPECT_EQ(config.RateUs.Levels, (std::vector<int>{8, 21}));
    EXPECT_THAT(config.DailyRewards.RewardSets.Items.at(0).Rewards.size(),
                testing::AllOf(testing::Gt(0u), testing::Lt(100u)));
    const auto& packs = config.ContentPackSet.Items;
    const auto chest =
        std::ranges::find(packs, ContentPackId("CommonChest"), &ContentPackConfig::Id);
    ASSERT_NE(chest, packs.end());
    EXPECT_EQ(chest->DropRaritySet.at(0).Rarity, Rarity::Common);
    EXPECT_EQ(PriceOnTheSkillsScreen(), 75);
}

TEST_F(RemoteConfigurationTest, ATransformThatRemovesAnOwnedHeroIsRefusedAndTheHeroKept) {
    const LoopbackServer plain(
        LoopbackServer::Ok(Json::Object({{"config_transform_GameConfig", "{}"}}).Dump()));
    LaunchFetchingFrom(plain);
    IGameStateStorage& storage = game_view::Resolve<IGameStateStorage>();
    storage.Get().CharacterSet.Characters.push_back(
        std::make_shared<CharacterState>(CharacterState{CharacterId("Zeffa"), 2, {}, {}}));
    storage.Save();

    const std::string removing =
        R"({"Version":"7","CharacterSet":{"@merge":[{"@where":{"Id":"Zeffa"},"@remove":true}]}})";
    const LoopbackServer server(
        LoopbackServer::Ok(Json::Object({{"config_transform_GameConfig", removing}}).Dump()));
    Restart();
    LaunchFetchingFrom(server);
    EXPECT_THAT(TakeErrors(),
                testing::Contains(HasSubstr("\"Zeffa\" of CharacterSet is required")));
    std::vector<std::pair<std::string, int>> owned;
    for (const auto& hero : game_view::Resolve<IGameStateStorage>().Get().CharacterSet.Characters) {
        owned.emplace_back(hero->Id.ToString(), hero->Level.Value());
    }
    EXPECT_THAT(owned, testing::Contains(testing::Pair("Zeffa", 2)));
    EXPECT_EQ(ReportedVersions(), std::set<std::string>{"1"});
}

/// Transforms that each kept every start from reaching a fight, from the server and from the
/// cache, online or not.
TEST_F(RemoteConfigurationTest, ATransformThatWouldStopEveryStartIsRefusedServedOrCached) {
    struct Case {
        std::string transform;
        std::string named; ///< In the warning or error that refuses it.
    };
    const std::string everyScreen =
        R"(["None","LoadingScreenViewMediator","MainScreenViewMediator","BattleScreenViewMediator",
        "InputPopupViewMediator","IndicatorsPopupViewMediator","HealthBarSetViewMediator",
        "ComboMeterPopupViewMediator","TutorialPopupViewMediator","DailyRewardsViewMediator"])";
    const std::vector<Case> cases{
        // The watchdog would take the loading of a level for a stall, and end the game.
        {R"({"ANRWatchDog":{"ANRTimeoutMs":100,"CloseAppOnScreens":)" + everyScreen + "}}",
         "ANRWatchDog.ANRTimeoutMs of 100"},
        {R"({"ANRWatchDog":{"ANRTimeoutMs":null,"CloseAppOnScreens":)" + everyScreen + "}}",
         "ANRWatchDog.ANRTimeoutMs of null"},
        // No level of the starting hero could be built.
        {R"({"CharacterSet":{"@merge":[{"@where":{"Id":"Vornik"},"Levels":{"@replace":[]}}]}})",
         "the hero Vornik needs each of his levels"},
        // A new game would have no hero to start with, or the first skill of his tree.
        {R"({"CharacterSet":{"@merge":[{"@where":{"Id":"Vornik"},"IsHidden":true}]}})",
         "the starting hero Vornik is hidden"},
        {R"({"SkillSet":{"@merge":[{"@where":{"Id":"VornikEvasion"},"IsHidden":true}]}})",
         "the first skill VornikEvasion of the starting hero Vornik is hidden"},
        // A level that pays with what is given to nobody could never be won, nor a case opened.
        {R"({"Campaign":{"RegularRewardSet":{"@merge":[{"@at":0,"Rewards":[
            {"Content":{"$type":"SkillContent","SkillId":"YankEnemy","Level":1}}]}]}},
            "SkillSet":{"@merge":[{"@where":{"Id":"YankEnemy"},"IsHidden":true}]}})",
         "the reward of campaign level 1 gives the hidden skill YankEnemy"},
        {R"({"Campaign":{"CaseRewardSet":{"@merge":[{"@at":0,"Rewards":[
            {"Content":{"$type":"CharacterContent","CharacterId":"Zeffa","Level":1}}]}]}},
            "CharacterSet":{"@merge":[{"@where":{"Id":"Zeffa"},"IsHidden":true}]}})",
         "a case of the cases after a level gives the hidden hero Zeffa"},
        // The stick would leave the screen.
        {R"({"GameSettings":{"JoystickPosition":{"x":1e30,"$c":0}}})",
         "GameSettings.JoystickPosition of {"},
        // A new game would have no unlock sequence, or a hero no skin to be built in.
        {R"({"CharacterUnlockSequenceSet":{"DefaultSequenceId":"nope"}})",
         "the one unlock sequence nope"},
        {R"({"CharacterUnlockSequenceSet":{"Items":{"@replace":[]}}})",
         "the one unlock sequence default"},
        {R"({"DefaultCharacterSkinSet":{"@replace":[]}})",
         "the hero Vornik needs one default skin"},
        {R"({"DefaultCharacterSkinSet":{"@merge":[{"@where":{"CharacterId":"Vornik"},
            "SkinId":"Nothing"}]}})",
         "the default skin Nothing of the hero Vornik is not there to be found"},
        // His skill tree could not be laid out.
        {R"({"SkillSet":{"@merge":[{"@where":{"Id":"VornikEvasion"},"UnlockSkills":["Nothing"]}]}})",
         "the skill VornikEvasion unlocks Nothing"},
    };
    for (const bool fromCache : {false, true}) {
        for (const auto& [transform, named] : cases) {
            SCOPED_TRACE(fmt::format("{}: {}", fromCache ? "cached" : "served", transform));
            const LoopbackServer server(LoopbackServer::Ok(
                Json::Object({{"config_transform_GameConfig", fromCache ? "{}" : transform}})
                    .Dump()));
            LaunchFetchingFrom(server, fromCache ? std::optional(transform) : std::nullopt);
            EXPECT_EQ(server.requests, fromCache ? 0 : 1);
            std::vector<std::string> said = TakeWarnings();
            for (std::string& error : TakeErrors()) {
                said.push_back(std::move(error));
            }
            EXPECT_THAT(said, testing::Contains(HasSubstr(named)));
            EXPECT_FALSE(Engine::Current().IsQuitRequested());
            EXPECT_GE(game_view::Resolve<IANRWatchDogConfiguration>().ANRTimeoutMs(), 10000);
            EXPECT_EQ(game_view::Resolve<IGameSettingsConfiguration>().JoystickPosition(),
                      Vec2(220.0f, 200.0f));
        }
    }
}

TEST_F(RemoteConfigurationTest, AStartIsOnTrialOnDiskBeforeItsWatchdogCanEndIt) {
    // The watchdog, set up as the transform says, may end the game as soon as it runs: the mark
    // that blames the transform for a start that never fought must be saved by then.
    const LoopbackServer server(LoopbackServer::Ok(
        Json::Object({{"config_transform_GameConfig", cheaperEvasionAndVersion7}}).Dump()));
    std::optional<bool> onTrialWhenWatched;
    const Subscription listening = Log::Listen([&](LogLevel, std::string_view message) {
        if (message.find("ANRWatchDogService initialized") != std::string_view::npos &&
            !onTrialWhenWatched) {
            std::ifstream file(TemporaryFolder() / "preferences", std::ios::binary);
            const auto stored =
                DecodePreferences(std::string(std::istreambuf_iterator<char>(file), {}));
            onTrialWhenWatched =
                stored && stored->contains(EncryptedPreferences::StoredKey("RemoteConfigOnTrial"));
        }
    });
    LaunchFetchingFrom(server);
    EXPECT_EQ(onTrialWhenWatched, std::optional(true));
    EXPECT_EQ(PriceOnTheSkillsScreen(), 75);
}

TEST_F(RemoteConfigurationTest, TwoStartsInARowThatNeverFoughtDropTheTransformTheyPlayedWith) {
    // Each start plays with the transform, and is ended before its first fight: by a player who
    // closed the game early, or by something that no check foresaw.
    const std::string answer = LoopbackServer::Ok(
        Json::Object({{"config_transform_GameConfig", cheaperEvasionAndVersion7}}).Dump());
    std::string url;
    {
        const LoopbackServer server(answer);
        url = server.Url();
        StartFetchingFrom(url);
        AwaitState("PreloadedState");
        EXPECT_EQ(ReportedVersions(), std::set<std::string>{"7"});
    }
    // The next start, offline, no longer has it kept.
    StartFetchingFrom(url);
    ReachBattle();
    EXPECT_THAT(TakeWarnings(), testing::Contains(HasSubstr("did not reach its first fight")));
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Fetch failed")));
    EXPECT_EQ(PriceOnTheSkillsScreen(), 150);

    // Served again, it plays, and is kept once a start with it has fought.
    const LoopbackServer server(answer);
    LaunchFetchingFrom(server);
    EXPECT_EQ(PriceOnTheSkillsScreen(), 75);
    EXPECT_EQ(server.requests, 1);

    // After two starts in a row with it that never fought, it is refused start after start.
    for (int start = 0; start < 2; ++start) {
        StartFetchingFrom(server.Url());
        AwaitState("PreloadedState");
    }
    for (int start = 0; start < 2; ++start) {
        LaunchFetchingFrom(server);
        EXPECT_EQ(PriceOnTheSkillsScreen(), 150);
    }
    EXPECT_THAT(TakeWarnings(), testing::Contains(HasSubstr("kept a start from its first fight")));
    EXPECT_EQ(server.requests, 3);

    // Another text is tried afresh, and kept once a start with it has fought.
    const std::string cheaper = R"({"SkillSet":{"@merge":[{"@where":{"Id":"VornikEvasion"},
        "Levels":{"@merge":[{"@at":0,"LevelUpPrice":{"Resources":{"@replace":[
        {"$type":"Cash","Amount":60}]}}}]}}]}})";
    LaunchFetchingFrom(server, cheaper);
    EXPECT_EQ(PriceOnTheSkillsScreen(), 60);
    LaunchFetchingFrom(server);
    EXPECT_EQ(PriceOnTheSkillsScreen(), 60);
    EXPECT_THAT(TakeWarnings(), testing::Not(testing::Contains(HasSubstr("first fight"))));
    EXPECT_EQ(server.requests, 3);
}

} // namespace
} // namespace korvath
