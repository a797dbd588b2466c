/*
 * Turns the solids around one square of ground into a Detour tile, by way of Recast. `TileBaker`
 * rasterizes the solids' triangles into a height field, keeps the open space above them in
 * `_ground`, closes or labels parts of that ground, traces it into `_polygons` and `_heights`, and
 * packs these for Detour. Each stage reads what the one before it left in those members, so their
 * order is fixed and a baker serves for one tile. A Recast or Detour call that reports failure
 * ends the bake with an exception, through `Require`.
 */
#include "engine/navigation/tile_baker.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace korvath {
namespace {

// Recast's objects must go back through the free function that matches their allocator, so each
// pointer is given that function when it is made.
template <class T>
using RecastPointer = std::unique_ptr<T, void (*)(T*)>;

// Detour's own limit for a polygon; `dtCreateNavMeshData` refuses a mesh that allows more.
constexpr int maxPolygonCorners = 6;
/// Patches of fewer cells are dropped: the tops of bollards and benches.
constexpr int minRegionCells = 32;

void Require(bool succeeded) {
    if (!succeeded) {
        throw std::runtime_error("A tile of the navigation mesh could not be baked");
    }
}

/// Recast keeps 0 for ground that cannot be walked on.
unsigned char RecastArea(int area) {
    // Area 0 becomes 1, area 2 becomes 3. `BuildPolygons` undoes the shift for the polygons'
    // flags, but their area numbers stay one higher.
    return static_cast<unsigned char>(area + 1);
}

// Erosion treats the edge of the height field as a wall and eats a radius of ground there; the
// border keeps that loss outside the tile. A radius of 0.6 with cells of 0.25 gives 3 + 3 = 6
// cells. `TileSurroundings` and `rcBuildRegions` must use the same number, or the polygons would
// not fit the tile.
int BorderCells(const NavMeshSettings& settings) {
    return CeilToInt(settings.agentRadius / settings.cellSize) + 3;
}

class TileBaker {
public:
    // Height rounds up, so that headroom is not understated, while climb goes to the nearest cell:
    // with cells 0.25 high, 1.7 of height is 7 cells and 0.4 of climb is 2.
    TileBaker(const NavMeshSettings& settings, int x, int z)
        : _settings(settings), _x(x), _z(z),
          _heightCells(CeilToInt(settings.agentHeight / settings.cellHeight)),
          _climbCells(RoundHalfAwayToInt(settings.maxClimb / settings.cellHeight)) {}

    std::optional<BakedTile> Bake(std::span<const ConvexShape> solids,
                                  std::span<const NavAreaShape> areas) {
        FindOpenSpace(solids);
        // Only surfaces are rasterized, so the floor inside a building still looks like open
        // ground.
        for (const ConvexShape& solid : solids) {
            MarkGroundInside(solid, RC_NULL_AREA);
        }
        const int radiusCells = CeilToInt(_settings.agentRadius / _settings.cellSize);
        // Comes after the insides of solids are closed, so that walkers keep their radius from
        // those as well.
        Require(rcErodeWalkableArea(&_context, radiusCells, *_ground));
        // Where shapes overlap, the last one in `areas` wins, since each overwrites the number
        // before it.
        for (const NavAreaShape& area : areas) {
            MarkGroundInside(area.shape, RecastArea(area.area));
        }
        BuildPolygons();
        return Pack();
    }

private:
    // Needs at least one solid, or `low.y` and `high.y` keep their extreme starting values. The
    // field's floor is set 0.9 of a cell under a round height: with cells of 0.25 and a lowest
    // point of 0 it lies at -0.225, so floors at 0 and 0.25 are 0.9 and 1.9 cells up, well off the
    // boundaries where rounding could tip them either way.
    void FindOpenSpace(std::span<const ConvexShape> solids) {
        const Bounds column = TileSurroundings(_settings, _x, _z);
        Vec3 low(column.min.x, std::numeric_limits<float>::max(), column.min.z);
        Vec3 high(column.max.x, std::numeric_limits<float>::lowest(), column.max.z);
        for (const ConvexShape& solid : solids) {
            low.y = std::min(low.y, solid.WorldBounds().min.y);
            high.y = std::max(high.y, solid.WorldBounds().max.y + _settings.agentHeight);
        }
        // Neighbours round heights alike, and floors at round heights do not lie between two cells.
        low.y = (std::floor(low.y / _settings.cellHeight) - 0.9f) * _settings.cellHeight;

        // The column is square, so one count serves both sides. A tile of 32 with a border of 1.5
        // on each side and cells of 0.25 makes 140.
        const int cells = RoundHalfAwayToInt((high.x - low.x) / _settings.cellSize);
        const RecastPointer<rcHeightfield> field(rcAllocHeightfield(), rcFreeHeightField);
        Require(rcCreateHeightfield(&_context, *field, cells, cells, &low.x, &high.x,
                                    _settings.cellSize, _settings.cellHeight));
        for (const ConvexShape& solid : solids) {
            Rasterize(solid, *field);
        }
        // This filter opens low obstacles that can be stepped onto, and the next two close ledges
        // and places without headroom. Run later, it could open again what they had closed.
        rcFilterLowHangingWalkableObstacles(&_context, _climbCells, *field);
        rcFilterLedgeSpans(&_context, _heightCells, _climbCells, *field);
        rcFilterWalkableLowHeightSpans(&_context, _heightCells, *field);
        Require(rcBuildCompactHeightfield(&_context, _heightCells, _climbCells, *field, *_ground));
    }

