#pragma once

#include "engine/core/geometry.h"

#include <cfloat>
#include <cstdint>
#include <utility>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
struct dtMeshTile;

namespace korvath {

/// Finds the polygon of a navigation mesh that is nearest to a point, within a box around it.
///
/// It gives the very answer of Detour's own nearest-polygon query, bit for bit: polygons are
/// weighed by the same measure, and of equals the one that Detour weighs first wins. Detour works
/// out the bounds of every polygon of every tile that the box touches, for every question; here
/// each tile files its polygons' bounds in a coarse grid once, the first time it is searched. A
/// question looks only at the polygons filed where the box is, and measures only those whose
/// bounds lie near enough to beat the best so far.
///
/// Tiles may be added to the mesh between searches. Once a tile is removed, or the mesh is made
/// anew, `Forget` must be called before the next search.
class NearestPolygonSearch {
public:
    struct Answer {
        unsigned polygon = 0; ///< None when zero.
        Vec3 point{0.0f};
    };

    /// Nothing when `center` or `halfExtents` is not finite, as with Detour.
    Answer Find(const dtNavMeshQuery& query, Vec3 center, Vec3 halfExtents,
                const dtQueryFilter& filter);
    void Forget() { _grids.clear(); }

    /// Where a search looks.
    struct Box {
        Vec3 low;
        Vec3 high;
    };

private:
    /// A tile's polygons, filed by the cells of a grid over the tile that their bounds touch.
    struct TileGrid {
        bool isSet = false;
        float low[2]{};            ///< The grid's corner, in x and z.
        float cellSize[2]{};       ///< In x and z.
        std::vector<float> bounds; ///< Six a polygon: lowest x, y, z, then highest x, y, z.
        int words = 0;             ///< In the set of one cell.
        /// By cell, the set of polygons whose bounds touch it: one bit a polygon, by number.
        std::vector<std::uint64_t> cells;
    };

    struct Nearest {
        Answer answer;
        float distance = FLT_MAX; ///< Squared, or how far off a climb it is for a point over it.
        std::uint64_t order = 0;  ///< Of the answer, in Detour's order: tile, then polygon.
        int tiles = 0;            ///< Searched so far.
    };

    void SearchTile(const dtNavMeshQuery& query, const dtMeshTile& tile, Vec3 center,
                    const Box& box, const dtQueryFilter& filter, Nearest& nearest);
    /// Leaves in `_near` the polygons filed in the cells under the box.
    void GatherNear(const TileGrid& grid, const Box& box);
    const TileGrid& GridOf(const dtNavMesh& mesh, const dtMeshTile& tile);
    static void File(const dtMeshTile& tile, TileGrid& grid);
    /// The cells that a span of x (axis 0) or z (axis 1) covers, kept inside the grid.
    static std::pair<int, int> CellSpan(const TileGrid& grid, int axis, float low, float high);

    std::vector<TileGrid> _grids;     ///< By the tile's place in the mesh.
    std::vector<std::uint64_t> _near; ///< Reused by each search.
    /// Reused by each search: polygons not under the point, with how far aside they lie.
    std::vector<std::pair<int, float>> _aside;
};

} // namespace korvath
