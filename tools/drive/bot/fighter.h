#pragma once

#include "engine/core/random.h"
#include "engine/platform/key.h"
#include "pathfinder.h"
#include "units/unit.h"

namespace korvath {

class Hands;

/// Plays a level at the keyboard: swings to the marker, fights whoever is nearest and evades blows.
class Fighter {
public:
    Fighter(Hands& hands, std::uint64_t seed) : _hands(hands), _random(seed) {}

    /// Decides the keys for the next frame.
    void Play(const IUnit& hero);

private:
    void Travel(const IUnit& hero, Vec3 goal);
    void Fight(const IUnit& hero, const IUnit& enemy);
    bool TryEvade(const IUnit& hero, const UnitList& enemies);
    void UseAnotherSkill(const IUnit& hero);
    void NoticeBeingStuck(const IUnit& hero);
    /// Holds the direction keys that come nearest to a direction in the world; none for zero.
    void Steer(Vec3 direction);
    void Press(std::string_view action, int frames = 2);

    Hands& _hands;
    Random _random;
    Pathfinder _pathfinder;
    int _framesThreatened = 0;
    int _framesUntilBlow = 0;
    int _framesUntilSwing = 0;
    int _framesTravelled = 0;
    int _detourFrames = 0;
    Vec3 _detour{0.0f};
    Vec3 _lastCheckedPosition{0.0f};
};

} // namespace korvath
