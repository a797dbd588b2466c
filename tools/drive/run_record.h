#pragma once

#include "engine/core/event.h"
#include "engine/core/subscription.h"
#include "engine/reflection/json.h"
#include "units/unit.h"

#include <atomic>
#include <chrono>
#include <map>
#include <set>

namespace korvath {

class IUnit;

/// What has happened in a run, for its last line of output. It also prints the log's warnings and
/// errors, and a line on how each level went, with what was earned and bought until the next.
class RunRecord final : public Tracked {
public:
    using Clock = std::chrono::steady_clock;

    RunRecord();

    /// Begins to count deaths and skills. The game's services must be bound.
    void WatchGame();
    /// Call it after each frame, saying whether the hero is now in a fight.
    void CountFrame(bool isFighting);
    void CountDrawing(Clock::duration wholeFrame);

    int Errors() const { return _errors; }
    int LevelsWon() const { return _levelsWon; }
    int Deaths() const { return _deaths; }
    Json Report() const;

private:
    /// The level being played, over all attempts.
    struct LevelTally {
        float fightSeconds = 0.0f;
        /// Of those, with no enemy standing near the hero: on the way, or lost.
        float farSeconds = 0.0f;
        float lowestHealth = 1.0f;
        int earlierDeaths = 0;
        int cashEarned = 0;
        std::vector<std::string> bought;
    };

    void WatchHero(IUnit& hero);
    /// `enemies` are those living now.
    void CountFight(bool isFighting, const UnitList& enemies, const Handle<IUnit>& hero);
    void CountCash();
    void ReportLevel();
    void Hash(float value);
    double WallSeconds() const;

    Clock::time_point _start = Clock::now();
    std::atomic<int> _errors = 0;
    int _levelsWon = 0;
    int _deaths = 0;
    bool _wasCelebrating = false;
    bool _isLevelWon = false;
    LevelTally _level;
    std::map<std::string, int> _skillsUsed;
    /// Every skill that any of the heroes played had.
    std::set<std::string> _heroSkills;
    int _lastCash = 0;
    Subscriptions _purchases;
    std::uint64_t _hash = 0xcbf29ce484222325;
    double _firstFrameSeconds = 0.0;
    std::vector<double> _frameMilliseconds;
    Subscription _log;
};

} // namespace korvath