    void Rasterize(const ConvexShape& solid, rcHeightfield& field) {
        const float minUpright = std::cos(glm::radians(_settings.maxSlope));
        const std::vector<Vec3> corners = SurfaceTriangles(solid);
        for (size_t i = 0; i < corners.size(); i += 3) {
            const Vec3 normal =
                glm::cross(corners[i + 1] - corners[i], corners[i + 2] - corners[i]);
            // Comparing with the normal's length saves normalizing it, and makes a triangle
            // without area unwalkable, as 0 > 0 is false. Faces that look down fail too.
            const bool isWalkable = normal.y > minUpright * glm::length(normal);
            Require(rcRasterizeTriangle(&_context, &corners[i].x, &corners[i + 1].x,
                                        &corners[i + 2].x,
                                        isWalkable ? RecastArea(0) : RC_NULL_AREA, field, 1));
        }
    }

    // Gives `area` to the walkable ground whose test point lies in `shape`. Ground that is closed
    // already stays closed, so an area shape cannot reopen what erosion took.
    void MarkGroundInside(const ConvexShape& shape, unsigned char area) {
        const Bounds bounds = shape.WorldBounds();
        const Vec3 origin(_ground->bmin[0], _ground->bmin[1], _ground->bmin[2]);
        const Vec3 cell(_settings.cellSize, _settings.cellHeight, _settings.cellSize);
        // From here on the bounds are counted in cells from the corner of the ground, as the spans
        // are.
        const Vec3 low = (bounds.min - origin) / cell;
        const Vec3 high = (bounds.max - origin) / cell;
        const int lastX = std::min(FloorToInt(high.x), _ground->width - 1);
        const int lastZ = std::min(FloorToInt(high.z), _ground->height - 1);
        for (int z = std::max(FloorToInt(low.z), 0); z <= lastZ; ++z) {
            for (int x = std::max(FloorToInt(low.x), 0); x <= lastX; ++x) {
                const rcCompactCell& column = _ground->cells[x + z * _ground->width];
                for (unsigned span = column.index; span < column.index + column.count; ++span) {
                    // The test point is the middle of the cell that lies the climb above the
                    // floor: floor 10 and climb 2 give 12.5. At floor level, a solid could close
                    // the ground on its own top.
                    const Vec3 ankle = Vec3(x, _ground->spans[span].y + _climbCells, z) + 0.5f;
                    if (_ground->areas[span] == RC_NULL_AREA || ankle.y < low.y ||
                        ankle.y > high.y) {
                        continue;
                    }
                    if (Contains(shape, origin + ankle * cell)) {
                        _ground->areas[span] = area;
                    }
                }
            }
        }
    }

