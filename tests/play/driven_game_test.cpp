/*
 * Plays whole games in this process through DrivenGame, with a bot, random input or a script in
 * control, and checks the report made at the end. The report's counters show how far a run got,
 * and its state hash shows whether two runs played out alike. Comparing hashes of runs that differ
 * in one respect pins down what may influence a fight: the seed and the game's own random numbers,
 * but not drawing or cosmetic randomness.
 */
#include "drive/commands.h"
#include "drive/driven_game.h"
#include "drive/game_view.h"
#include "engine/assets/image_data.h"
#include "engine/core/installation.h"
#include "engine/core/random.h"
#include "levels/game_factory.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/damage_object.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace korvath {
namespace {

// Each call builds a game of its own and closes it with the report, so runs compared with each
// other share no DrivenGame. The error check applies to every run made through here.
Json Drive(DriveOptions options, const std::function<void(DrivenGame&)>& command) {
    DrivenGame game(std::move(options));
    command(game);
    const Json report = game.Finish();
    EXPECT_EQ(report["errors"].AsInt(), 0);
    return report;
}

TEST(DrivenGameTest, TheBotWinsThreeLevels) {
    const Json report = Drive({}, [](DrivenGame& game) { PlayCampaign(game, 3); });
    EXPECT_EQ(report["levels_won"].AsInt(), 3);
    // Three wins starting from level 1 leave the player at level 4.
    EXPECT_EQ(report["level"].AsInt(), 4);
    for (const char* skill : {"web_swinging", "hero_evade"}) {
        EXPECT_NE(report["skills_used"].Dump().find(skill), std::string::npos) << skill;
    }
}

/// Kills the hero whenever the level has got past `progress` in an attempt, up to `times` times.
Subscription KillTheHeroPast(float progress, int times) {
    // `times` is the lambda's own copy, counted down across frames, hence mutable. The check for
    // Dead keeps one death from using up several counts, and a living enemy is required because
    // the blow needs an inflictor. The caller must hold the subscription for as long as the deaths
    // are wanted.
    return Engine::Current().OnPhase(FramePhase::LateUpdate, [progress, times]() mutable {
        const Handle<ILevelLoop> level = game_view::Resolve<IGameFactory>().Level();
        const Handle<IUnit> hero = game_view::Hero();
        if (times > 0 && level && level->Progress().Value() > progress && hero &&
            !hero->Has(attr::Dead) && !game_view::LivingEnemies().empty()) {
            --times;
            DamageObject deadly;
            deadly.data.damage = 100000.0f;
            deadly.TemporaryData.Inflictor = game_view::LivingEnemies().front();
            hero->CombatManager().TakeHit(deadly);
        }
    });
}

// A death begins the level again from its start. The attempt after it is given the whole patience
// to get further, and need not overtake the one before in the time that that one left.
TEST(DrivenGameTest, ALevelLostLateIsWonOnTheRetryWithAsLittlePatienceAsItNeeds) {
    const Json report = Drive({}, [](DrivenGame& game) {
        const Subscription blow = KillTheHeroPast(0.7f, 1);
        PlayCampaign(game, 1, 60.0f);
    });
    EXPECT_EQ(report["levels_won"].AsInt(), 1);
    EXPECT_EQ(report["deaths"].AsInt(), 1);
}

TEST(DrivenGameTest, DyingOverAndOverInALevelEndsTheCampaign) {
    // Drive is not used, since the campaign is expected to throw before any report is made. The
    // 100 allowed deaths lie well above the 10 at which the campaign gives up.
    DrivenGame game({});
    const Subscription blows = KillTheHeroPast(0.0f, 100);
    EXPECT_THROW(
        {
            try {
                PlayCampaign(game, 1);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "the hero died 10 times in level 1");
                // Rethrown so that EXPECT_THROW still sees the exception after its text has been
                // checked.
                throw;
            }
        },
        std::runtime_error);
}

TEST(DrivenGameTest, ABotHeldBackNeitherEvadesNorSpends) {
    const auto threeLevels = [](DrivenGame& game) { PlayCampaign(game, 3); };
    const Json report = Drive({.noEvade = true, .noBuy = true}, threeLevels);
    EXPECT_EQ(report["levels_won"].AsInt(), 3);
    EXPECT_EQ(report["skills_used"].Dump().find("hero_evade"), std::string::npos);
    EXPECT_GT(report["cash"].AsInt(), Drive({}, threeLevels)["cash"].AsInt())
        << "the free bot has bought a skill by now, and the held-back one has not";
}

