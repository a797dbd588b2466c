#include "engine/canvas/canvas.h"
#include "engine/canvas/text/text_label.h"
#include "engine/core/installation.h"
#include "engine/preferences/preferences.h"
#include "engine/preferences/preferences_file.h"
#include "engine/reflection/json.h"
#include "engine/scene/world.h"
#include "game_flow/startup/saved_game_loader.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/services/game_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/services/skill_service.h"
#include "metagame/state/game_state.h"
#include "metagame/storage/device_settings_provider.h"
#include "metagame/storage/game_state_storage.h"
#include "play/whole_game.h"
#include "services/hints/ui_hint_service.h"
#include "support/engine/read_only_folder.h"
#include "utility/storage/stored_preferences.h"

#include <fstream>
#include <map>
#include <set>
#include <thread>

namespace korvath {
namespace {

using game_view::Resolve;

class SavedGameTest : public WholeGameTest {
public:
    static GameState& Saved() { return Resolve<IGameStateStorage>().Get(); }

    /// As far as the saved game being opened.
    void Open() {
        Launch();
        AwaitState("PreloadedState");
    }

    /// The texts of the hints on the screen, once a fight has been under way for a while.
    std::vector<std::string> HintsInBattle() {
        ReachBattle();
        RunFor(2.0f);
        std::vector<std::string> texts;
        for (const Handle<UIHintMessage>& hint : World::Current().FindAll<UIHintMessage>()) {
            texts.push_back(hint->Text().Text());
        }
        return texts;
    }

