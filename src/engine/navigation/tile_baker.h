#pragma once

#include "engine/navigation/nav_mesh_settings.h"
#include "engine/physics/convex_shape.h"

#include <optional>
#include <span>
#include <vector>

namespace korvath {

/// Ground inside `shape` belongs to the area with this number.
struct NavAreaShape {
    ConvexShape shape;
    int area = 0;
};

/// One square of the navigation mesh in Detour's format. The caller takes over the memory.
struct BakedTile {
    unsigned char* data = nullptr;
    int size = 0;
};

/// The column of space whose solids shape the tile at (`x`, `z`); it is wider than the tile.
Bounds TileSurroundings(const NavMeshSettings& settings, int x, int z);

/// Finds where a walker can stand on `solids` within one tile. Nothing when it can stand nowhere.
std::optional<BakedTile> BakeTile(const NavMeshSettings& settings, int x, int z,
                                  std::span<const ConvexShape> solids,
                                  std::span<const NavAreaShape> areas);

} // namespace korvath
