#include "engine/render/scenery.h"

#include <map>
#include <tuple>

#include "engine/assets/asset_store.h"
#include "engine/assets/model_data.h"
#include "engine/reflection/describe.h"
#include "engine/render/enabled.h"
#include "engine/render/horizon.h"
#include "engine/render/model_library.h"
#include "engine/render/view.h"

namespace korvath {
namespace {

/// Things up to `size` metres across are merged in squares of `cell` metres and drawn up to
/// `range`.
struct SizeClass {
    float size;
    float cell;
    float range;
};

/// Larger cells are seldom wholly out of sight or behind the buildings in front; smaller ones cost
/// more in draws than they save in triangles.
constexpr float Endless = std::numeric_limits<float>::infinity();
constexpr std::array<SizeClass, 4> SizeClasses = {{
    {3.0f, 16.5f, 65.0f},
    {7.0f, 16.5f, 115.0f},
    {15.0f, 16.5f, 200.0f},
    {Endless, 22.0f, Endless},
}};

Bounds BoundsOf(const MeshPart& part) {
    if (part.positions.empty()) {
        return {};
    }
    Bounds bounds{part.positions.front(), part.positions.front()};
    for (const Vec3& position : part.positions) {
        bounds = {glm::min(bounds.min, position), glm::max(bounds.max, position)};
    }
    return bounds;
}

/// The bounds of each part of each mesh.
std::vector<std::vector<Bounds>> PartBounds(const ModelData& data) {
    std::vector<std::vector<Bounds>> bounds(data.meshes.size());
    for (std::size_t mesh = 0; mesh < data.meshes.size(); ++mesh) {
        std::ranges::transform(data.meshes[mesh].parts, std::back_inserter(bounds[mesh]), BoundsOf);
    }
    return bounds;
}

/// The size of a mesh so placed, along the world's axes where it is turned a right angle.
Vec3 SizeOf(const std::vector<Bounds>& parts, const Mat4& placement) {
    Bounds bounds = parts.front();
    for (const Bounds& part : parts) {
        bounds.Encapsulate(part);
    }
    return glm::abs(glm::mat3(placement) * bounds.Size());
}

const SizeClass& ClassOf(Vec3 meshSize) {
    const float size = Length(meshSize);
    return *std::find_if(SizeClasses.begin(), SizeClasses.end() - 1,
                         [size](const SizeClass& each) { return size <= each.size; });
}

} // namespace

KORVATH_DESCRIBE(Scenery) {
    type.Field("model", &Self::_model).Field("shadowedArea", &Self::shadowedArea);
}

void Scenery::Collect(const View& view, std::vector<DrawItem>& items) {
    MergeAgainIfLost();
    if (!std::exchange(_merged, true)) {
        Merge();
    }
    std::vector<DrawItem> inSight;
    for (const Batch& batch : _batches) {
        if (batch.span.count == 0) {
            continue; // Its parts had no triangles, and a count of 0 would draw the whole page.
        }
        const Bounds& bounds = batch.bounds;
        const float distance = Distance(view.position, bounds.ClosestPoint(view.position));
        if (distance <= batch.range * view.detailRange && view.Sees(bounds)) {
            inSight.push_back({.mesh = &_pages[batch.page],
                               .material = batch.material.get(),
                               .bounds = bounds,
                               .span = batch.span,
                               .largestPart = batch.largestPart});
        }
    }
    if (view.IsPerspective()) {
        DropHidden(view, inSight);
    }
    items.insert(items.end(), inSight.begin(), inSight.end());
}

void Scenery::DropHidden(const View& view, std::vector<DrawItem>& items) const {
    Horizon horizon(view.position);
    std::multimap<float, const Bounds*> occluders;
    for (const Bounds& occluder : _occluders) {
        if (view.Sees(occluder)) {
            occluders.emplace(horizon.RangeOf(occluder).farthest, &occluder);
        }
    }
    std::multimap<float, DrawItem> byDistance;
    for (const DrawItem& item : std::exchange(items, {})) {
        byDistance.emplace(horizon.RangeOf(item.bounds).nearest, item);
    }

    auto next = occluders.begin();
    for (const auto& [distance, item] : byDistance) {
        for (; next != occluders.end() && next->first < distance; ++next) {
            horizon.Add(*next->second);
        }
        if (!horizon.Hides(item.bounds)) {
            items.push_back(item);
        }
    }
}

void Scenery::OnCreate() {
    // A missing model is an error also in a game that is never drawn.
    const AssetStore& assets = Engine::Get<AssetStore>();
    if (!assets.Has(AssetKind::Model, _model)) {
        throw AssetError(fmt::format("There is no model \"{}\"", _model));
    }
}

void Scenery::OnEnable() {
    Enabled<Scenery>::Add(this);
}

void Scenery::OnDisable() {
    Enabled<Scenery>::Remove(this);
}

void Scenery::MergeAgainIfLost() {
    // The batches keep their triangles only on the device, and a new one (say, for a window that
    // was made again) has none of them.
    if (std::ranges::any_of(_pages, &Mesh::IsGone)) {
        _batches.clear();
        _pages.clear();
        _occluders.clear();
        _merged = false;
    }
}

void Scenery::Merge() {
    // Merged straight from the asset, which then goes: the city's triangles are tens of megabytes,
    // and would otherwise be in memory three times over until the batches are uploaded.
    AssetStore& assets = Engine::Get<AssetStore>();
    const ModelData& data = assets.Model(_model);
    std::vector<std::shared_ptr<Material>> materials;
    std::ranges::transform(data.materials, std::back_inserter(materials), MakeMaterial);
    const std::shared_ptr<Material> plain = MakeMaterial({});
    const std::vector<std::vector<Bounds>> partBounds = PartBounds(data);
    const std::vector<Mat4> matrices = data.RestMatrices();
    std::map<std::tuple<const Material*, const SizeClass*, int, int>, std::size_t> batchIndices;
    struct Piece {
        std::size_t batch;
        const MeshPart* part;
        Mat4 placement;
    };
    std::vector<Piece> pieces;
    std::vector<std::pair<std::size_t, std::size_t>> sizes; ///< Vertices and indices of each batch.

    for (std::size_t index = 0; index < matrices.size(); ++index) {
        const ModelNode& node = data.nodes[index];
        if (node.name == "Occluder") {
            _occluders.push_back(Bounds::FromCenter({}, Vec3(1.0f))
                                     .Transformed(Object().LocalToWorld() * matrices[index]));
        }
        if (node.mesh < 0 || !node.active || partBounds[node.mesh].empty()) {
            continue;
        }
        const std::vector<MeshPart>& parts = data.meshes[node.mesh].parts;
        const Mat4 placement = Object().LocalToWorld() * matrices[index];
        const Vec3 meshSize = SizeOf(partBounds[node.mesh], placement);
        const SizeClass& sizeClass = ClassOf(meshSize);
        for (std::size_t part = 0; part < parts.size(); ++part) {
            const std::shared_ptr<Material>& material =
                parts[part].material < 0 ? plain : materials.at(parts[part].material);
            const Vec3 cell =
                partBounds[node.mesh][part].Transformed(placement).Center() / sizeClass.cell;
            const auto [entry, isNew] = batchIndices.try_emplace(
                {material.get(), &sizeClass, FloorToInt(cell.x), FloorToInt(cell.z)},
                _batches.size());
            if (isNew) {
                _batches.push_back({.material = material, .range = sizeClass.range});
                sizes.emplace_back();
            }
            Vec3& largest = _batches[entry->second].largestPart;
            largest = Length(meshSize) > Length(largest) ? meshSize : largest;
            pieces.push_back({entry->second, &parts[part], placement});
            sizes[entry->second].first += parts[part].positions.size();
            sizes[entry->second].second += parts[part].indices.size();
        }
    }
    // The batches take pages of up to 65,536 vertices in turn, which take two bytes an index. Where
    // and how far they are seen matters little: within a few frames nearly all of a city is drawn,
    // if only into its shadows, and a batch that never was would keep its triangles in memory.
    constexpr std::size_t PageVertices = 0x10000;
    std::vector<std::pair<std::size_t, std::size_t>> pageSizes; ///< Vertices and indices.
    for (std::size_t batch = 0; batch < _batches.size(); ++batch) {
        if (pageSizes.empty() || pageSizes.back().first + sizes[batch].first > PageVertices) {
            pageSizes.emplace_back();
        }
        _batches[batch].page = pageSizes.size() - 1;
        pageSizes.back().first += sizes[batch].first;
        pageSizes.back().second += sizes[batch].second;
    }
    // Sized first, since a city's pages would otherwise grow to half as much again.
    _pages = std::vector<Mesh>(pageSizes.size());
    for (std::size_t page = 0; page < _pages.size(); ++page) {
        _pages[page].Reserve(pageSizes[page].first, pageSizes[page].second);
    }
    std::vector<std::vector<const Piece*>> piecesOf(_batches.size());
    for (const Piece& piece : pieces) {
        piecesOf[piece.batch].push_back(&piece);
    }
    for (std::size_t index = 0; index < _batches.size(); ++index) {
        Batch& batch = _batches[index];
        Mesh& page = _pages[batch.page];
        const auto firstVertex = static_cast<std::uint32_t>(page.VertexCount());
        const auto firstIndex = static_cast<std::uint32_t>(page.IndexCount());
        for (const Piece* piece : piecesOf[index]) {
            page.Append(*piece->part, piece->placement);
        }
        const std::span<const MeshVertex> vertices = page.Vertices().subspan(firstVertex);
        if (vertices.empty()) {
            continue;
        }
        batch.bounds = {vertices.front().position, vertices.front().position};
        for (const MeshVertex& vertex : vertices) {
            batch.bounds = {glm::min(batch.bounds.min, vertex.position),
                            glm::max(batch.bounds.max, vertex.position)};
        }
        batch.span = {.first = firstIndex,
                      .count = static_cast<std::uint32_t>(page.IndexCount()) - firstIndex,
                      .lowest = firstVertex,
                      .highest = static_cast<std::uint32_t>(page.VertexCount() - 1)};
    }
    assets.Forget(AssetKind::Model, _model);
    // Nor are the merged triangles read here once uploaded.
    for (Mesh& page : _pages) {
        page.KeepOnlyOnDevice();
    }
}

} // namespace korvath