    std::string BytesOf(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    /// A game at level 7, with 1500 cash, a promotion shown and just one skill.
    void WriteOldSave(const std::string& version) {
        Open();
        GameState& state = Saved();
        state.ClientVersion = version;
        state.CampaignProgress.CurrentLevel = 7;
        state.Inventory.Cash = Cash(1500);
        state.QualityLevel.reset();
        state.PromoCharacters.ShowLog = {{3, state.CharacterSet.SelectedCharacter}};
        state.CharacterUnlock = {};
        const SkillId skill = Resolve<ISkillService>()
                                  .GetRootSkills(state.CharacterSet.SelectedCharacter)
                                  .at(0)
                                  .Skill.Id();
        state.CharacterSet.Characters.at(0)->Skills = {std::make_shared<SkillState>(skill, 1)};
        Resolve<IGameStateStorage>().Save();
        EncryptedPreferences::SetInt("QualityLevel", 2);
    }
};

TEST_F(SavedGameTest, EachOlderVersionGetsTheMigrationsThatItLacks) {
    struct Case {
        std::string version;
        bool startsAnew;
        bool losesPromotions;
    };
    for (const auto& [version, startsAnew, losesPromotions] : {Case{"0.9.0", false, true},
                                                               {"1.5.0", true, true},
                                                               {"2.0.0", false, true},
                                                               {"2.4.0", false, false},
                                                               {"1.x", false, false}}) {
        SCOPED_TRACE(version);
        WriteOldSave(version);
        // The second start must find the migration saved, and not repeat it.
        for (int start = 0; start < 2; ++start) {
            Open();
            EXPECT_EQ(Saved().ClientVersion, installation::Version());
            EXPECT_EQ(Saved().CampaignProgress.CurrentLevel, startsAnew ? 1 : 7);
            EXPECT_EQ(Saved().Inventory.Cash.Amount(), startsAnew ? 4000 : 1500);
            // Until the player has read of the update.
            EXPECT_EQ(Saved().IsMajorVersionUpdate, startsAnew && start == 0);
            EXPECT_EQ(Saved().PromoCharacters.ShowLog.empty(), losesPromotions);
            EXPECT_EQ(Saved().QualityLevel == QualityLevel::High, losesPromotions);
            EXPECT_FALSE(Saved().CharacterUnlock.UnlockSequence.Id.empty());
            // And the game goes on from it, past the windows that tell of the update.
            ReachBattle();
        }
        Preferences::Current().DeleteAll();
    }
}

TEST_F(SavedGameTest, AFreshStartPassesOverOffersAndHeroesThatNameNothing) {
    WriteOldSave("1.5.0");
    // Neither a nameless offer nor a nameless hero stops the game from starting anew.
    Saved().OfferSet.AcceptLog = {{OfferId("Withdrawn"), {.Count = 1}},
                                  {OfferId(""), {.Count = 1}},
                                  {OfferId("CashSmall"), {.Count = 1}}};
    Saved().CharacterSet.Characters.push_back(std::make_shared<CharacterState>());
    Resolve<IGameStateStorage>().Save();
    Open();
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("Withdrawn")));
    EXPECT_EQ(Saved().ClientVersion, installation::Version());
    EXPECT_EQ(Saved().Inventory.Cash.Amount(), 4000);
}

TEST_F(SavedGameTest, AFreshStartThatFailsHalfwayLeavesTheOldSaveAsItWas) {
    /// Carries the first offer over, as the game does, and then fails.
    struct FailingOffers final : IOfferService {
        explicit FailingOffers(IOfferService& offers) : offers(offers) {}
        bool CanBuy(const OfferId& offerId) const override { return offers.CanBuy(offerId); }
        bool CanGive(const OfferId& offerId) const override { return offers.CanGive(offerId); }
        void Buy(const OfferId& offerId) override {
            offers.Buy(offerId);
            throw std::runtime_error("The disk is full");
        }
        std::vector<ContentItem> GetContent(const OfferId& offerId) const override {
            return offers.GetContent(offerId);
        }
        IOfferService& offers;
    };
    WriteOldSave("1.5.0");
    Saved().OfferSet.AcceptLog = {{OfferId("CashSmall"), {.Count = 1}}};
    Resolve<IGameStateStorage>().Save();
    Step();
    const std::string storedKey =
        EncryptedPreferences::StoredKey("GameState_" + Resolve<IDeviceIdProvider>().Get());
    const std::string stored = Preferences::Current().GetString(storedKey);

    FailingOffers offers(Resolve<IOfferService>());
    SavedGameLoader loader(Resolve<IGameService>(), Resolve<IDeviceSettingsProvider>(),
                           Resolve<IGameStateStorage>(), Resolve<ICharacterUnlockConfiguration>(),
                           Resolve<ISkillService>(), offers);
    EXPECT_THROW(loader.Load(), std::runtime_error);
    Step();
    EXPECT_EQ(Preferences::Current().GetString(storedKey), stored);
    EXPECT_EQ(Saved().ClientVersion, "1.5.0");
    EXPECT_EQ(Saved().CampaignProgress.CurrentLevel, 7);

    // The next start finds the old save, and carries it over whole.
    Open();
    EXPECT_EQ(Saved().ClientVersion, installation::Version());
    EXPECT_EQ(Saved().CampaignProgress.CurrentLevel, 1);
    EXPECT_EQ(Saved().Inventory.Cash.Amount(), 4000);
    ASSERT_EQ(Saved().OfferSet.AcceptLog.size(), 1u);
    EXPECT_EQ(Saved().OfferSet.AcceptLog.front().first, OfferId("CashSmall"));
    EXPECT_EQ(Saved().OfferSet.AcceptLog.front().second.Count, 1);
}

TEST_F(SavedGameTest, ADamagedFileIsToldToThePlayerAndTheCopyBeforeItPlayed) {
    LaunchToBattle();
    const int cash = Saved().Inventory.Cash.Amount();
    Launch();
    Restart();
    std::fstream(TemporaryFolder() / "preferences").seekp(-2, std::ios::end) << '#';

    Launch();
    EXPECT_THAT(HintsInBattle(), testing::Contains(testing::HasSubstr("save was damaged")));
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("damaged file was kept")));
    EXPECT_EQ(Saved().Inventory.Cash.Amount(), cash);

    // Four seconds on, the notice is still there to be read, where it first stood, and no canvas
    // (the tutorial's, the battle screen's, a popup's) is drawn over it.
    Handle<UIHintMessage> notice;
    for (const Handle<UIHintMessage>& hint : World::Current().FindAll<UIHintMessage>()) {
        if (hint->Text().Text().find("save was damaged") != std::string::npos) {
            notice = hint;
        }
    }
    ASSERT_TRUE(notice);
    const Vec3 shownAt = notice->Object().Position();
    RunFor(3.0f);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->Object().Position(), shownAt);
    EXPECT_GT(notice->Text().color.a, 0.9f);
    const Handle<Canvas> board = notice->Object().GetInParent<Canvas>();
    ASSERT_TRUE(board);
    for (const Handle<Canvas>& canvas : World::Current().FindAll<Canvas>()) {
        if (canvas != board) {
            EXPECT_LT(canvas->sortingOrder, board->sortingOrder) << canvas->Object().Name();
        }
    }
    RunFor(3.0f);
    EXPECT_FALSE(notice);
}

