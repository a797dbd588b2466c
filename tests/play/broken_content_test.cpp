/*
 * Starts the game on shipped content with small text edits and checks what it says about them.
 * Each case follows the same path: restart, put the edited text into the content library, load the
 * "boot" scene, then read the outcome. Content that cannot be used must make the game quit with a
 * failure naming the file or field, while a cooldown without effect only gives a warning and the
 * game goes on into battle. The edits live in the library alone; the files on disk are only read.
 */
#include "engine/content/content_library.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/core/installation.h"
#include "play/whole_game.h"

#include <array>
#include <fstream>

namespace korvath {
namespace {

using testing::AllOf;
using testing::HasSubstr;

class BrokenContentTest : public WholeGameTest {
public:
    /// Replaces the first `from` in the shipped asset by `to`, for the next start.
    static void Break(const std::string& id, std::string_view from, std::string_view to) {
        // The text comes from the file on disk, not from the library, so a second call for the
        // same id starts again from the shipped text and drops the first edit. Give each id one
        // edit per start.
        ContentLibrary& library = ContentLibrary::Current();
        std::ifstream file(installation::ContentFolder().parent_path() / library.FileOf(id),
                           std::ios::binary);
        // Read as raw bytes, so that line ends and everything else around the edit stay as they
        // are on disk.
        std::string text(std::istreambuf_iterator<char>(file), {});
        const std::size_t at = text.find(from);
        // Without this check a `from` that is not found would make `replace` throw, npos being
        // past the end of the text. The assertion leaves only this function: the calling test runs
        // on, with the failure recorded.
        ASSERT_NE(at, std::string::npos) << from << " is not in " << id;
        library.AddText(id, text.replace(at, from.size(), to));
    }

    /// True once the game has asked to quit, within a few seconds.
    bool Stops() {
        return RunUntil([] { return Engine::Current().IsQuitRequested(); }, 5.0f);
    }

