#pragma once

#include "engine/physics/physics.h"
#include "units/unit.h"

#include <functional>
#include <optional>

namespace korvath {

/// Takes a hero who can climb up a wall near him and onto its roof, as a player tries each of the
/// hero's moves: on the way up he goes round the wall's corner if there is one near. Once he has
/// hauled himself onto a roof and gone round a corner, it looks for no more walls; until he has
/// gone round one, it looks only for walls with a corner, and leaves a fight for one. A gap between
/// two blocks is no corner.
class Climber {
public:
    using Steering = std::function<void(Vec3 direction)>;

    /// `look` turns the camera that way, as a player drags it.
    Climber(Steering steer, Steering look) : _steer(std::move(steer)), _look(std::move(look)) {}

    /// Whether it has the keys in this frame. `isQuiet` says that no enemy is near enough to
    /// leave the fight for.
    bool Play(const IUnit& hero, bool isQuiet);

    /// The wall within reach that would take him onto a roof soonest, with nothing in the way to
    /// it; preferably, or only, one with a corner near.
    static std::optional<RaycastHit> FindWall(const IUnit& hero, bool withCorner = false);

private:
    enum class Stage { Looking, Approaching, Climbing, Done };

    /// The way along the wall to its nearer outer corner, if one is as near as `farthest`.
    static std::optional<Vec3> FindCorner(Vec3 foot, Vec3 normal, float farthest);
    void SteerOnWall(const IUnit& hero);
    /// Holds the keys for that stick, which on a wall reads up and across it.
    void SteerOnWall(Vec2 stick);
    void GiveUp(int framesBeforeNextLook);

    Steering _steer;
    Steering _look;
    Stage _stage = Stage::Looking;
    std::optional<RaycastHit> _wall;
    std::optional<Vec3> _toCorner;
    int _framesInStage = 0;
    int _framesUntilLook = 0;
    bool _hasHauled = false;
    bool _hasTurnedCorner = false;
};

} // namespace korvath