TEST_F(SavedGameTest, AFolderThatMayOnlyBeReadIsPlayedFromAndToldToThePlayer) {
    LaunchToBattle();
    const int cash = Saved().Inventory.Cash.Amount();
    Restart();
    const std::string saved = BytesOf(TemporaryFolder() / "preferences");
    {
        const ReadOnlyFolder readOnly(TemporaryFolder());
        Launch();
        // Not a full disk: the player is told what is really in the way.
        EXPECT_THAT(HintsInBattle(),
                    testing::Contains(testing::AllOf(
                        testing::HasSubstr("cannot be saved"), testing::HasSubstr("read-only"),
                        testing::Not(testing::HasSubstr("disk full")))));
        EXPECT_EQ(Saved().Inventory.Cash.Amount(), cash);
        EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Permission denied")));
        Restart();
    }
    EXPECT_EQ(BytesOf(TemporaryFolder() / "preferences"), saved);
}

TEST_F(SavedGameTest, AStateThatCannotBeReadIsSetAsideAndTheCopyBeforeItPlayed) {
    namespace fs = std::filesystem;
    using Forgery = std::function<std::string(Json)>;
    const auto text = [](std::string forged) { return [forged](const Json&) { return forged; }; };
    const std::vector<std::pair<std::string, Forgery>> forgeries{
        {"a member of the wrong type",
         [](Json state) {
             state.Find("CampaignProgress")->Set("CurrentLevel", "seven");
             return state.Dump();
         }},
        {"a level beyond the largest number",
         [](Json state) {
             state.Find("CampaignProgress")
                 ->Set("CurrentLevel", std::int64_t{std::numeric_limits<int>::max()} + 1);
             return state.Dump();
         }},
        {"cash beyond any amount",
         [](Json state) {
             state.Find("Inventory")->Find("Cash")->Set("Amount", 1e20);
             return state.Dump();
         }},
        {"a kind of content that does not exist",
         [](Json state) {
             state.Find("CampaignProgress")
                 ->Find("LastCompletedLevelLoot")
                 ->Add(Json::Object({{"$type", "Treasure"}}));
             return state.Dump();
         }},
        {"null", text("null")},
        {"text that is not JSON", text("{\"Inventory\": [")},
        {"a document of another kind", text(R"({"level":99})")},
        {"an empty document", text("{}")},
        {"nothing at all", text("")},
    };
    for (const auto& [forgery, forge] : forgeries) {
        SCOPED_TRACE(forgery);
        Open();
        Saved().Inventory.Cash = Cash(1234);
        Resolve<IGameStateStorage>().Save();
        Restart();
        Open();
        const std::string key = "GameState_" + Resolve<IDeviceIdProvider>().Get();
        EncryptedPreferences::SetString(key,
                                        forge(Json::Parse(EncryptedPreferences::GetString(key))));
        Restart();

        // Found unreadable, it is set aside, and nothing that was not read is ever written.
        for (int start = 0; start < 2; ++start) {
            Open();
            EXPECT_EQ(Saved().Inventory.Cash.Amount(), 1234);
            EXPECT_EQ(Preferences::Current().RecoveryNotice().find("damaged") != std::string::npos,
                      start == 0);
            if (start == 0 && forgery == forgeries.front().first) {
                EXPECT_THAT(HintsInBattle(),
                            testing::Contains(testing::HasSubstr("save was damaged")));
            }
            Restart();
            EXPECT_TRUE(fs::exists(TemporaryFolder() / "preferences.damaged-1"));
            EXPECT_FALSE(fs::exists(TemporaryFolder() / "preferences.damaged-2"));
        }
        TakeErrors();
        EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("could not be read")));
        fs::remove_all(TemporaryFolder());
    }
}

