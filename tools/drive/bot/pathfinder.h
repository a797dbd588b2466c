#pragma once

#include "engine/core/math.h"

#include <vector>

namespace korvath {

/// Finds the way through the streets, as a player who knows the city would.
class Pathfinder {
public:
    /// The next place to head for in a straight line.
    Vec3 NextCorner(Vec3 from, Vec3 goal);

private:
    void Plan(Vec3 from, Vec3 goal);

    std::vector<Vec3> _corners;
    double _plannedAt = -1.0e9;
};

} // namespace korvath
