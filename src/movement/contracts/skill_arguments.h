#pragma once

#include "engine/animation/humanoid.h"
#include "engine/physics/physics.h"

#include <string>
#include <utility>
#include <vector>

/// What the movement states hand to the skills that they launch.
namespace korvath {

/// The animation event on which each limb is put on the wall, or taken off it.
using LimbEvents = std::vector<std::pair<IkGoal, std::string>>;

/// The one argument of the skills that carry a climber over an edge.
struct ClimbTransition {
    Vec3 edgePosition;
    RaycastHit floorHit; ///< On the surface beyond the edge.
    LimbEvents attachEvents;
    LimbEvents freeEvents;
};

} // namespace korvath
