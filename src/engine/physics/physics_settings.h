#pragma once

#include "engine/core/math.h"
#include "engine/scene/layers.h"

#include <vector>

namespace korvath {

/// One row of the collision matrix. It holds both ways.
struct LayerExemption {
    Layer layer;
    LayerMask passesThrough;
};

struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f}; ///< Pulls rigid bodies; characters bring their own.
    /// Layers that neither stop each other nor set off each other's triggers. Queries ignore this.
    std::vector<LayerExemption> exemptions;
};

} // namespace korvath
