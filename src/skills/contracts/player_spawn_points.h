#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <vector>

namespace korvath {

/// A component of the level: the places at which the hero can begin it.
class IPlayerSpawnPoints : public virtual Tracked {
public:
    virtual std::vector<Vec3> Positions() const = 0;
};

} // namespace korvath
