#include "engine/navigation/nav_mesh.h"

#include "engine/core/engine.h"
#include "engine/navigation/tile_baker.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/reflection/describe.h"
#include "engine/scene/scene_object.h"

#include <DetourNavMeshQuery.h>
#include <atomic>
#include <bit>
#include <cstring>
#include <numeric>
#include <thread>

namespace korvath {
namespace {

constexpr int maxTiles = 2048;
constexpr int maxTilePolygons = 2048;
constexpr int maxPathPolygons = 512;
constexpr int maxCorners = 128;
/// Keeps a query from baking the whole world.
constexpr float maxSampleDistance = 100.0f;

/// Where a question about `point`, or about a way from `point` to `reach`, is kept. The same
/// bits always give the same slot.
bool SameBits(Vec3 a, Vec3 b) {
    return std::memcmp(&a.x, &b.x, 3 * sizeof(float)) == 0;
}

/// At most this many threads bake at once, counting the caller's when it bakes too.
constexpr std::size_t maxBakers = 4;
/// Tile numbers below this, and one more, are exact as floats.
constexpr int mostExactTile = 1 << 23;

} // namespace

/// Tiles baking side by side, each from its own copy of what it needs. They are added to the mesh
/// afterwards, in the order in which they were asked for, so that the mesh does not depend on
/// which thread finished first.
struct NavMesh::Batch {
    Batch(const NavMeshSettings& settings, std::vector<NavAreaShape> areas,
          std::vector<TileWork> work)
        : settings(settings), areas(std::move(areas)), work(std::move(work)) {
        // A hull's corners belong to its collider, which may remake or lose them while the tiles
        // bake; the bake reads copies of its own.
        for (TileWork& tile : this->work) {
            for (ConvexShape& solid : tile.solids) {
                if (!solid.points.empty()) {
                    solid.points = corners.emplace_back(solid.points.begin(), solid.points.end());
                }
            }
        }
    }

    ~Batch() {
        Wait();
        for (TileWork& tile : work) {
            if (tile.tile) {
                dtFree(tile.tile->data);
            }
        }
    }

    /// Bakes on at most `helpers` other threads, as far as cores allow, and on the caller's too
    /// when it `helpsItself`.
    void Start(std::size_t helpers, bool helpsItself) {
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t others = helpsItself ? work.size() - 1 : work.size();
        bakers.resize(std::min({helpers, others, helpsItself ? cores - 1 : cores}));
        for (std::jthread& baker : bakers) {
            baker = std::jthread([this] { Bake(); });
        }
        if (helpsItself) {
            Bake();
        }
    }

    void Wait() { bakers.clear(); }

    void Bake() {
        for (std::size_t index = next++; index < work.size(); index = next++) {
            TileWork& tile = work[index];
            try {
                tile.tile = BakeTile(settings, tile.x, tile.z, tile.solids, areas);
            } catch (...) {
                tile.error = std::current_exception();
            }
        }
    }

