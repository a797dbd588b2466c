#pragma once

#include "engine/core/math.h"

#include <optional>
#include <vector>

namespace korvath {

/// Finds the way through the streets, as a player who knows the city would.
class Pathfinder {
public:
    /// The next place to head for in a straight line.
    Vec3 NextCorner(Vec3 from, Vec3 goal);
    /// Whether the ground below was on the streets when last planned: not in the water, nor on a
    /// roof.
    bool IsOnStreets() const { return _isOnStreets; }
    /// Where on the streets the last whole way began.
    std::optional<Vec3> LastKnownStreet() const { return _lastKnownStreet; }

private:
    void Plan(Vec3 from, Vec3 goal);

    std::vector<Vec3> _corners;
    bool _isOnStreets = true;
    std::optional<Vec3> _lastKnownStreet;
    double _plannedAt = -1.0e9;
};

} // namespace korvath
