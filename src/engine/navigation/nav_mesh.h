#pragma once

#include "engine/core/geometry.h"
#include "engine/navigation/nav_mesh_settings.h"
#include "engine/navigation/nearest_polygon.h"
#include "engine/navigation/tile_baker.h"
#include "engine/scene/component.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace korvath {

enum class NavMeshPathStatus {
    Complete,
    Partial, ///< It ends as near to the destination as a walker can get.
    Invalid, ///< One of the ends is not near the mesh.
};

/// Whether a caller has a use for a path that stops short of the destination.
enum class PartialPaths {
    Wanted,
    Unwanted, ///< Such a path may then come without corners, and often far quicker.
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vec3> corners; ///< The start, every turn and the end, all on the mesh.
};

/// Puts the ground inside a box into a named area. Where volumes overlap, the later one counts.
class NavMeshVolume final : public Component {
public:
    std::string area;
    Vec3 center{0.0f};
    Vec3 size{1.0f};

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Makes its object, with everything below it, the ground and the obstacles of the navigation mesh.
/// A level has one, on the root of its scenery; the mesh comes and goes with it.
class NavMeshSurface final : public Component {
public:
    NavMeshSettings settings;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Where walkers can go.
///
/// The mesh is baked from the solid colliders under the NavMeshSurface, one tile at a time as
/// queries first need it, which takes a few milliseconds a tile. Colliders that move later are not
/// followed. Without a surface every query fails.
class NavMesh final : public virtual Tracked {
public:
    NavMesh();
    ~NavMesh() override;

    static NavMesh& Current();

    const NavMeshSettings& Settings() const { return _settings; }
    /// The mask of one area. An unknown name is an error.
    NavAreaMask AreaMask(std::string_view name) const;

    /// Bakes ahead, so that a fight about to start around `center` does not have to.
    void Prepare(Vec3 center, float radius);

    /// The nearest point of the mesh, if there is one within `maxDistance`.
    std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance,
                                       NavAreaMask areas = allNavAreas);
    /// The ends may lie a little off the mesh: beside a wall, or a jump above the ground.
    NavMeshPath CalculatePath(Vec3 from, Vec3 to, NavAreaMask areas = allNavAreas,
                              PartialPaths partial = PartialPaths::Wanted);
    /// The same, into `path`, whose room is used again: for walkers that ask every frame.
    void CalculatePath(Vec3 from, Vec3 to, NavAreaMask areas, PartialPaths partial,
                       NavMeshPath& path);

    /// A tile on its way into the mesh.
    struct TileWork {
        int x = 0;
        int z = 0;
        std::vector<ConvexShape> solids;
        std::optional<BakedTile> tile;
        std::exception_ptr error;
    };

private:
    friend class NavMeshSurface;
    friend class NavMeshVolume;

    struct Place {
        unsigned polygon = 0;
        Vec3 point{0.0f};
    };

    /// A question about two points, asked of the mesh as it was at `version`. The points must
    /// match bit for bit for an answer to be given again.
    struct Question {
        Vec3 first{0.0f};
        Vec3 second{0.0f};
        NavAreaMask areas = 0;
        std::uint64_t version = 0;
        bool isSet = false;

        bool Is(const Question& other) const;
        /// Where in a table of `slots` answers this question keeps its own.
        std::size_t Slot(std::size_t slots) const;
    };

    /// One answer of NearestPlace (the point and the reach), kept while the mesh stays as it was.
    struct KnownPlace {
        Question question;
        std::optional<Place> place;
    };

    /// One answer of SamplePosition (the point and, first, the distance), kept while the mesh
    /// stays as it was.
    struct KnownSample {
        Question question;
        std::optional<Vec3> point;
    };

    /// One answer of CalculatePath (from and to), kept while the mesh stays as it was.
    struct KnownPath {
        Question question;
        bool isCut = false; ///< A partial path that was left without its corners.
        NavMeshPath path;
    };

