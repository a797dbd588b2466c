#include "bot/bot.h"
#include "commands.h"
#include "driven_game.h"
#include "game_view.h"
#include "levels/game_factory.h"

namespace korvath {
namespace {

constexpr float PatienceSeconds = 120.0f;

float LevelProgress() {
    const Handle<ILevelLoop> level = game_view::Resolve<IGameFactory>().Level();
    return level && game_view::StateName() == "GameLoopState" ? level->Progress().Value() : 0.0f;
}

} // namespace

void PlayCampaign(DrivenGame& game, int levels) {
    PlayerBot bot(game);
    // Only getting further than ever counts, so that dying over and over is no progress.
    const auto progress = [&game] { return std::pair(game.record.LevelsWon(), LevelProgress()); };
    while (game.record.LevelsWon() < levels) {
        const auto furthest = progress();
        game.RunUntil([&] { return progress() > furthest; }, PatienceSeconds,
                      "the campaign to make progress", [&bot] { bot.Play(); });
    }
    bot.ReachBattle();
}

} // namespace korvath
