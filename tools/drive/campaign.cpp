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

/// A level lost this often is beyond the bot: dying over and over is no progress.
constexpr int MostDeathsInALevel = 10;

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

/// Tells whether the campaign has got further: a level won, or further into the present attempt
/// at a level. A death begins the level again from its start, so it begins a new attempt, whose
/// progress is measured from there and not against the furthest that an earlier one reached.
class CampaignProgress {
public:
    explicit CampaignProgress(const RunRecord& record) : _record(record) {}

    /// Call it once a frame.
    bool HasAdvanced() {
        if (_record.LevelsWon() != _levelsWon) {
            _levelsWon = _record.LevelsWon();
            _deathsBeforeLevel = _record.Deaths();
            return Restart();
        }
        if (_record.Deaths() != _deaths) {
            return Restart();
        }
        // A dead hero's level is about to begin again: what it reads until then is no progress.
        const Handle<IUnit> hero = game_view::Hero();
        if (!hero || hero->Has(attr::Dead)) {
            return false;
        }
        const float progress = LevelProgress();
        return progress > std::exchange(_furthest, std::max(_furthest, progress));
    }

    int DeathsInLevel() const { return _record.Deaths() - _deathsBeforeLevel; }

private:
    bool Restart() {
        _deaths = _record.Deaths();
        _furthest = 0.0f;
        return true;
    }

    const RunRecord& _record;
    int _levelsWon = 0;
    int _deaths = 0;
    int _deathsBeforeLevel = 0;
    float _furthest = 0.0f;
};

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

void PlayCampaign(DrivenGame& game, int levels, float patienceSeconds) {
    PlayerBot bot(game);
    CampaignProgress progress(game.record);
    while (game.record.LevelsWon() < levels) {
        try {
            game.RunUntil([&] { return progress.HasAdvanced(); }, patienceSeconds,
                          "the campaign to make progress", [&bot] { bot.Play(); });
        } catch (const std::runtime_error& stall) {
            throw std::runtime_error(fmt::format("{}: {}", stall.what(), Whereabouts()));
        }
        if (progress.DeathsInLevel() >= MostDeathsInALevel) {
            throw std::runtime_error(fmt::format("the hero died {} times in level {}",
                                                 progress.DeathsInLevel(),
                                                 game_view::LevelNumber()));
        }
    }
    bot.ReachBattle();
}

} // namespace korvath
