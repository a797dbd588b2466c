/*
 * Keeps the tally of a driven run and turns it into a line of text for each level won and a JSON
 * report at the end. Signals from the game add purchases, deaths and skill uses as they happen,
 * while `CountFrame` polls the rest: wins, time in fights, cash and a hash of the state. What
 * belongs to one level gathers in `_level`, which starts over once that level is told; the other
 * totals run on for the whole run.
 */
#include "run_record.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/injection/signal_bus.h"
#include "game_flow/game_state_machine.h"
#include "game_flow/states/game_complete_state.h"
#include "game_view.h"
#include "metagame/contracts/metagame_signals.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/factory/unit_factory.h"
#include "units/health/health_system.h"
#include "units/unit_events.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fmt/ranges.h>
#include <sys/resource.h>
#include <unistd.h>

namespace korvath {
namespace {

double Rounded(double value) {
    // Two decimals: 16.667 becomes 1666.7, then 1667, then 16.67.
    return std::round(value * 100.0) / 100.0;
}

// Sorts its own copy, so the caller's order stays. The rank is rounded down: of 10 values, 99
// percent gives 9 * 99 / 100 = 8, the second largest. `values` must not be empty, or the size less
// one wraps round.
double Percentile(std::vector<double> values, std::size_t percent) {
    std::ranges::sort(values);
    return values[(values.size() - 1) * percent / 100];
}

long PeakMemoryMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in KiB.
    return usage.ru_maxrss / 1024;
}

/// What is resident now, which can fall after a level has gone, unlike the peak.
long ResidentMemoryMebibytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) {
        return 0;
    }
    // The first two numbers of statm are the total and the resident size, both in pages: 25600
    // resident pages of 4096 bytes are 100 MiB. Unless both are read, the answer is 0.
    long pages = 0;
    long resident = 0;
    const int read = std::fscanf(file, "%ld %ld", &pages, &resident);
    std::fclose(file);
    return read == 2 ? resident * sysconf(_SC_PAGESIZE) / (1024 * 1024) : 0;
}

} // namespace

RunRecord::RunRecord() {
    _log = Log::Listen([this](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) {
            ++_errors;
        }
        if (level != LogLevel::Info) {
            fmt::print(stderr, "{}: {}\n", level == LogLevel::Error ? "error" : "warning", message);
        }
    });
}

void RunRecord::WatchGame() {
    // Hooks up each player unit as it spawns, so a hero spawned before this call is not watched.
    game_view::Resolve<IUnitFactory>().OnSpawnUnit().Add(this, [this](IUnit& unit) {
        if (unit.Team() == UnitType::Player) {
            WatchHero(unit);
        }
    });
    SignalBus& signals = Container::Root().Signals();
    _purchases += signals.Subscribe<SkillObtainedSignal>([this](const SkillObtainedSignal& signal) {
        _level.bought.push_back(signal.SkillId.ToString());
    });
    _purchases +=
        signals.Subscribe<CharacterUpgradedSignal>([this](const CharacterUpgradedSignal& signal) {
            _level.bought.push_back(
                fmt::format("{} {}", signal.CharacterId.ToString(), signal.CharacterLevel));
        });
}

void RunRecord::WatchHero(IUnit& hero) {
    for (const Handle<IActiveSkill>& skill : hero.CombatManager().ActiveSkills().AllSkills()) {
        _heroSkills.insert(skill->Key());
    }
    hero.Events().Subscribe<UnitDeathSignal>([this] { ++_deaths; }).Detach();
    hero.Events()
        .Subscribe<SkillStartSignal>(
            [this](const SkillStartSignal& signal) { ++_skillsUsed[signal.Skill->Key()]; })
        .Detach();
}

void RunRecord::CountFrame(bool isFighting) {
    const bool isCelebrating = game_view::Resolve<GameStateMachine>().IsIn<GameCompleteState>();
    // The exchange stores this frame's state and returns the last one's, so a win counts once, on
    // the frame that leaves the state, however long that lasted.
    if (std::exchange(_wasCelebrating, isCelebrating) && !isCelebrating) {
        ++_levelsWon;
        _isLevelWon = true;
    }
    // The reward and the shopping come after the win, so the level is told once the next begins.
    if (isFighting && std::exchange(_isLevelWon, false)) {
        ReportLevel();
    }
    // Counted after the report above, so that the first frame of a new fight goes to the new
    // level's totals.
    UnitList units = game_view::LivingEnemies();
    const Handle<IUnit> hero = game_view::Hero();
    CountFight(isFighting, units, hero);
    CountCash();

    if (hero) {
        units.push_back(hero);
    }
    for (const Handle<IUnit>& unit : units) {
        const Vec3 position = unit->Position();
        for (const float value : {position.x, position.y, position.z, unit->Health().CurrentHp()}) {
            Hash(value);
        }
    }
    // Draws from a copy, so the hash takes in the state of the shared generator without advancing
    // it and changing the game.
    Hash(Random(Random::Shared()).Value());
}

