#include "engine/navigation/nearest_polygon.h"

#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <span>

namespace korvath {
namespace {

/// Cells a side. A tile of 24 m gets cells of 3 m, about the width of most questions' boxes.
constexpr int gridSide = 8;
/// Cells a side of the finer grid that files polygons by the points straight above and below
/// them: 0.75 m for a tile of 24 m.
constexpr int pointGridSide = 32;
/// How far beyond its bounds a polygon is filed in the finer grid: more than the margin by which a
/// point counts as straight above or below it, and more than that test's rounding.
constexpr float pointMargin = 1e-2f;
/// As many tiles as Detour's own query looks at in one place.
constexpr int maxTilesInPlace = 32;

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// What Detour's query would weigh: a polygon of the filter's areas whose bounds touch the box.
bool IsCandidate(const dtPoly& polygon, const float* bounds, const NearestPolygonSearch::Box& box,
                 const dtQueryFilter& filter) {
    const bool isInBox = !(box.low.x > bounds[3] || box.high.x < bounds[0]) &&
                         !(box.low.y > bounds[4] || box.high.y < bounds[1]) &&
                         !(box.low.z > bounds[5] || box.high.z < bounds[2]);
    return isInBox && polygon.getType() != DT_POLYTYPE_OFFMESH_CONNECTION &&
           (polygon.flags & filter.getIncludeFlags()) != 0 &&
           (polygon.flags & filter.getExcludeFlags()) == 0;
}

/// Less than the squared distance from `point` to any point of the polygon within `bounds`, or
/// zero when the point is over or under them or nearly so. Detour's closest point lies within the
/// bounds but for rounding, which the margin more than covers.
float SidewaysApart(Vec3 point, const float* bounds) {
    constexpr float margin = 1e-3f;
    const float x = std::max({bounds[0] - point.x, point.x - bounds[3], margin}) - margin;
    const float z = std::max({bounds[2] - point.z, point.z - bounds[5], margin}) - margin;
    return x * x + z * z;
}

/// Likewise, less than the square of the height by which `y` lies above or below a surface
/// between `heights`, or zero.
float UpwardsApart(float y, const float* heights) {
    constexpr float margin = 1e-3f;
    const float gap = std::max({heights[0] - y, y - heights[1], margin}) - margin;
    return gap * gap;
}

/// Calls `visit` with the index of each polygon marked in the first `count` words of `marks`, in
/// order, until it answers true. Returns whether it did.
template <class Visit>
[[gnu::always_inline]] inline bool VisitMarked(const std::uint64_t* marks, int count,
                                               const Visit& visit) {
    for (int word = 0; word < count; ++word) {
        for (std::uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
            if (visit(word * 64 + std::countr_zero(bits))) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

NearestPolygonSearch::Answer NearestPolygonSearch::Find(const dtNavMeshQuery& query, Vec3 center,
                                                        Vec3 halfExtents,
                                                        const dtQueryFilter& filter) {
    if (!IsFinite(center) || !IsFinite(halfExtents)) {
        return {};
    }
    const dtNavMesh& mesh = *query.getAttachedNavMesh();
    const Box box{center - halfExtents, center + halfExtents};
    int lowX = 0;
    int lowZ = 0;
    int highX = 0;
    int highZ = 0;
    mesh.calcTileLoc(&box.low.x, &lowX, &lowZ);
    mesh.calcTileLoc(&box.high.x, &highX, &highZ);

    // In Detour's order, which sets the order of the polygons.
    _tiles.clear();
    // Detour fills as much of it as it reports, which is all that is read.
    std::array<const dtMeshTile*, maxTilesInPlace> found;
    for (int z = lowZ; z <= highZ; ++z) {
        for (int x = lowX; x <= highX; ++x) {
            const int tileCount = mesh.getTilesAt(x, z, found.data(), maxTilesInPlace);
            for (const dtMeshTile* tile : std::span(found).first(tileCount)) {
                const dtPolyRef base = mesh.getPolyRefBase(tile);
                const std::size_t place = mesh.decodePolyIdTile(base);
                FileOnce(*tile, place);
                _tiles.push_back({tile, place, base});
            }
        }
    }

    // Those straight above or below the point come first. A walker's question is nearly always
    // about a point on the mesh, where the first of them at no distance is the answer; and the
    // nearest is usually among them otherwise, and then the others can be passed over by their
    // bounds alone.
    Nearest nearest;
    for (std::size_t place = 0; place < _tiles.size(); ++place) {
        if (WeighUnder(query, place, center, box, filter, nearest)) {
            if (nearest.isOver) {
                _onPolygons[OnPolygonSlot(nearest.answer.point)] = {nearest.answer.polygon,
                                                                    nearest.answer.point};
            }
            return nearest.answer;
        }
    }
    for (std::size_t place = 0; place < _tiles.size(); ++place) {
        WeighAside(query, place, center, box, filter, nearest);
    }
    return nearest.answer;
}

void NearestPolygonSearch::Weigh(const dtNavMeshQuery& query, const PlacedTile& tile, int index,
                                 std::uint64_t tileOrder, Vec3 center, Nearest& nearest) {
    const dtPolyRef reference = tile.base | static_cast<dtPolyRef>(index);
    Vec3 closest(0.0f);
    bool isOver = false;
    if (const OnPolygon& known = _onPolygons[OnPolygonSlot(center)];
        known.polygon == reference && std::memcmp(&known.point, &center, sizeof(Vec3)) == 0) {
        closest = center;
        isOver = true;
    } else {
        query.closestPointOnPoly(reference, &center.x, &closest.x, &isOver);
    }
    // Straight above or below the polygon and within a climb of it counts as on it.
    const Vec3 offset = center - closest;
    float distance = 0.0f;
    if (isOver) {
        distance = std::abs(offset.y) - tile.tile->header->walkableClimb;
        distance = distance > 0.0f ? distance * distance : 0.0f;
    } else {
        distance = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
    }
    // Of equals, the first that Detour would have weighed.
    const std::uint64_t order = tileOrder | static_cast<std::uint64_t>(index);
    if (distance < nearest.distance || (distance == nearest.distance && order < nearest.order)) {
        nearest = {{reference, closest}, distance, order, isOver};
    }
}

NearestPolygonSearch::TileView NearestPolygonSearch::View(std::size_t place) const {
    const PlacedTile& placed = _tiles[place];
    return {placed, _grids[placed.grid], *placed.tile, static_cast<std::uint64_t>(place) << 32};
}

bool NearestPolygonSearch::WeighUnder(const dtNavMeshQuery& query, std::size_t place, Vec3 center,
                                      const Box& box, const dtQueryFilter& filter,
                                      Nearest& nearest) {
    const auto [placed, grid, tile, tileOrder] = View(place);
    if (grid.words == 0) {
        return false;
    }
    const std::uint64_t* under = &grid.pointCells[PointCell(grid, center) * grid.words];
    return VisitMarked(under, grid.words, [&](int index) {
        const float* bounds = &grid.bounds[static_cast<std::size_t>(index) * 6];
        if (SidewaysApart(center, bounds) != 0.0f ||
            !IsCandidate(tile.polys[index], bounds, box, filter)) {
            return false;
        }
        Weigh(query, placed, index, tileOrder, center, nearest);
        // None can come nearer, and those weighed after it come later in Detour's order.
        return nearest.distance == 0.0f;
    });
}

void NearestPolygonSearch::WeighAside(const dtNavMeshQuery& query, std::size_t place, Vec3 center,
                                      const Box& box, const dtQueryFilter& filter,
                                      Nearest& nearest) {
    const auto [placed, grid, tile, tileOrder] = View(place);
    GatherNear(grid, box);
    VisitMarked(_near.data(), grid.words, [&](int index) {
        const float* bounds = &grid.bounds[static_cast<std::size_t>(index) * 6];
        // Those straight above or below have been weighed. The point is off the others, and so
        // further from each than from its bounds, across and up; those whose bounds lie further
        // than the best so far cannot beat it, whenever it was found.
        const float apart = SidewaysApart(center, bounds);
        if (apart != 0.0f &&
            apart + UpwardsApart(center.y, &grid.heights[static_cast<std::size_t>(index) * 2]) <=
                nearest.distance * (1.0f + 1e-4f) &&
            IsCandidate(tile.polys[index], bounds, box, filter)) {
            Weigh(query, placed, index, tileOrder, center, nearest);
        }
        return false;
    });
}

void NearestPolygonSearch::GatherNear(const TileGrid& grid, const Box& box) {
    const auto [firstColumn, lastColumn] = CellSpan(grid, gridSide, 0, box.low.x, box.high.x);
    const auto [firstRow, lastRow] = CellSpan(grid, gridSide, 1, box.low.z, box.high.z);
    _near.assign(static_cast<std::size_t>(grid.words), 0);
    if (grid.words == 1) {
        // Most tiles have fewer than 64 polygons.
        std::uint64_t polygons = 0;
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                polygons |= grid.cells[static_cast<std::size_t>(row * gridSide + column)];
            }
        }
        _near[0] = polygons;
        return;
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const auto cell = static_cast<std::size_t>(row * gridSide + column);
            const std::uint64_t* polygons = &grid.cells[cell * grid.words];
            for (int word = 0; word < grid.words; ++word) {
                _near[word] |= polygons[word];
            }
        }
    }
}

std::size_t NearestPolygonSearch::OnPolygonSlot(Vec3 point) {
    std::uint32_t hash = 2166136261u;
    for (const float value : {point.x, point.y, point.z}) {
        hash = (hash ^ std::bit_cast<std::uint32_t>(value)) * 16777619u;
    }
    return (hash ^ (hash >> 15)) % std::tuple_size_v<decltype(_onPolygons)>;
}

void NearestPolygonSearch::FileOnce(const dtMeshTile& tile, std::size_t place) {
    if (place >= _grids.size()) {
        _grids.resize(place + 1);
    }
    if (TileGrid& grid = _grids[place]; !grid.isSet) {
        File(tile, grid);
    }
}

void NearestPolygonSearch::File(const dtMeshTile& tile, TileGrid& grid) {
    const int count = tile.header->polyCount;
    grid.isSet = true;
    grid.bounds.resize(static_cast<std::size_t>(count) * 6);
    grid.heights.resize(static_cast<std::size_t>(count) * 2);
    float low[2] = {FLT_MAX, FLT_MAX};
    float high[2] = {-FLT_MAX, -FLT_MAX};
    for (int index = 0; index < count; ++index) {
        const dtPoly& polygon = tile.polys[index];
        float* bounds = &grid.bounds[static_cast<std::size_t>(index) * 6];
        for (int corner = 0; corner < polygon.vertCount; ++corner) {
            const float* vertex = &tile.verts[polygon.verts[corner] * 3];
            for (int axis = 0; axis < 3; ++axis) {
                bounds[axis] = corner == 0 ? vertex[axis] : std::min(bounds[axis], vertex[axis]);
                bounds[axis + 3] =
                    corner == 0 ? vertex[axis] : std::max(bounds[axis + 3], vertex[axis]);
            }
        }
        // The surface's heights, which its detail may take beyond the corners'.
        float* heights = &grid.heights[static_cast<std::size_t>(index) * 2];
        heights[0] = bounds[1];
        heights[1] = bounds[4];
        if (index < tile.header->detailMeshCount) {
            const dtPolyDetail& detail = tile.detailMeshes[index];
            for (unsigned vertex = 0; vertex < detail.vertCount; ++vertex) {
                const float y = tile.detailVerts[(detail.vertBase + vertex) * 3 + 1];
                heights[0] = std::min(heights[0], y);
                heights[1] = std::max(heights[1], y);
            }
        }
        low[0] = std::min(low[0], bounds[0]);
        low[1] = std::min(low[1], bounds[2]);
        high[0] = std::max(high[0], bounds[3]);
        high[1] = std::max(high[1], bounds[5]);
    }
    for (int axis = 0; axis < 2; ++axis) {
        grid.low[axis] = count > 0 ? low[axis] : 0.0f;
        grid.cellSize[axis] =
            count > 0 ? std::max((high[axis] - low[axis]) / gridSide, 1e-3f) : 1.0f;
    }

    grid.words = (count + 63) / 64;
    grid.cells.assign(static_cast<std::size_t>(gridSide * gridSide * grid.words), 0);
    grid.pointCells.assign(static_cast<std::size_t>(pointGridSide * pointGridSide * grid.words), 0);
    const auto file = [&](std::vector<std::uint64_t>& cells, int side, int index, float lowX,
                          float highX, float lowZ, float highZ) {
        const auto [firstColumn, lastColumn] = CellSpan(grid, side, 0, lowX, highX);
        const auto [firstRow, lastRow] = CellSpan(grid, side, 1, lowZ, highZ);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const auto cell = static_cast<std::size_t>(row * side + column);
                cells[cell * grid.words + index / 64] |= std::uint64_t{1} << (index % 64);
            }
        }
    };
    for (int index = 0; index < count; ++index) {
        const float* bounds = &grid.bounds[static_cast<std::size_t>(index) * 6];
        file(grid.cells, gridSide, index, bounds[0], bounds[3], bounds[2], bounds[5]);
        file(grid.pointCells, pointGridSide, index, bounds[0] - pointMargin,
             bounds[3] + pointMargin, bounds[2] - pointMargin, bounds[5] + pointMargin);
    }
}

std::size_t NearestPolygonSearch::PointCell(const TileGrid& grid, Vec3 point) {
    const int column = CellSpan(grid, pointGridSide, 0, point.x, point.x).first;
    const int row = CellSpan(grid, pointGridSide, 1, point.z, point.z).first;
    return static_cast<std::size_t>(row * pointGridSide + column);
}

std::pair<int, int> NearestPolygonSearch::CellSpan(const TileGrid& grid, int side, int axis,
                                                   float low, float high) {
    // Rounding down is steady as the value grows, so spans that overlap give cells that overlap.
    // Between the first cell and the last, rounding down is cutting off.
    const float size =
        grid.cellSize[axis] * (static_cast<float>(gridSide) / static_cast<float>(side));
    const auto cell = [&](float value) {
        const float place = (value - grid.low[axis]) / size;
        const auto last = static_cast<float>(side - 1);
        return place < 0.0f ? 0 : place >= last ? side - 1 : static_cast<int>(place);
    };
    return {cell(low), cell(high)};
}

} // namespace korvath