    const NavMeshSettings settings;
    const std::vector<NavAreaShape> areas;
    std::vector<TileWork> work;
    std::vector<std::vector<Vec3>> corners;
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> bakers;
};

namespace {} // namespace

bool NavMesh::Question::Is(const Question& other) const {
    return isSet && other.isSet && version == other.version && areas == other.areas &&
           SameBits(first, other.first) && SameBits(second, other.second);
}

std::size_t NavMesh::Question::Slot(std::size_t slots) const {
    std::uint64_t hash = areas;
    for (const float value : {first.x, first.y, first.z, second.x, second.y, second.z}) {
        hash = (hash ^ std::bit_cast<std::uint32_t>(value)) * 0x100000001b3ull;
    }
    return static_cast<std::size_t>((hash ^ (hash >> 29)) % slots);
}

void NavMeshVolume::OnEnable() {
    NavMesh& mesh = NavMesh::Current();
    mesh._volumes.emplace_back(this);
    mesh.Discard();
}

void NavMeshVolume::OnDisable() {
    NavMesh& mesh = NavMesh::Current();
    std::erase(mesh._volumes, Handle<NavMeshVolume>(this));
    mesh.Discard();
}

void NavMeshSurface::OnEnable() {
    NavMesh& mesh = NavMesh::Current();
    mesh._surface = this;
    mesh._settings = settings;
    mesh.Discard();
}

void NavMeshSurface::OnDisable() {
    NavMesh& mesh = NavMesh::Current();
    if (mesh._surface == Handle<NavMeshSurface>(this)) {
        mesh._surface = {};
        mesh.Discard();
    }
}

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Current() {
    return Engine::Get<NavMesh>();
}

NavAreaMask NavMesh::AreaMask(std::string_view name) const {
    return static_cast<NavAreaMask>(1u << AreaNumber(name));
}

void NavMesh::Prepare(Vec3 center, float radius) {
    // Walkers ask their way only once the fight has begun; until then the tiles bake on other
    // threads, and the first query waits for them.
    StartBaking(center - radius, center + radius, Baker::OthersOnly);
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float maxDistance, NavAreaMask areas) {
    // Walkers snap the same points to the mesh again and again, often through every width of
    // the search.
    const Question question{point, Vec3(maxDistance, 0.0f, 0.0f), areas, _version, true};
    KnownSample& known = _knownSamples[question.Slot(_knownSamples.size())];
    if (known.question.Is(question)) {
        return known.point;
    }
    const std::optional<Vec3> found = SearchPosition(point, maxDistance, areas);
    // A search that baked tiles could come out otherwise if made again on the larger mesh.
    if (_version == question.version) {
        known = {question, found};
    }
    return found;
}

std::optional<Vec3> NavMesh::SearchPosition(Vec3 point, float maxDistance, NavAreaMask areas) {
    const float limit = std::min(maxDistance, maxSampleDistance);
    // The answer is usually underfoot, so the search widens only as far as it must.
    for (float reach = std::min(limit, 1.0f);; reach = std::min(limit, reach * 3.0f)) {
        const std::optional<Place> place = NearestPlace(point, Vec3(reach), areas);
        if (place && glm::distance(place->point, point) <= reach) {
            return place->point;
        }
        if (reach >= limit) {
            return std::nullopt;
        }
    }
}

NavMeshPath NavMesh::CalculatePath(Vec3 from, Vec3 to, NavAreaMask areas, PartialPaths partial) {
    NavMeshPath path;
    CalculatePath(from, to, areas, partial, path);
    return path;
}

void NavMesh::CalculatePath(Vec3 from, Vec3 to, NavAreaMask areas, PartialPaths partial,
                            NavMeshPath& path) {
    // Walkers often ask whether they can get somewhere and then which way, from where they stand.
    const Question question{from, to, areas, _version, true};
    KnownPath& known = _knownPaths[question.Slot(_knownPaths.size())];
    if (known.question.Is(question) && (!known.isCut || partial == PartialPaths::Unwanted)) {
        path.status = known.path.status;
        path.corners.assign(known.path.corners.begin(), known.path.corners.end());
        return;
    }
    FindPath(from, to, areas, partial, path);
    // A query that baked tiles could come out otherwise if asked again on the larger mesh.
    if (_version == question.version) {
        known.question = question;
        known.isCut = path.status == NavMeshPathStatus::Partial && path.corners.empty();
        known.path.status = path.status;
        known.path.corners.assign(path.corners.begin(), path.corners.end());
    }
}

void NavMesh::FindPath(Vec3 from, Vec3 to, NavAreaMask areas, PartialPaths partial,
                       NavMeshPath& path) {
    path.status = NavMeshPathStatus::Invalid;
    path.corners.clear();
    const float sideReach = 2.0f * _settings.agentRadius + _settings.cellSize;
    const Vec3 reach(sideReach, 2.0f * _settings.agentHeight, sideReach);
    const std::optional<Place> start = NearestPlace(from, reach, areas);
    const std::optional<Place> end = NearestPlace(to, reach, areas);
    if (!start || !end) {
        return;
    }

    const dtQueryFilter& filter = Filter(areas);
    // Detour fills as much of it as it reports, which is all that is read.
    std::array<dtPolyRef, maxPathPolygons> corridor;
    int length = 0;
    // An open line is the shortest way, which a search from polygon to polygon can miss.
    BakeTiles(glm::min(from, to), glm::max(from, to));
    dtRaycastHit hit{};
    hit.path = corridor.data();
    hit.maxPath = maxPathPolygons;
    _query->raycast(start->polygon, &start->point.x, &end->point.x, &filter, 0, &hit);
    if (hit.t >= 1.0f && hit.pathCount > 0 && corridor[hit.pathCount - 1] == end->polygon) {
        path.status = NavMeshPathStatus::Complete;
        path.corners.assign({start->point, end->point});
        return;
    }

    BakeTiles(glm::min(from, to) - _settings.maxDetour, glm::max(from, to) + _settings.maxDetour);
    // A search that cannot arrive spreads over all it can reach before it gives up, which costs
    // more than all the other queries of a frame together.
    if (partial == PartialPaths::Unwanted && !MayJoin(start->polygon, end->polygon, areas)) {
        path.status = NavMeshPathStatus::Partial;
        return;
    }
    _query->findPath(start->polygon, end->polygon, &start->point.x, &end->point.x, &filter,
                     corridor.data(), &length, maxPathPolygons);
    if (length == 0) {
        return;
    }
    const bool arrives = corridor[length - 1] == end->polygon;
    path.status = arrives ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    path.corners.resize(maxCorners);
    int cornerCount = 0;
    _query->findStraightPath(&start->point.x, &end->point.x, corridor.data(), length,
                             &path.corners[0].x, nullptr, nullptr, &cornerCount, maxCorners);
    path.corners.resize(cornerCount);
}

bool NavMesh::MayJoin(unsigned from, unsigned to, NavAreaMask areas) {
    const Regions& regions = RegionsOf(areas);
    const auto number = [&](dtPolyRef polygon) {
        unsigned salt = 0;
        unsigned tile = 0;
        unsigned index = 0;
        _mesh->decodePolyId(polygon, salt, tile, index);
        return regions.tileStart[tile] + static_cast<int>(index);
    };
    return regions.region[number(from)] == regions.region[number(to)];
}

const NavMesh::Regions& NavMesh::RegionsOf(NavAreaMask areas) {
    Regions* slot = &_regions[0];
    for (Regions& regions : _regions) {
        if (regions.isSet && regions.areas == areas) {
            if (regions.version == _version) {
                return regions;
            }
            slot = &regions;
            break;
        }
        if (!regions.isSet || regions.version < slot->version) {
            slot = &regions;
        }
    }
    Regions& regions = *slot;
    regions = {areas, _version, true, {}, {}};

    const dtNavMesh& mesh = *_mesh;
    const int tiles = mesh.getMaxTiles();
    regions.tileStart.resize(tiles);
    int polygons = 0;
    for (int tile = 0; tile < tiles; ++tile) {
        regions.tileStart[tile] = polygons;
        const dtMeshTile* content = mesh.getTile(tile);
        polygons += content->header ? content->header->polyCount : 0;
    }
    // Joined by their links, one way or the other: wider than where a search can go, never
    // narrower.
    std::vector<int>& parent = regions.region;
    parent.resize(polygons);
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&](int polygon) {
        while (parent[polygon] != polygon) {
            polygon = parent[polygon] = parent[parent[polygon]];
        }
        return polygon;
    };
    // As the filter of a search tells which polygons it may enter.
    const dtQueryFilter& filter = Filter(areas);
    const auto passes = [&](const dtPoly& polygon) {
        return (polygon.flags & filter.getIncludeFlags()) != 0 &&
               (polygon.flags & filter.getExcludeFlags()) == 0;
    };
    for (int tile = 0; tile < tiles; ++tile) {
        const dtMeshTile* content = mesh.getTile(tile);
        if (!content->header) {
            continue;
        }
        for (int index = 0; index < content->header->polyCount; ++index) {
            const dtPoly& polygon = content->polys[index];
            if (!passes(polygon)) {
                continue;
            }
            for (unsigned link = polygon.firstLink; link != DT_NULL_LINK;
                 link = content->links[link].next) {
                const dtPolyRef other = content->links[link].ref;
                const dtMeshTile* otherTile = nullptr;
                const dtPoly* otherPolygon = nullptr;
                if (other == 0 ||
                    dtStatusFailed(mesh.getTileAndPolyByRef(other, &otherTile, &otherPolygon)) ||
                    !passes(*otherPolygon)) {
                    continue;
                }
                unsigned salt = 0;
                unsigned otherTileIndex = 0;
                unsigned otherIndex = 0;
                mesh.decodePolyId(other, salt, otherTileIndex, otherIndex);
                parent[root(regions.tileStart[tile] + index)] =
                    root(regions.tileStart[otherTileIndex] + static_cast<int>(otherIndex));
            }
        }
    }
    for (int polygon = 0; polygon < polygons; ++polygon) {
        parent[polygon] = root(polygon);
    }
    return regions;
}

