#pragma once

#include "engine/scene/layers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvath {

/// A set of navigation areas: bit n stands for area number n.
using NavAreaMask = std::uint16_t;
inline constexpr NavAreaMask allNavAreas = 0xffff;

/// The walker that the navigation mesh is made for. Lengths are in metres.
struct NavMeshSettings {
    /// At most 16. An area's number is its place here; ground outside every volume is in the first.
    std::vector<std::string> areas{"Walkable", "SpawnZone"};
    /// The layers whose solid colliders are ground or in the way.
    LayerMask layers = LayerMask::All();
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.3f;
    float maxSlope = 45.0f; ///< Degrees.
    float cellSize = 0.25f; ///< Halving it makes baking four times slower.
    float cellHeight = 0.1f;
    float tileSize = 24.0f;
    /// A way round that strays further than this from the box around a path's ends may be missed.
    float maxDetour = 24.0f;
};

} // namespace korvath