TEST(DrivenGameTest, TheSeedAloneDecidesTheGame) {
    const auto hashOf = [](std::uint64_t seed) {
        return Drive({.seed = seed},
                     [](DrivenGame& game) { PlayArena(game, 4, 10.0f); })["state_hash"]
            .AsString();
    };
    const std::string first = hashOf(7);
    // The same seed must repeat the hash exactly; the other seed below shows that the hash can
    // tell two fights apart.
    EXPECT_EQ(hashOf(7), first);
    EXPECT_NE(hashOf(8), first);
}

TEST(DrivenGameTest, ADrawForTheEyeAloneLeavesTheFightAsItWas) {
    // As a view that is polished to draw one more number for each frame would.
    const auto hashWith = [](Random& (*source)()) {
        return Drive({.seed = 7},
                     [source](DrivenGame& game) {
                         // A null source gives an empty subscription, so the plain run draws
                         // nothing extra. Otherwise one number is drawn in each frame, from either
                         // the cosmetic or the shared source.
                         const Subscription polish =
                             source ? Engine::Current().OnPhase(FramePhase::LateUpdate,
                                                                [source] { source().Value(); })
                                    : Subscription();
                         PlayArena(game, 4, 10.0f);
                     })["state_hash"]
            .AsString();
    };
    const std::string plain = hashWith(nullptr);
    EXPECT_EQ(hashWith(&Random::Cosmetic), plain);
    EXPECT_NE(hashWith(&Random::Shared), plain)
        << "the hash would notice a draw from the game's own";
}

TEST(DrivenGameTest, AMonkeyCausesNoErrors) {
    Drive({.allSkills = true}, [](DrivenGame& game) { PlayMonkey(game, 60.0f); });
}

TEST(DrivenGameTest, ADrawnFightShowsAPictureAndPlaysAsAnUndrawnOneDoes) {
    const auto fight = [](DrivenGame& game) { PlayArena(game, 2, 2.0f); };
    const DriveOptions undrawn{.quality = GraphicsPreset::Low};
    // Copied from the undrawn options, so the two runs differ in nothing but the drawing and their
    // hashes can be compared.
    DriveOptions drawn = undrawn;
    drawn.drawSize = PixelSize{320, 180};

    ImageData picture;
    const Json report = Drive(drawn, [&](DrivenGame& game) {
        fight(game);
        picture = game.Screenshot();
    });
    // Counts the distinct byte values, of which there can be 256 at most. A blank or
    // single-coloured picture would have only a handful.
    const std::set<std::uint8_t> shades(picture.pixels.begin(), picture.pixels.end());
    EXPECT_GT(shades.size(), 150u);
    EXPECT_GT(report["frame_ms_p50"].AsDouble(), 0.0);
    EXPECT_EQ(report["state_hash"].AsString(), Drive(undrawn, fight)["state_hash"].AsString());
}

TEST(DrivenGameTest, ANewPlayerWhoDoesOnlyWhatThePromptsSayWinsTheFirstLevel) {
    const std::filesystem::path script = installation::ContentFolder().parent_path() /
                                         "tools/drive/scripts/first_level_by_the_prompts.txt";
    const Json report = Drive({}, [&](DrivenGame& game) { PlayScript(game, script); });
    EXPECT_EQ(report["levels_won"].AsInt(), 1);
    EXPECT_EQ(report["deaths"].AsInt(), 0);
}

TEST(DrivenGameTest, AScriptStopsAtTheLineThatFails) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / fmt::format("korvath-{}.script", getpid());
    std::ofstream(file) << "play until fighting # through start-up\n\nkey Escape\ntap Resume\nwait "
                           "0.5\nexpect not widget Resume\nexpect level > 1\n";
    DrivenGame game({});
    try {
        PlayScript(game, file);
        ADD_FAILURE() << "The last line should have failed";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(":7: expect level > 1"), std::string::npos)
            << error.what();
    }
    std::filesystem::remove(file);
}

} // namespace
} // namespace korvath