void NavMesh::Discard() {
    _batch.reset();
    ++_version;
    _query.reset();
    _mesh.reset();
    _bakedTiles.clear();
    _coveredTiles.reset();
    _nearestPolygon.Forget();
}

void NavMesh::StartBaking(Vec3 low, Vec3 high, Baker bakers) {
    if (!_surface) {
        return;
    }
    const float size = _settings.tileSize;
    if (!_mesh) {
        const dtNavMeshParams layout{{0.0f, 0.0f, 0.0f}, size, size, maxTiles, maxTilePolygons};
        _mesh = std::make_unique<dtNavMesh>();
        _query = std::make_unique<dtNavMeshQuery>();
        if (dtStatusFailed(_mesh->init(&layout)) ||
            dtStatusFailed(_query->init(_mesh.get(), 4096))) {
            throw std::runtime_error("The navigation mesh could not be set up");
        }
    }
    if (_coveredTiles && Covers(*_coveredTiles, low, high)) {
        return;
    }
    std::vector<TileWork> work;
    const int firstX = FloorToInt(low.x / size);
    const int lastX = FloorToInt(high.x / size);
    const int firstZ = FloorToInt(low.z / size);
    const int lastZ = FloorToInt(high.z / size);
    for (int z = firstZ; z <= lastZ; ++z) {
        for (int x = firstX; x <= lastX; ++x) {
            // Unlike emplace, insert allocates nothing for a tile that is already there.
            if (_bakedTiles.insert(TileKey(x, z)).second) {
                work.push_back({x, z, SolidsAround(x, z)});
            }
        }
    }
    const auto area = [](const std::array<int, 4>& range) {
        return (std::int64_t{range[1]} - range[0] + 1) * (std::int64_t{range[3]} - range[2] + 1);
    };
    if (const std::array<int, 4> asked{firstX, lastX, firstZ, lastZ};
        firstX <= lastX && firstZ <= lastZ &&
        std::ranges::all_of(
            asked, [](int tile) { return tile > -mostExactTile && tile < mostExactTile; }) &&
        area(asked) > (_coveredTiles ? area(*_coveredTiles) : 0)) {
        _coveredTiles = asked;
    }
    if (work.empty()) {
        return;
    }
    // Tiles asked for earlier go in first.
    FinishBaking();
    // The mesh counts as changed from now on: a question asked before the tiles are in waits for
    // them, and its answer is kept for the mesh that has them.
    _version += work.size();
    _batch = std::make_unique<Batch>(_settings, AreaShapes(), std::move(work));
    if (bakers == Baker::AlsoTheCaller) {
        _batch->Start(maxBakers - 1, true);
    } else {
        _batch->Start(maxBakers, false);
    }
}

