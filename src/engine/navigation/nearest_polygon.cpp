#include "engine/navigation/nearest_polygon.h"

#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <span>

namespace korvath {
namespace {

/// Cells a side. A tile of 24 m gets cells of 3 m, about the width of most questions' boxes.
constexpr int gridSide = 8;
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

    Nearest nearest;
    std::array<const dtMeshTile*, maxTilesInPlace> tiles{};
    for (int z = lowZ; z <= highZ; ++z) {
        for (int x = lowX; x <= highX; ++x) {
            const int tileCount = mesh.getTilesAt(x, z, tiles.data(), maxTilesInPlace);
            for (const dtMeshTile* tile : std::span(tiles).first(tileCount)) {
                SearchTile(query, *tile, center, box, filter, nearest);
            }
        }
    }
    return nearest.answer;
}

void NearestPolygonSearch::SearchTile(const dtNavMeshQuery& query, const dtMeshTile& tile,
                                      Vec3 center, const Box& box, const dtQueryFilter& filter,
                                      Nearest& nearest) {
    const dtNavMesh& mesh = *query.getAttachedNavMesh();
    const TileGrid& grid = GridOf(mesh, tile);
    GatherNear(grid, box);
    const dtPolyRef base = mesh.getPolyRefBase(&tile);
    const std::uint64_t tileOrder = static_cast<std::uint64_t>(nearest.tiles++) << 32;
    const auto weigh = [&](int index) {
        const dtPolyRef reference = base | static_cast<dtPolyRef>(index);
        Vec3 closest(0.0f);
        bool isOver = false;
        query.closestPointOnPoly(reference, &center.x, &closest.x, &isOver);
        // Straight above or below the polygon and within a climb of it counts as on it.
        const Vec3 offset = center - closest;
        float distance = 0.0f;
        if (isOver) {
            distance = std::abs(offset.y) - tile.header->walkableClimb;
            distance = distance > 0.0f ? distance * distance : 0.0f;
        } else {
            distance = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
        }
        // Of equals, the first that Detour would have weighed.
        const std::uint64_t order = tileOrder | static_cast<std::uint64_t>(index);
        if (distance < nearest.distance ||
            (distance == nearest.distance && order < nearest.order)) {
            nearest = {{reference, closest}, distance, order, nearest.tiles};
        }
    };

    // Those straight above or below the point come first. The nearest is usually among them, and
    // the others can then be passed over by their bounds alone.
    _aside.clear();
    for (int word = 0; word < grid.words; ++word) {
        for (std::uint64_t bits = _near[word]; bits != 0; bits &= bits - 1) {
            const int index = word * 64 + std::countr_zero(bits);
            const float* bounds = &grid.bounds[static_cast<std::size_t>(index) * 6];
            if (!IsCandidate(tile.polys[index], bounds, box, filter)) {
                continue;
            }
            if (const float apart = SidewaysApart(center, bounds); apart == 0.0f) {
                weigh(index);
            } else {
                _aside.emplace_back(index, apart);
            }
        }
    }
    for (const auto [index, apart] : _aside) {
        if (apart <= nearest.distance * (1.0f + 1e-4f)) {
            weigh(index);
        }
    }
}

void NearestPolygonSearch::GatherNear(const TileGrid& grid, const Box& box) {
    const auto [firstColumn, lastColumn] = CellSpan(grid, 0, box.low.x, box.high.x);
    const auto [firstRow, lastRow] = CellSpan(grid, 1, box.low.z, box.high.z);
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

const NearestPolygonSearch::TileGrid& NearestPolygonSearch::GridOf(const dtNavMesh& mesh,
                                                                   const dtMeshTile& tile) {
    const auto place = static_cast<std::size_t>(&tile - mesh.getTile(0));
    if (place >= _grids.size()) {
        _grids.resize(place + 1);
    }
    TileGrid& grid = _grids[place];
    if (!grid.isSet) {
        File(tile, grid);
    }
    return grid;
}

void NearestPolygonSearch::File(const dtMeshTile& tile, TileGrid& grid) {
    const int count = tile.header->polyCount;
    grid.isSet = true;
    grid.bounds.resize(static_cast<std::size_t>(count) * 6);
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
    for (int index = 0; index < count; ++index) {
        const float* bounds = &grid.bounds[static_cast<std::size_t>(index) * 6];
        const auto [firstColumn, lastColumn] = CellSpan(grid, 0, bounds[0], bounds[3]);
        const auto [firstRow, lastRow] = CellSpan(grid, 1, bounds[2], bounds[5]);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const auto cell = static_cast<std::size_t>(row * gridSide + column);
                grid.cells[cell * grid.words + index / 64] |= std::uint64_t{1} << (index % 64);
            }
        }
    }
}

std::pair<int, int> NearestPolygonSearch::CellSpan(const TileGrid& grid, int axis, float low,
                                                   float high) {
    // Rounding down is steady as the value grows, so spans that overlap give cells that overlap.
    const auto cell = [&](float value) {
        const float place = std::floor((value - grid.low[axis]) / grid.cellSize[axis]);
        return static_cast<int>(std::clamp(place, 0.0f, static_cast<float>(gridSide - 1)));
    };
    return {cell(low), cell(high)};
}

} // namespace korvath