TEST_F(SavedGameTest, AForgedValueIsRefusedAloneAndTheRestPlaysOn) {
    namespace fs = std::filesystem;
    struct Case {
        std::string name;
        std::function<void(GameState&)> forge;
        std::function<void(const GameState&)> check;
    };
    const auto owned = [](const GameState& state) {
        const CharacterSetState& heroes = state.CharacterSet;
        ASSERT_FALSE(heroes.Characters.empty());
        EXPECT_TRUE(std::ranges::any_of(heroes.Characters, [&](const auto& hero) {
            return hero->Id == heroes.SelectedCharacter;
        }));
    };
    const auto selecting = [](std::function<std::string(const GameState&)> hero) {
        return [hero](GameState& state) {
            state.CharacterSet.SelectedCharacter = CharacterId(hero(state));
        };
    };
    const auto atLevel = [](int level) {
        return [level](GameState& state) { state.CampaignProgress.CurrentLevel = level; };
    };
    const auto atTheFirstLevel = [](const GameState& state) {
        EXPECT_EQ(state.CampaignProgress.CurrentLevel, 1);
    };
    const std::vector<Case> cases{
        {"a hero the player does not own", selecting([](const GameState& state) {
             for (const CharacterId& hero : Resolve<ICharacterConfiguration>().GetAllCharacters()) {
                 if (hero != state.CharacterSet.SelectedCharacter) {
                     return hero.ToString();
                 }
             }
             return std::string();
         }),
         owned},
        {"a hero's id in other letters", selecting([](const GameState& state) {
             std::string id = state.CharacterSet.SelectedCharacter.ToString();
             std::ranges::transform(id, id.begin(), [](char c) { return std::toupper(c); });
             return id;
         }),
         owned},
        {"a hero that does not exist", selecting([](const GameState&) { return "Nobody"; }), owned},
        {"no hero at all", [](GameState& state) { state.CharacterSet.Characters.clear(); }, owned},
        {"a skill that does not exist",
         [](GameState& state) {
             state.CharacterSet.Characters.at(0)->Skills.push_back(
                 std::make_shared<SkillState>(SkillId("NoSuchSkill"), 1));
         },
         [](const GameState& state) {
             for (const auto& skill : state.CharacterSet.Characters.at(0)->Skills) {
                 EXPECT_NE(skill->Id, SkillId("NoSuchSkill"));
             }
         }},
        {"an offer that does not exist",
         [](GameState& state) {
             state.OfferSet.AcceptLog.push_back({OfferId("Withdrawn"), {.Count = 1}});
         },
         [](const GameState& state) { EXPECT_TRUE(state.OfferSet.AcceptLog.empty()); }},
        {"a level before the first", atLevel(-5), atTheFirstLevel},
        {"the largest level there can be", atLevel(std::numeric_limits<int>::max()),
         atTheFirstLevel},
        // Each of these stopped every start on the loading screen.
        {"a graphics quality that does not exist",
         [](GameState& state) { state.QualityLevel = static_cast<QualityLevel>(7); },
         [](const GameState& state) {
             EXPECT_NE(state.QualityLevel, static_cast<QualityLevel>(7));
         }},
        {"a skill below its first level",
         [](GameState& state) {
             const SkillId skill = Resolve<ISkillService>()
                                       .GetRootSkills(state.CharacterSet.SelectedCharacter)
                                       .at(0)
                                       .Skill.Id();
             state.CharacterSet.Characters.at(0)->Skills = {
                 std::make_shared<SkillState>(skill, -3)};
         },
         [](const GameState& state) {
             EXPECT_TRUE(state.CharacterSet.Characters.at(0)->Skills.empty());
         }},
        {"a hero below his first level",
         [](GameState& state) { state.CharacterSet.Characters.at(0)->Level.SetValue(-2); },
         [](const GameState& state) {
             EXPECT_EQ(state.CharacterSet.Characters.at(0)->Level.Value(), 1);
         }},
        {"fewer tokens than none",
         [](GameState& state) { state.Inventory.HeroTokens = HeroToken(-5); },
         [](const GameState& state) { EXPECT_EQ(state.Inventory.HeroTokens.Amount(), 0); }},
        {"a timer that runs backwards",
         [](GameState& state) { state.DailyRewards.Timer.Duration = TimeSpan::FromHours(-1); },
         [](const GameState& state) { EXPECT_GE(state.DailyRewards.Timer.Duration, TimeSpan()); }},
    };
    for (const auto& [name, forge, check] : cases) {
        SCOPED_TRACE(name);
        Open();
        Saved().Inventory.Cash = Cash(1234);
        forge(Saved());
        Resolve<IGameStateStorage>().Save();
        Restart();

        Launch();
        ReachBattle();
        check(Saved());
        EXPECT_EQ(Saved().Inventory.Cash.Amount(), 1234);
        EXPECT_EQ(Preferences::Current().RecoveryNotice(), "");
        EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("was refused")));
        Restart();
        fs::remove_all(TemporaryFolder());
    }
}