    void BuildPolygons() {
        Require(rcBuildDistanceField(&_context, *_ground));
        // Needs the distance field. Ground in the border goes to regions that yield no contours,
        // so the polygons end at the tile's edge.
        Require(rcBuildRegions(&_context, *_ground, BorderCells(_settings), minRegionCells, 400));
        const RecastPointer<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
        // An edge length of 0 leaves long border edges whole.
        Require(rcBuildContours(&_context, *_ground, 1.1f, 0, *outlines));
        Require(rcBuildPolyMesh(&_context, *outlines, maxPolygonCorners, *_polygons));
        Require(rcBuildPolyMeshDetail(&_context, *_polygons, *_ground, 8.0f * _settings.cellSize,
                                      _settings.cellHeight, *_heights));
        for (int i = 0; i < _polygons->npolys; ++i) {
            // Area 2 is stored as 3, and (1 << 3) >> 1 is 4, which is bit 2: each polygon's flag
            // is the bit of its original area number.
            _polygons->flags[i] = static_cast<NavAreaMask>((1u << _polygons->areas[i]) >> 1u);
        }
    }

    std::optional<BakedTile> Pack() const {
        // A tile without ground is a normal outcome, but Detour would refuse it and `Require`
        // would throw.
        if (_polygons->npolys == 0) {
            return std::nullopt;
        }
        // What is not set below stays zero: there are no off-mesh links, and no bounding-volume
        // tree is built.
        dtNavMeshCreateParams tile{};
        tile.verts = _polygons->verts;
        tile.vertCount = _polygons->nverts;
        tile.polys = _polygons->polys;
        tile.polyAreas = _polygons->areas;
        tile.polyFlags = _polygons->flags;
        tile.polyCount = _polygons->npolys;
        tile.nvp = _polygons->nvp;
        tile.detailMeshes = _heights->meshes;
        tile.detailVerts = _heights->verts;
        tile.detailVertsCount = _heights->nverts;
        tile.detailTris = _heights->tris;
        tile.detailTriCount = _heights->ntris;
        tile.walkableHeight = _settings.agentHeight;
        tile.walkableRadius = _settings.agentRadius;
        tile.walkableClimb = _settings.maxClimb;
        tile.tileX = _x;
        // Detour's tile grid lies in the ground plane, so its y is our z.
        tile.tileY = _z;
        rcVcopy(tile.bmin, _polygons->bmin);
        rcVcopy(tile.bmax, _polygons->bmax);
        tile.cs = _settings.cellSize;
        tile.ch = _settings.cellHeight;
        BakedTile baked;
        // Detour allocates the data with `dtAlloc`, so it must be released with `dtFree`.
        Require(dtCreateNavMeshData(&tile, &baked.data, &baked.size));
        return baked;
    }

    // Only referred to, so the settings must outlive the baker.
    const NavMeshSettings& _settings;
    int _x;
    int _z;
    int _heightCells;
    int _climbCells;
    // False turns off Recast's logging and timers.
    rcContext _context{false};
    RecastPointer<rcCompactHeightfield> _ground{rcAllocCompactHeightfield(),
                                                rcFreeCompactHeightfield};
    RecastPointer<rcPolyMesh> _polygons{rcAllocPolyMesh(), rcFreePolyMesh};
    RecastPointer<rcPolyMeshDetail> _heights{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
};

} // namespace

// With a `tileSize` of 32 and a border of 1.5, tile 2 reaches from 62.5 to 97.5 in x. Columns of
// neighbours overlap, so both see the solids near their common edge. `FindOpenSpace` takes only x
// and z from here and finds the heights from the solids.
Bounds TileSurroundings(const NavMeshSettings& settings, int x, int z) {
    constexpr float halfHeight = 1000.0f;
    const float border = static_cast<float>(BorderCells(settings)) * settings.cellSize;
    const Vec3 margin(border, halfHeight, border);
    return Bounds(Vec3(x, 0, z) * settings.tileSize - margin,
                  Vec3(x + 1, 0, z + 1) * settings.tileSize + margin);
}

std::optional<BakedTile> BakeTile(const NavMeshSettings& settings, int x, int z,
                                  std::span<const ConvexShape> solids,
                                  std::span<const NavAreaShape> areas) {
    if (solids.empty()) {
        return std::nullopt;
    }
    return TileBaker(settings, x, z).Bake(solids, areas);
}

} // namespace korvath
