#pragma once

#include "climber.h"
#include "engine/core/random.h"
#include "engine/platform/key.h"
#include "pathfinder.h"
#include "units/unit.h"

#include "engine/core/subscription.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

class Hands;

/// Plays a level at the keyboard: swings to the marker, fights whoever is nearest and evades blows.
class Fighter {
public:
    /// One who tries every skill goes on pressing for those that he has not yet seen start, until
    /// each has.
    Fighter(Hands& hands, std::uint64_t seed, bool isEvading = true, bool triesEverySkill = false)
        : _hands(hands), _random(seed), _isEvading(isEvading), _triesEverySkill(triesEverySkill),
          _climber([this](Vec3 direction) { Steer(direction); },
                   [this](Vec3 direction) { TurnCameraAlong(direction); }) {}

    /// Decides the keys for the next frame.
    void Play(const IUnit& hero);

private:
    void Travel(const IUnit& hero, Vec3 goal);
    void Fight(const IUnit& hero, const IUnit& enemy);
    bool TryEvade(const IUnit& hero, const UnitList& enemies);
    void UseAnotherSkill(const IUnit& hero);
    /// Notes each skill of the hero as it starts, from whatever press or move.
    void WatchSkills(const IUnit& hero);
    /// A press that would start a skill not yet seen; in a fight, now and then a jump and a press
    /// from the air. False when there is none to try.
    bool TryUnusedSkill(const IUnit& hero, const IUnit* enemy, bool isFighting);
    /// Jumps, and a moment later strikes from the air: some skills start only there.
    void JumpToStrike(const IUnit& enemy);
    void StrikeFromTheAir(const IUnit& hero, const IUnit* enemy);
    void NoticeBeingStuck(const IUnit& hero, Vec3 goal);
    /// Off the streets and getting nowhere: lets go of any wall and heads back to where the way
    /// was last whole. False when there is no such place near.
    bool HeadBackToTheStreets(const IUnit& hero);
    /// Swinging in at an enemy, holds a kick.
    void KickOnArrival(const IUnit& hero, Vec3 goal);
    /// Holds the direction keys that come nearest to a direction in the world; none for zero.
    void Steer(Vec3 direction);
    /// Drags the camera round, as a player does with the mouse, while it looks well away from the
    /// way: a swing or a jump goes where it looks.
    void TurnCameraAlong(Vec3 way);
    /// Whether a press of the strand button would strike or tie up an enemy, rather than zip the
    /// hero off to the nearest perch, as it does when there is nothing for it to strike.
    static bool WebWouldStrike(const IUnit& hero);
    void Press(std::string_view action, int frames = 2);
    /// The key bound to an action; Key::None for an action without one.
    Key KeyOf(std::string_view action);

    Hands& _hands;
    Random _random;
    bool _isEvading;
    bool _triesEverySkill;
    Handle<IUnit> _watchedHero;
    Subscription _skillStarts;
    std::set<std::string> _usedSkills;
    std::map<std::string, int> _triesOf;
    /// Presses to come, each so many frames after the one before.
    struct Step {
        int framesBefore = 0;
        std::string action;
        int heldFrames = 2;
        /// The frames are counted from when the hero's skill is over.
        bool afterSkill = false;
    };
    std::vector<Step> _pattern;
    Pathfinder _pathfinder;
    Climber _climber;
    int _framesThreatened = 0;
    int _framesUntilBlow = 0;
    int _framesUntilSwing = 0;
    int _framesTravelled = 0;
    int _detourFrames = 0;
    struct AirStrike {
        std::string_view action; ///< Empty when none is planned.
        int framesBefore = 0;    ///< From the jump to the first chance.
        int heldFrames = 0;
        float nearest = 0.0f; ///< Metres to the enemy, between which it is pressed.
        float farthest = 0.0f;
        int framesFlown = 0;
    };
    AirStrike _airStrike;
    int _framesUntilKick = 0;
    int _framesUntilCameraTurn = 0;
    float _lastGoalDistance = 0.0f;
    Vec3 _detour{0.0f};
    /// Where the detour heads, when it leads back to the streets rather than aside.
    std::optional<Vec3> _detourTo;
    bool _wasHeadingBack = false;
    Vec3 _lastCheckedPosition{0.0f};
    float _nearestToGoal = 0.0f;
    int _checksWithoutGain = 0;
    std::map<std::string, Key, std::less<>> _keys;
    /// Up, down, right and left, as Steer() holds them in every frame.
    std::optional<std::array<Key, 4>> _steeringKeys;
};

} // namespace korvath
