#include "bot/bot.h"
#include "commands.h"
#include "driven_game.h"
#include "engine/core/time.h"
#include "game_view.h"
#include "levels/game_factory.h"
#include "units/factory/unit_preset.h"
#include "units/health/health_system.h"
#include "units/stats/unit_stats.h"

#include <fmt/format.h>

namespace korvath {
namespace {

/// The longest that a level should take, so that one begun again after a death can catch up.
constexpr float PatienceSeconds = 180.0f;

Handle<IUnit> NearestEnemy(const IUnit& hero) {
    const UnitList enemies = game_view::LivingEnemies();
    const auto nearest = std::ranges::min_element(enemies, {}, [&hero](Handle<IUnit> enemy) {
        return Distance(enemy->Position(), hero.Position());
    });
    return nearest != enemies.end() ? *nearest : nullptr;
}

float LevelProgress() {
    const Handle<ILevelLoop> level = game_view::Resolve<IGameFactory>().Level();
    return level && game_view::StateName() == "GameLoopState" ? level->Progress().Value() : 0.0f;
}

/// Where a stalled campaign stands, to tell a hard fight from a hero who is lost.
std::string Whereabouts() {
    const Handle<IUnit> hero = game_view::Hero();
    const Handle<IUnit> enemy = hero ? NearestEnemy(*hero) : nullptr;
    const std::string heroState =
        !hero    ? std::string("absent")
        : !enemy ? fmt::format("at {:.0f}% health", hero->Health().Normalize() * 100.0f)
                 : fmt::format("at {:.0f}% health {}, {:.0f} m from {} at {:.0f}% {}",
                               hero->Health().Normalize() * 100.0f, hero->Attributes().ToString(),
                               Distance(enemy->Position(), hero->Position()),
                               enemy->Stats().Preset()->id, enemy->Health().Normalize() * 100.0f,
                               enemy->Attributes().ToString());
    // A game left at a standstill looks like a hard fight that nobody wins.
    const std::string pace =
        Time::Scale() == 1.0f ? std::string() : fmt::format(", time scale {:.2f}", Time::Scale());
    return fmt::format("level {} at {:.0f}%, {} enemies standing, hero {}{}",
                       game_view::LevelNumber(), LevelProgress() * 100.0f,
                       game_view::LivingEnemies().size(), heroState, pace);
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