std::uint64_t NavMesh::TileKey(int x, int z) {
    return std::uint64_t{static_cast<std::uint32_t>(x)} << 32 | static_cast<std::uint32_t>(z);
}

void NavMesh::FinishBaking() {
    if (!_batch) {
        return;
    }
    const std::unique_ptr<Batch> batch = std::move(_batch);
    batch->Wait();
    for (std::size_t index = 0; index < batch->work.size(); ++index) {
        TileWork& done = batch->work[index];
        if (!done.error && done.tile &&
            dtStatusFailed(
                _mesh->addTile(done.tile->data, done.tile->size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(done.tile->data);
            done.error = std::make_exception_ptr(
                std::runtime_error("The navigation mesh has no room for another tile"));
        }
        done.tile.reset();
        if (done.error) {
            // The tiles after a failure stay unbaked, as if the bake had stopped there.
            for (const TileWork& later : std::span(batch->work).subspan(index + 1)) {
                _bakedTiles.erase(TileKey(later.x, later.z));
            }
            _coveredTiles.reset();
            std::rethrow_exception(done.error);
        }
    }
}

std::vector<ConvexShape> NavMesh::SolidsAround(int x, int z) const {
    const Bounds column = TileSurroundings(_settings, x, z);
    std::vector<ConvexShape> solids;
    for (const Collider* collider :
         PhysicsWorld::Current().Candidates(column, Vec3(0.0f), _settings.layers)) {
        if (collider->IsSolid() && collider->Object().IsInside(_surface->Object()) &&
            !dynamic_cast<const CharacterController*>(collider)) {
            solids.push_back(collider->Shape());
        }
    }
    return solids;
}

std::vector<NavAreaShape> NavMesh::AreaShapes() const {
    std::vector<NavAreaShape> areas;
    for (const Handle<NavMeshVolume>& volume : _volumes) {
        const SceneObject& object = volume->Object();
        const Vec3 halfExtents = volume->size * object.WorldScale() * 0.5f;
        areas.push_back({ConvexShape::Box(object.TransformPoint(volume->center), halfExtents,
                                          object.Rotation()),
                         AreaNumber(volume->area)});
    }
    return areas;
}

std::optional<NavMesh::Place> NavMesh::NearestPlace(Vec3 point, Vec3 reach, NavAreaMask areas) {
    if (!_surface) {
        return std::nullopt;
    }
    // An answer given since the last change of the mesh stands: the tiles it needed were baked
    // then, and the search depends on nothing else.
    const Question question{point, reach, areas, _version, true};
    KnownPlace& known = _knownPlaces[question.Slot(_knownPlaces.size())];
    if (known.question.Is(question)) {
        return known.place;
    }
    const std::optional<Place> place = SearchNearestPlace(point, reach, areas);
    known = {question, place};
    return place;
}

std::optional<NavMesh::Place> NavMesh::SearchNearestPlace(Vec3 point, Vec3 reach,
                                                          NavAreaMask areas) {
    BakeTiles(point - reach, point + reach);
    const auto [polygon, nearest] = _nearestPolygon.Find(*_query, point, reach, Filter(areas));
    return polygon != 0 ? std::optional(Place{polygon, nearest}) : std::nullopt;
}

const dtQueryFilter& NavMesh::Filter(NavAreaMask areas) {
    if (!_filter) {
        _filter = std::make_unique<dtQueryFilter>();
    }
    _filter->setIncludeFlags(areas);
    return *_filter;
}

int NavMesh::AreaNumber(std::string_view name) const {
    const auto found = std::ranges::find(_settings.areas, name);
    if (found == _settings.areas.end()) {
        throw std::invalid_argument(fmt::format("There is no navigation area \"{}\"", name));
    }
    return static_cast<int>(found - _settings.areas.begin());
}

KORVATH_DESCRIBE(NavMeshSettings) {
    type.Field("areas", &Self::areas)
        .Field("layers", &Self::layers)
        .Field("agentRadius", &Self::agentRadius)
        .Field("agentHeight", &Self::agentHeight)
        .Field("maxClimb", &Self::maxClimb)
        .Field("maxSlope", &Self::maxSlope)
        .Field("cellSize", &Self::cellSize)
        .Field("cellHeight", &Self::cellHeight)
        .Field("tileSize", &Self::tileSize)
        .Field("maxDetour", &Self::maxDetour);
}

KORVATH_DESCRIBE(NavMeshVolume) {
    type.Field("area", &Self::area).Field("center", &Self::center).Field("size", &Self::size);
}

KORVATH_DESCRIBE(NavMeshSurface) {
    type.Field("settings", &Self::settings);
}

} // namespace korvath
