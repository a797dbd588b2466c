#include "bot/bot.h"
#include "commands.h"
#include "driven_game.h"
#include "game_view.h"
#include "levels/game_factory.h"
#include "units/health/health_system.h"

#include <fmt/format.h>
#include <limits>

namespace korvath {
namespace {

constexpr float PatienceSeconds = 120.0f;

float NearestEnemyDistance(const IUnit& hero) {
    float nearest = std::numeric_limits<float>::infinity();
    for (const Handle<IUnit>& enemy : game_view::LivingEnemies()) {
        nearest = std::min(nearest, Distance(enemy->Position(), hero.Position()));
    }
    return nearest;
}

float LevelProgress() {
    const Handle<ILevelLoop> level = game_view::Resolve<IGameFactory>().Level();
    return level && game_view::StateName() == "GameLoopState" ? level->Progress().Value() : 0.0f;
}

/// Where a stalled campaign stands, to tell a hard fight from a hero who is lost.
std::string Whereabouts() {
    const Handle<IUnit> hero = game_view::Hero();
    return fmt::format(
        "level {} at {:.0f}%, {} enemies standing, hero {}", game_view::LevelNumber(),
        LevelProgress() * 100.0f, game_view::LivingEnemies().size(),
        hero ? fmt::format("at {:.0f}% health, {:.0f} m from the nearest enemy",
                           hero->Health().Normalize() * 100.0f, NearestEnemyDistance(*hero))
             : std::string("absent"));
}

} // namespace

void PlayCampaign(DrivenGame& game, int levels) {
    PlayerBot bot(game);
    // Only getting further than ever counts, so that dying over and over is no progress.
    const auto progress = [&game] { return std::pair(game.record.LevelsWon(), LevelProgress()); };
    while (game.record.LevelsWon() < levels) {
        const auto furthest = progress();
        try {
            game.RunUntil([&] { return progress() > furthest; }, PatienceSeconds,
                          "the campaign to make progress", [&bot] { bot.Play(); });
        } catch (const std::runtime_error& stall) {
            throw std::runtime_error(fmt::format("{}: {}", stall.what(), Whereabouts()));
        }
    }
    bot.ReachBattle();
}

} // namespace korvath