    /// The parts of the mesh that links join, for walkers kept to some areas. No way leads from
    /// one part to another, so a search between them need not be made.
    struct Regions {
        NavAreaMask areas = 0;
        std::uint64_t version = 0;
        bool isSet = false;
        std::vector<int> tileStart; ///< By tile, the number of its first polygon.
        std::vector<int> region;    ///< By polygon number.
    };

    std::optional<Vec3> SearchPosition(Vec3 point, float maxDistance, NavAreaMask areas);
    void FindPath(Vec3 from, Vec3 to, NavAreaMask areas, PartialPaths partial, NavMeshPath& path);
    /// False only when no way can lead from polygon `from` to polygon `to`.
    bool MayJoin(unsigned from, unsigned to, NavAreaMask areas);
    const Regions& RegionsOf(NavAreaMask areas);
    struct Batch;
    enum class Baker { AlsoTheCaller, OthersOnly };

    void Discard();
    /// Bakes the tiles between `low` and `high` that are not in yet, and adds them.
    void BakeTiles(Vec3 low, Vec3 high) {
        // Walkers ask about the same few tiles many times a frame.
        if (_batch || !_coveredTiles || !Covers(*_coveredTiles, low, high)) {
            StartBaking(low, high, Baker::AlsoTheCaller);
            FinishBaking();
        }
    }
    /// Whether every tile between `low` and `high` is within the range.
    bool Covers(const std::array<int, 4>& tiles, Vec3 low, Vec3 high) const {
        // A tile number t is within the range [first, last] when t >= first and t < last + 1,
        // which holds for the number's floor just as for the number itself.
        const float size = _settings.tileSize;
        const auto [fromX, toX, fromZ, toZ] = tiles;
        return low.x / size >= static_cast<float>(fromX) &&
               high.x / size < static_cast<float>(toX + 1) &&
               low.z / size >= static_cast<float>(fromZ) &&
               high.z / size < static_cast<float>(toZ + 1);
    }
    /// Sets other threads to bake them; the next call of any of these adds them.
    void StartBaking(Vec3 low, Vec3 high, Baker bakers);
    void FinishBaking();
    static std::uint64_t TileKey(int x, int z);
    std::vector<ConvexShape> SolidsAround(int x, int z) const;
    std::vector<NavAreaShape> AreaShapes() const;
    std::optional<Place> NearestPlace(Vec3 point, Vec3 reach, NavAreaMask areas);
    std::optional<Place> SearchNearestPlace(Vec3 point, Vec3 reach, NavAreaMask areas);
    const dtQueryFilter& Filter(NavAreaMask areas);
    int AreaNumber(std::string_view name) const;

    NavMeshSettings _settings;
    Handle<NavMeshSurface> _surface;
    std::vector<Handle<NavMeshVolume>> _volumes;
    /// Baked, or in `_batch` on their way, by TileKey. Walkers ask about the same few tiles many
    /// times a frame, so looking one up must cost little.
    std::unordered_set<std::uint64_t> _bakedTiles;
    /// The largest range of tiles asked for so far, all of which are in `_bakedTiles`: most
    /// questions fall inside it. Lowest and highest x, then z.
    std::optional<std::array<int, 4>> _coveredTiles;
    std::unique_ptr<Batch> _batch;
    std::unique_ptr<dtNavMesh> _mesh;
    std::unique_ptr<dtNavMeshQuery> _query;
    /// Counts every change of the mesh: each tile baked, and each time it is thrown away.
    std::uint64_t _version = 0;
    /// Many walkers ask the same as they did a moment ago, between other walkers' questions.
    std::array<KnownPath, 128> _knownPaths;
    /// Walkers ask again and again about the points they are heading for, which stand still while
    /// the walkers move. Each point has one slot, which a later point may take over.
    std::array<KnownPlace, 256> _knownPlaces;
    /// Likewise for the points that walkers snap to the mesh.
    std::array<KnownSample, 128> _knownSamples;
    std::unique_ptr<dtQueryFilter> _filter;
    NearestPolygonSearch _nearestPolygon;
    /// Enemies walk with one of a few masks, each of which keeps its own regions.
    std::array<Regions, 4> _regions;
};

} // namespace korvath
