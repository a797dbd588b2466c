/*
 * Plays a death, a revive, a second death and a retry in the whole game, and compares what the
 * analytics journal on disk holds with the expected list. The journal is read from its beginning
 * each time, so the second comparison contains the events of the first.
 */
#include "engine/core/engine.h"
#include "engine/reflection/json.h"
#include "play/whole_game.h"
#include "units/unit.h"

#include <fstream>

namespace korvath {
namespace {

using FlowReportsTest = WholeGameTest;

/// The events that the analytics back end has written so far, as "name key=value", for the keys
/// that tell the steps of a death apart.
std::vector<std::string> DeathReports() {
    // A journal that cannot be opened gives an empty list.
    std::vector<std::string> events;
    std::ifstream journal(Engine::Current().Options().dataFolder / "reports" /
                          "app_analytics.jsonl");
    for (std::string line; std::getline(journal, line);) {
        const Json record = Json::Parse(line);
        std::string event = record["event"].AsString();
        // Keys are appended in this order, whatever their order in the record. Dump keeps the
        // quotes of strings, hence Action="Start" but Attempt=1.
        for (const char* key : {"Action", "Screen", "Attempt"}) {
            if (record["data"].Contains(key)) {
                event += std::string(" ") + key + "=" + record["data"][key].Dump();
            }
        }
        // The space after LevelPlay keeps out longer names that begin alike, and a LevelPlay
        // without any of the keys. StartReviveAds must match whole, so it passes only without
        // keys.
        if (event.starts_with("LevelPlay ") || event.starts_with("RespawnScreen") ||
            event.starts_with("AdWatch") || event == "StartReviveAds") {
            events.push_back(event);
        }
    }
    return events;
}

TEST_F(FlowReportsTest, ADeathReportsThePopupTheReviveAndTheRetryInTheOrderTheyHappen) {
    LaunchToBattle();
    KillHero();
    RunFor(3.2f);
    EXPECT_THAT(DeathReports(), testing::ElementsAre(R"(LevelPlay Action="Start" Attempt=1)",
                                                     R"(LevelPlay Action="Fail" Attempt=1)"))
        << "The respawn popup comes 3.5 s after the death";
    // This brings the time since the death to 3.7 s, past the popup's 3.5 s.
    RunFor(0.5f);
    Tap("Revive");
    AwaitState("GameLoopState");
    ReachBattle();
    // The revived hero cannot be hurt at first, so the second death has to wait for that to end.
    ASSERT_TRUE(RunUntil([] { return !game_view::Hero()->Has(attr::Invulnerable); }));
    // This death is reported as attempt 2, although the revive writes no Start of its own.
    KillHero();
    RunFor(4.0f);
    Tap("Retry");
    AwaitState("GameLoopState");

    // Below the first level of interstitials, a retry shows none and asks for none.
    EXPECT_THAT(DeathReports(),
                testing::ElementsAre(
                    R"(LevelPlay Action="Start" Attempt=1)", R"(LevelPlay Action="Fail" Attempt=1)",
                    R"(RespawnScreen Action="Show")", R"(AdWatchTriggered Screen="Revive")",
                    R"(RespawnScreen Action="TryRespawn")", R"(AdWatchStarted Screen="Revive")",
                    "StartReviveAds", R"(AdWatched Screen="Revive")",
                    R"(LevelPlay Action="Fail" Attempt=2)", R"(RespawnScreen Action="Show")",
                    R"(RespawnScreen Action="Skip")"));
}

} // namespace
} // namespace korvath
