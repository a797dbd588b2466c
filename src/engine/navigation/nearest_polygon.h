#pragma once

#include "engine/core/geometry.h"

#include <array>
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
/// each tile files its polygons' bounds in two grids once, the first time it is searched: a coarse
/// one by where they lie, and a fine one by the points straight above and below them. A question
/// first measures the polygons straight above or below its point, and is done when one of them has
/// the point on it; otherwise it looks at the polygons filed where the box is, and measures only
/// those whose bounds lie near enough to beat the best so far.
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
    void Forget() {
        _grids.clear();
        _onPolygons.fill({});
    }

    /// Where a search looks.
    struct Box {
        Vec3 low;
        Vec3 high;
    };

private:
    /// A tile's polygons, filed by the cells of a grid over the tile that their bounds touch.
    struct TileGrid {
        bool isSet = false;
        float low[2]{};             ///< The grid's corner, in x and z.
        float cellSize[2]{};        ///< In x and z, of the coarse grid.
        std::vector<float> bounds;  ///< Six a polygon: lowest x, y, z, then highest x, y, z.
        std::vector<float> heights; ///< Two a polygon: the lowest and highest y of its surface.
        int words = 0;              ///< In the set of one cell.
        /// By cell, the set of polygons whose bounds touch it: one bit a polygon, by number.
        std::vector<std::uint64_t> cells;
        /// Likewise in the fine grid, by the cells that their bounds, and a little more, cover.
        std::vector<std::uint64_t> pointCells;
    };

    /// A tile that a search looks at, in Detour's order.
    struct PlacedTile {
        const dtMeshTile* tile = nullptr;
        std::size_t grid = 0; ///< Its place in the mesh, and so in `_grids`.
        unsigned base = 0;    ///< Of its polygons' references.
    };

    struct Nearest {
        Answer answer;
        float distance = FLT_MAX; ///< Squared, or how far off a climb it is for a point over it.
        std::uint64_t order = 0;  ///< Of the answer, in Detour's order: tile, then polygon.
        bool isOver = false;      ///< The answer lies straight above or below the point.
    };

    /// An answer that lies straight above or below the point asked about, and so on its polygon
    /// with the point's own x and z.
    struct OnPolygon {
        unsigned polygon = 0;
        Vec3 point{0.0f};
    };

    void Weigh(const dtNavMeshQuery& query, const PlacedTile& tile, int index,
               std::uint64_t tileOrder, Vec3 center, Nearest& nearest);
    /// Where an answer on a polygon at `point` is kept.
    static std::size_t OnPolygonSlot(Vec3 point);
    /// A filed tile with its grid and Detour's tile, and where it comes in Detour's order.
    struct TileView {
        const PlacedTile& placed;
        const TileGrid& grid;
        const dtMeshTile& tile;
        std::uint64_t order;
    };
    TileView View(std::size_t place) const;
    /// Weighs the candidates of tile `place` that lie straight above or below the point, and
    /// is true once one of them has the point on it.
    bool WeighUnder(const dtNavMeshQuery& query, std::size_t place, Vec3 center, const Box& box,
                    const dtQueryFilter& filter, Nearest& nearest);
    /// Weighs the other candidates of tile `place` that may be nearer than the best so far.
    void WeighAside(const dtNavMeshQuery& query, std::size_t place, Vec3 center, const Box& box,
                    const dtQueryFilter& filter, Nearest& nearest);
    /// Leaves in `_near` the polygons filed in the cells under the box.
    void GatherNear(const TileGrid& grid, const Box& box);
    /// Files the tile at `place` in the mesh, unless it is filed already.
    void FileOnce(const dtMeshTile& tile, std::size_t place);
    static void File(const dtMeshTile& tile, TileGrid& grid);
    /// The cell of the fine grid that the point is in, or the nearest one.
    static std::size_t PointCell(const TileGrid& grid, Vec3 point);
    /// The cells that a span of x (axis 0) or z (axis 1) covers, kept inside the grid of `side`
    /// cells a side.
    static std::pair<int, int> CellSpan(const TileGrid& grid, int side, int axis, float low,
                                        float high);

    std::vector<TileGrid> _grids;     ///< By the tile's place in the mesh.
    std::vector<std::uint64_t> _near; ///< Reused by each search.
    std::vector<PlacedTile> _tiles;   ///< Reused by each search.
    /// Recent answers on polygons. Walkers ask again from the points they were given, and on its
    /// own polygon such a point is where it is: the polygon's height under a point depends only
    /// on the point's x and z.
    std::array<OnPolygon, 64> _onPolygons{};
};

} // namespace korvath