    // "none" stands in when nothing has failed, so a substring check then fails with a readable
    // text.
    static std::string Failure() { return ContentLibrary::Current().Failure().value_or("none"); }
};

TEST_F(BrokenContentTest, TheGameStopsAtOnceNamingTheFileAndTheField) {
    // One edit, and the pieces of text that must all appear in the failure message, in whatever
    // order.
    struct Case {
        std::string id;
        std::string from;
        std::string to;
        std::vector<std::string> named;
    };
    // The edits break different layers. A doubled comma is no JSON, and the byte 0xff can never
    // occur in UTF-8; 1e300 is well-formed JSON but larger than any built-in integer holds; an
    // `$include` may name a lost file or its own; a health of 0 or a negative price parses well
    // and fails only on its value.
    for (const Case& broken : std::vector<Case>{
             {"game_config",
              "0.25,",
              "0.25,,",
              {"content/metagame/game_config.json: parse error at line 5"}},
             {"config_campaign",
              R"("campaign_levels")",
              "5",
              {"game_config.json", "Campaign.LevelsDatabaseId"}},
             {"config_campaign",
              R"("CampaignLevel": 1,)",
              R"("CampaignLevel": 1e300,)",
              {"Campaign.RegularRewardSet[0].CampaignLevel", "1e+300"}},
             {"game_config", R"("config_campaign")", R"("config_lost")", {"config_lost"}},
             {"game_config",
              R"({"$include": "config_features"})",
              R"({"$include": "game_config"})",
              {"GameFeatures"}},
             {"config_features", "{", R"({"$include": "config_features",)", {"config_features"}},
             {"phrases_battle", "\"", "\"\xff", {"content/phrases/phrases_battle.json"}},
             {"character_1_vornik",
              R"("Value": 200)",
              R"("Value": 0)",
              {"CharacterSet[0].Levels[0]: Stats[0]: baseHealth must be above 0, not 0"}},
             {"enemy_stats_blinker",
              R"("Value": 50)",
              R"("Value": -50)",
              {"EnemySet", "baseHealth must be above 0, not -50"}},
             {"config_campaign",
              R"("Amount": 180)",
              R"("Amount": -180)",
              {"Campaign.RegularRewardSet[0]: Rewards[0].Content.Resource.Amount",
               "cannot be negative"}},
             {"skill_tree_zeffa",
              R"("Amount": 150)",
              R"("Amount": -150)",
              {"LevelUpPrice: Resources[0].Amount: a price cannot be negative"}},
             // An enemy that no level sends before the second: found at the start all the same.
             {"club_combo",
              R"("breakPriority": 2,)",
              R"("cooldown": "long", "breakPriority": 2,)",
              {"content/enemies/club/club_combo.json", "cooldown"}},
         }) {
        SCOPED_TRACE(broken.id + ": " + broken.to);
        // The order matters: restart first, then edit, then load "boot", so that the edit is in
        // the library when the content is read.
        Restart({.dataFolder = TemporaryFolder()});
        Break(broken.id, broken.from, broken.to);
        SceneManager::Current().Load("boot");
        // Fatal on purpose: a game still running has no exit status or failure to check. It ends
        // the whole test, so later rows do not run.
        ASSERT_TRUE(Stops()) << "still in " << game_view::StateName();
        EXPECT_NE(Engine::Current().ExitStatus(), 0);
        for (const std::string& name : broken.named) {
            EXPECT_THAT(Failure(), HasSubstr(name));
        }
        TakeErrors();
    }
}

TEST_F(BrokenContentTest, ACooldownThatItsEnemysTurnsOutlastIsToldAtTheStartNamingTheFile) {
    const std::string melee = R"("groupId": "Melee", "groupPriority": 1, "maxAttackers": )";
    const std::string anchor = R"("breakPriority": 2,)";
    // The anchor is put back after the new field, so the edit only adds a cooldown and leaves
    // `breakPriority` as shipped.
    const std::array<std::string, 3> shortCooldown{"club_combo", anchor,
                                                   R"("cooldown": 1.8, )" + anchor};
    struct Case {
        const char* name;
        // Each edit is id, from, to, the arguments of `Break`; an empty list starts the shipped
        // content.
        std::vector<std::array<std::string, 3>> edits;
        // Told when the cooldown is over before the enemy's next turn can come in any brain. The
        // shipped gap is 0.15 + 1.8 = 1.95 s: a cooldown of 1.8 is told, 2.5 is not. With one
        // token resting 3 s however the turn ends, 2.5 is told; with the shipped 0.7 to 0.8 s
        // after an interrupted turn, it is not.
        bool isTold;
    };
    // The club's turns start at least 0.15 + 1.8 s apart under every brain.
    for (const Case& test : std::vector<Case>{
             {"as shipped", {}, false},
             {"shorter than the turns", {shortCooldown}, true},
             {"longer than the turns",
              {{"club_combo", anchor, R"("cooldown": 2.5, )" + anchor}},
              false},
             {"shorter than the single token's rest in every brain",
              {{"club_combo", anchor, R"("cooldown": 2.5, )" + anchor},
               {"brain_base", melee + R"(2, "tokenCooldown": 2, "takeBackTokenCooldown": 0.8)",
                melee + R"(1, "tokenCooldown": 3, "takeBackTokenCooldown": 3)"},
               {"brain_fierce", melee + R"(2, "tokenCooldown": 1.7, "takeBackTokenCooldown": 0.7)",
                melee + R"(1, "tokenCooldown": 3, "takeBackTokenCooldown": 3)"},
               {"brain_gentle",
                R"("maxAttackers": 1, "tokenCooldown": 1.2, "takeBackTokenCooldown": 0.8)",
                R"("maxAttackers": 1, "tokenCooldown": 3, "takeBackTokenCooldown": 3)"}},
              true},
             // A turn cut short gives its token back sooner, and that sets the least gap.
             {"shorter than a used token's rest, longer than an interrupted one's",
              {{"club_combo", anchor, R"("cooldown": 2.5, )" + anchor},
               {"brain_base", melee + R"(2, "tokenCooldown": 2,)",
                melee + R"(1, "tokenCooldown": 3,)"},
               {"brain_fierce", melee + R"(2, "tokenCooldown": 1.7,)",
                melee + R"(1, "tokenCooldown": 3,)"},
               {"brain_gentle", R"("maxAttackers": 1, "tokenCooldown": 1.2)",
                R"("maxAttackers": 1, "tokenCooldown": 3)"}},
              false},
         }) {
        SCOPED_TRACE(test.name);
        Restart({.dataFolder = TemporaryFolder()});
        for (const auto& [id, from, to] : test.edits) {
            Break(id, from, to);
        }
        SceneManager::Current().Load("boot");
        ReachBattle();
        // One single warning must hold all three pieces; spread over several warnings they do not
        // match.
        const auto told = testing::Contains(
            AllOf(HasSubstr("content/enemies/club/club_combo.json: cooldown"),
                  HasSubstr("the enemy Club"), HasSubstr("enemy_melee_behaviour.json")));
        if (test.isTold) {
            EXPECT_THAT(TakeWarnings(), told);
        } else {
            // Other warnings may be there; only this one must be missing.
            EXPECT_THAT(TakeWarnings(), testing::Not(told));
        }
        // Unlike the broken content above, a useless cooldown must not stop the game.
        EXPECT_FALSE(Engine::Current().IsQuitRequested());
    }
}

TEST_F(BrokenContentTest, ACooldownGivenInAUnitsListOfSkillsIsToldToHaveNoEffect) {
    Restart({.dataFolder = TemporaryFolder()});
    // The opening bracket in the searched text ties the edit to the head of the list, hence index
    // 0 in the expected warning. The plain id becomes an object that names the same skill and adds
    // a cooldown.
    Break("club_preset", R"(["club_combo",)", R"([{"skillModel": "club_combo", "cooldown": 3},)");
    SceneManager::Current().Load("boot");
    ReachBattle();
    EXPECT_THAT(TakeWarnings(),
                testing::Contains(AllOf(HasSubstr("content/enemies/club/club_preset.json: "
                                                  "skills.activeSkills[0]: cooldown"),
                                        HasSubstr("no effect"))));
}

} // namespace
} // namespace korvath