TEST_F(SavedGameTest, ACopyThatLostItsSaveToAnotherNeverWritesOverItAndSaysToStartAgain) {
    namespace fs = std::filesystem;
    LaunchToBattle();
    ASSERT_TRUE(Preferences::Current().Flush());
    // With its lock removed, no other copy gets in, however soon it starts.
    fs::remove(TemporaryFolder() / "preferences.lock");
    EXPECT_THROW(PreferencesFile{TemporaryFolder()}, DataFolderInUseError);

    // With its folder removed, another copy gets in before this one has looked again, and plays
    // on to more cash.
    std::unique_ptr<PreferencesFile> other;
    for (int attempt = 0; attempt < 50 && !other; ++attempt) {
        std::error_code ignored;
        fs::remove_all(TemporaryFolder(), ignored);
        try {
            other = std::make_unique<PreferencesFile>(TemporaryFolder());
        } catch (const DataFolderInUseError&) {
        }
    }
    ASSERT_TRUE(other);
    Saved().Inventory.Cash = Cash(3333);
    Resolve<IGameStateStorage>().Save();
    other->Write(Preferences::Current().Table());
    const std::string othersSave = BytesOf(TemporaryFolder() / "preferences");

    // This copy plays on too, and the other ends.
    Saved().Inventory.Cash = Cash(2468);
    Resolve<IGameStateStorage>().Save();
    EXPECT_FALSE(Preferences::Current().Flush());
    other.reset();

    // It never writes over what the other saved, and tells its player to start again. The
    // writer's pauses are in real time.
    std::set<std::string> told;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const Handle<UIHintMessage>& hint : World::Current().FindAll<UIHintMessage>()) {
            told.insert(hint->Text().Text());
        }
    }
    EXPECT_THAT(told, testing::Contains(testing::HasSubstr("Another copy of the game")));
    EXPECT_THAT(told, testing::Contains(testing::HasSubstr("restart the game")));
    EXPECT_EQ(BytesOf(TemporaryFolder() / "preferences"), othersSave);
    TakeWarnings();
    Launch();
    ReachBattle();
    EXPECT_EQ(Saved().Inventory.Cash.Amount(), 3333);
}

/// Every file under `folder`, with what it holds, and every folder.
std::map<std::filesystem::path, std::string> ContentsOf(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<fs::path, std::string> contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        contents[fs::relative(entry.path(), folder)] =
            entry.is_directory() ? "a folder"
                                 : std::string(std::istreambuf_iterator<char>(file), {});
    }
    return contents;
}

TEST_F(SavedGameTest, NothingIsWrittenThroughALinkInTheDataFolderAndNothingInTheWayStopsTheGame) {
    namespace fs = std::filesystem;
    std::string pattern = fs::temp_directory_path() / "korvath-elsewhere-XXXXXX";
    const fs::path elsewhere = mkdtemp(pattern.data());
    struct Case {
        std::string name;
        bool folder = false; ///< A folder in its place rather than a link.
    };
    const std::vector<Case> cases{
        {"reports"},
        {"reports/app_analytics.jsonl"},
        {"reports/app_analytics.old.jsonl"},
        {"reports/app_platform.jsonl"},
        {"reports/attribution.jsonl"},
        {"reports/errors.jsonl"},
        {"preferences"},
        {"preferences.previous"},
        {"preferences.new"},
        {"preferences.lock"},
        {"preferences.lock", true},
    };
    for (const Case& in : cases) {
        SCOPED_TRACE(in.folder ? "a folder as " + in.name : "a link as " + in.name);
        const fs::path data = TemporaryFolder();
        fs::remove_all(data);
        fs::remove_all(elsewhere);
        // A full report and the one before it, and a file as large, all someone else's.
        fs::create_directories(elsewhere / "reports");
        fs::create_directories(data / "reports");
        const std::string full(600 * 1024, 'x');
        std::ofstream(elsewhere / "reports" / "app_analytics.jsonl") << full;
        std::ofstream(elsewhere / "reports" / "app_analytics.old.jsonl") << "older";
        std::ofstream(elsewhere / "file") << full;
        if (in.folder) {
            fs::create_directory(data / in.name);
            std::ofstream(data / in.name / "inside") << "kept";
        } else if (in.name == "reports") {
            fs::remove(data / "reports");
            fs::create_directory_symlink(elsewhere / "reports", data / "reports");
        } else {
            fs::create_symlink(elsewhere / "file", data / in.name);
        }
        const auto before = ContentsOf(elsewhere);

        LaunchToBattle();
        RunFor(1.0f);
        Saved().Inventory.Cash = Cash(4321);
        Resolve<IGameStateStorage>().Save();
        Restart();
        TakeWarnings();

        EXPECT_EQ(ContentsOf(elsewhere), before);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "preferences")));
        EXPECT_GT(fs::file_size(data / "reports" / "app_analytics.jsonl"), 0u);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
            if (entry.is_symlink()) {
                // Only as a damaged copy, set aside and never opened.
                EXPECT_THAT(entry.path().filename().string(),
                            testing::StartsWith("preferences.damaged-"));
            }
        }
        if (in.folder) {
            EXPECT_EQ(BytesOf(data / "preferences.damaged-1" / "inside"), "kept");
        }
        Launch();
        ReachBattle();
        EXPECT_EQ(Saved().Inventory.Cash.Amount(), 4321);
        Restart();
    }
    fs::remove_all(elsewhere);
}

} // namespace
} // namespace korvath