void RunRecord::CountFight(bool isFighting, const UnitList& enemies, const Handle<IUnit>& hero) {
    // Metres, beyond which the nearest enemy is still to be reached.
    constexpr float Near = 10.0f;
    // A fight needs a hero here, as he is used unchecked. With no living enemy `none_of` is true,
    // so that time counts as far too.
    if (isFighting) {
        _level.fightSeconds += Time::RealDelta();
        const Vec3 position = hero->Position();
        if (std::ranges::none_of(enemies, [position](const Handle<IUnit>& enemy) {
                return Distance(enemy->Position(), position) < Near;
            })) {
            _level.farSeconds += Time::RealDelta();
        }
        _level.lowestHealth = std::min(_level.lowestHealth, hero->Health().Normalize());
    }
}

/// Only rises count, so that spending is not taken from what was earned.
void RunRecord::CountCash() {
    const int cash = game_view::CashAmount();
    // Cash going 100, 130, 50, 70 adds 30, then 0, then 20.
    _level.cashEarned += std::max(0, cash - std::exchange(_lastCash, cash));
}

void RunRecord::ReportLevel() {
    fmt::print("level {}: {:.0f} s ({:.0f} s far from any enemy), lowest health {:.0f}%, {} "
               "deaths, earned {}, cash {}, bought [{}], rss {} MiB, peak {} MiB\n",
               game_view::LevelNumber() - 1, _level.fightSeconds, _level.farSeconds,
               _level.lowestHealth * 100.0f, _deaths - _level.earlierDeaths, _level.cashEarned,
               game_view::CashAmount(), fmt::join(_level.bought, ", "), ResidentMemoryMebibytes(),
               PeakMemoryMebibytes());
    // Keeps the running total of deaths, so that the next report can subtract it: 5 deaths by
    // then, with 3 kept here, are 2 for that level.
    _level = {.earlierDeaths = _deaths};
}

void RunRecord::CountDrawing(Clock::duration wholeFrame) {
    // Only the first call finds the list empty, so this keeps the time from the start of the
    // record to the first drawn frame.
    if (_frameMilliseconds.empty()) {
        _firstFrameSeconds = WallSeconds();
    }
    _frameMilliseconds.push_back(std::chrono::duration<double, std::milli>(wholeFrame).count());
}

Json RunRecord::Report() const {
    Json skills = Json::Object();
    for (const auto& [skill, uses] : _skillsUsed) {
        skills.Set(skill, uses);
    }
    Json unused = Json::Array();
    for (const std::string& skill : _heroSkills) {
        if (!_skillsUsed.contains(skill)) {
            unused.Add(Json(skill));
        }
    }
    // These stay 0 if the reading below fails before it sets them.
    int level = 0;
    int cash = 0;
    Guarded("reading the saved game", [&] {
        level = game_view::LevelNumber();
        cash = game_view::CashAmount();
    });
    Json report = Json::Object({{"levels_won", _levelsWon},
                                {"level", level},
                                {"cash", cash},
                                {"deaths", _deaths},
                                {"errors", Errors()},
                                {"skills_used", skills},
                                {"skills_unused", unused},
                                {"state_hash", fmt::format("{:016x}", _hash + std::uint64_t(cash))},
                                {"simulated_s", Rounded(Time::RealNow())},
                                {"wall_s", Rounded(WallSeconds())},
                                {"peak_rss_mib", PeakMemoryMebibytes()}});
    // A run that drew nothing has no frame times, and `Percentile` cannot take an empty list, so
    // these keys are left out.
    if (!_frameMilliseconds.empty()) {
        report.Set("first_frame_s", Rounded(_firstFrameSeconds));
        report.Set("frame_ms_p50", Rounded(Percentile(_frameMilliseconds, 50)));
        report.Set("frame_ms_p99", Rounded(Percentile(_frameMilliseconds, 99)));
    }
    return report;
}

void RunRecord::Hash(float value) {
    // Takes in the exact bits of the value, and the order counts: the same units in another order,
    // or a position off by the last bit, give another hash.
    _hash = (_hash ^ std::bit_cast<std::uint32_t>(value)) * 0x100000001b3; // FNV-1a
}

double RunRecord::WallSeconds() const {
    return std::chrono::duration<double>(Clock::now() - _start).count();
}

} // namespace korvath
