/*
 * Builds triangles from cards, primitives and model parts, and can free them and make them again
 * on demand. MakeWhenNeeded takes only counts and bounds; Restore calls the refiller, which gives
 * triangles back through Refill, and Uploaded frees them, first saving a compact surface where one
 * is to stay. HasData and HasSurface compare vector sizes with the kept counts, so the counts must
 * outlive the triangles. Const methods do much of this, which is why that state is mutable.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/assets/model_data.h"

namespace korvath {
namespace {

/// A weight in 255ths, rounded down.
int ShareOf(float weight) {
    const float scaled = weight * 255.0f;
    // For the values that weights take, cutting off the fraction rounds down, at a small part of
    // the cost of a conversion that must also mind values out of range.
    return scaled >= 0.0f && scaled < 65536.0f ? static_cast<int>(scaled) : FloorToInt(scaled);
}

// Turns four weights that sum to 1 into bytes that sum to exactly 255. The three lighter ones are
// rounded down and the heaviest takes the rest: 0.6, 0.3, 0.1 and 0 give 0, 25 and 76 from the
// back, then 255 - 101 = 154.
void SetInfluences(MeshVertex& vertex, const std::array<std::uint8_t, 4>& joints, Vec4 weights) {
    // Read by place, a vector's items would each go through a switch.
    const std::array weight{weights.x, weights.y, weights.z, weights.w};
    std::array order = {0, 1, 2, 3};
    std::ranges::sort(order, [&](int a, int b) { return weight[a] > weight[b]; });
    int unspent = 255;
    for (int rank = 3; rank >= 0; --rank) {
        const int share = rank == 0 ? unspent : ShareOf(weight[order[rank]]);
        // A share that rounds to zero clears its joint as well, so an unused slot names no joint
        // of its own.
        vertex.joints[rank] = share > 0 ? joints[order[rank]] : 0;
        vertex.weights[rank] = static_cast<std::uint8_t>(share);
        unspent -= share;
    }
}

// SetInfluences puts the heaviest first, so the weights counted here fill the leading slots. An
// unskinned vertex gives 0.
int JointsOf(const MeshVertex& vertex) {
    return 4 - static_cast<int>(std::ranges::count(vertex.weights, 0));
}

// Clamping first keeps the result within 16 bits: 1 gives 32767, -1 gives -32767, and 0.5 gives
// 16384.
std::int16_t ToShort(float component) {
    return static_cast<std::int16_t>(RoundHalfAwayToInt(Clamp(component, -1.0f, 1.0f) * 32767.0f));
}

void AddCube(Mesh& mesh) {
    for (const Vec3& normal :
         {axis::Right, axis::Left, axis::Up, axis::Down, axis::Forward, axis::Back}) {
        // For the top and bottom faces, Up would be parallel to the normal and the cross product
        // below would be zero.
        const Vec3 up = normal.y == 0.0f ? axis::Up : axis::Forward;
        // With right = cross(normal, up), the cross(up, right) in AddCard comes back to the
        // normal, so each face looks outwards.
        mesh.AddCard(normal * 0.5f, Cross(normal, up) * 0.5f, up * 0.5f, Pack(Color::White()));
    }
}

// A grid of 11 by 21 vertices from pole to pole. The last column repeats the positions of the
// first with u = 1, so that a texture closes at the seam instead of running backwards.
void AddSphere(Mesh& mesh) {
    constexpr std::uint32_t Rings = 10;
    constexpr std::uint32_t Sides = 20;
    for (std::uint32_t ring = 0; ring <= Rings; ++ring) {
        for (std::uint32_t side = 0; side <= Sides; ++side) {
            const Vec2 uv = Vec2(side, ring) / Vec2(Sides, Rings);
            const Vec3 normal = Euler(uv.y * 180.0f, uv.x * 360.0f, 0.0f) * axis::Up;
            const std::uint32_t at =
                mesh.AddVertex({.position = normal * 0.5f, .normal = normal, .uv = uv});
            if (ring > 0 && side > 0) {
                // A ring holds 21 vertices, so the same side one ring earlier is 21 back. The
                // first quad, at vertex 22, is 22, 1, 0, 21.
                mesh.AddQuad(at, at - Sides - 1, at - Sides - 2, at - 1);
            }
        }
    }
}

} // namespace

// The bounds, the refiller and the keep settings stay. AddVertex starts the bounds afresh at the
// next first vertex.
void Mesh::Clear() {
    _vertices.clear();
    _indices.clear();
    _surface = {};
    _vertexCount = _indexCount = 0;
    _jointsPerVertex = 0;
    _device.stale = true;
}

void Mesh::Reserve(std::size_t vertices, std::size_t indices) {
    _vertices.reserve(vertices);
    _indices.reserve(indices);
}

void Mesh::MakeWhenNeeded(const PartOutline& part, Refiller refiller, SurfaceReader surfaceReader) {
    Clear();
    _keepsOnlyOnDevice = true;
    _keepsSurface = static_cast<bool>(surfaceReader);
    _refiller = std::move(refiller);
    _surfaceReader = std::move(surfaceReader);
    // Non-zero counts beside empty vectors make HasData false, which is what lets Restore call the
    // refiller. A part without vertices counts as having its data at once.
    _vertexCount = part.vertexCount;
    _indexCount = part.indexCount;
    if (part.vertexCount > 0) {
        _bounds = part.bounds;
    }
    // Only drawing reads it, and finding it takes nearly as long as making the vertices.
    _jointsPerVertex = part.isSkinned ? UnknownJoints : 0;
}

int Mesh::JointsOnceMade() const {
    if (!Restore()) {
        // Storing 0 replaces the unknown marker, so later reads do not try to restore the mesh
        // again.
        _jointsPerVertex = 0; // It draws nothing.
    }
    // A skinned part without vertices passes Restore with the marker -1 still in place; this turns
    // it into 0.
    return std::max(_jointsPerVertex, 0);
}

void Mesh::Uploaded() const {
    if (_keepsOnlyOnDevice) {
        LetTrianglesGo();
    }
}

void Mesh::LetTrianglesGo() const {
    // This must happen before the vertices are freed. It is skipped where RefillSurface has
    // already made the surface.
    if (_keepsSurface && !HasSurface()) {
        StartSurface(_jointsPerVertex > 0);
        for (const MeshVertex& vertex : _vertices) {
            AddToSurface(vertex, _jointsPerVertex > 0);
        }
    }
    // Assigning {} would keep the capacity.
    std::exchange(_vertices, {});
    std::exchange(_indices, {});
}

void Mesh::StartSurface(bool skinned) const {
    _surface = {};
    _surface.positions.reserve(_vertexCount);
    _surface.normals.reserve(_vertexCount);
    if (skinned) {
        _surface.influences.reserve(_vertexCount);
    }
}

void Mesh::AddToSurface(const MeshVertex& vertex, bool skinned) const {
    _surface.positions.push_back(vertex.position);
    _surface.normals.push_back(
        {ToShort(vertex.normal.x), ToShort(vertex.normal.y), ToShort(vertex.normal.z)});
    if (skinned) {
        std::array<std::uint8_t, 8> influence{};
        std::ranges::copy(vertex.joints, influence.begin());
        std::ranges::copy(vertex.weights, influence.begin() + 4);
        _surface.influences.push_back(influence);
    }
}

bool Mesh::Restore() const {
    if (!HasData() && _refiller) {
        _refiller();
    }
    // The refiller reports nothing itself, and Refill may have ignored its part, so the counts
    // decide.
    return HasData();
}

void Mesh::Refill(const MeshPart& part) const {
    if (HasData() || IsOnDevice()) {
        return;
    }
    // Built apart, so that a part that does not match leaves this mesh as it was.
    Mesh fresh;
    fresh.Append(part);
    if (fresh._vertices.size() != _vertexCount || fresh._indices.size() != _indexCount) {
        return; // The file no longer matches what was drawn.
    }
    _vertices = std::move(fresh._vertices);
    _indices = std::move(fresh._indices);
    _jointsPerVertex = fresh._jointsPerVertex;
    // The device's copy is missing or out of date here, and this asks for a new upload.
    _device.stale = true;
}

void Mesh::RefillSurface(const MeshPart& part) const {
    if (HasData() || HasSurface() || part.positions.size() != _vertexCount ||
        part.indices.size() != _indexCount) {
        return;
    }
    // The weights go through SetInfluences as they do in Append, so surface and triangles agree.
    // The joint count is settled on the way, which spares JointsPerVertex from making the
    // triangles.
    const bool skinned = !part.joints.empty();
    StartSurface(skinned);
    int joints = 0;
    for (std::size_t index = 0; index < _vertexCount; ++index) {
        MeshVertex vertex{part.positions[index], part.normals[index]};
        if (skinned) {
            SetInfluences(vertex, part.joints[index], part.weights[index]);
            joints = std::max(joints, JointsOf(vertex));
        }
        AddToSurface(vertex, skinned);
    }
    _jointsPerVertex = joints;
}

MeshVertex Mesh::SurfaceVertex(std::size_t index) const {
    if (!HasData() && !HasSurface() && _surfaceReader) {
        _surfaceReader(*this);
    }
    if (HasData()) {
        const MeshVertex& full = _vertices.at(index);
        return {.position = full.position,
                .normal = full.normal,
                .joints = full.joints,
                .weights = full.weights};
    }
    // If the reader gave no surface, this checked access throws. The arrays below are filled in
    // step with the positions and need no check of their own.
    MeshVertex vertex{.position = _surface.positions.at(index)};
    const std::array<std::int16_t, 3>& normal = _surface.normals[index];
    vertex.normal = Vec3(normal[0], normal[1], normal[2]) / 32767.0f;
    if (!_surface.influences.empty()) {
        const std::array<std::uint8_t, 8>& influence = _surface.influences[index];
        std::copy_n(influence.begin(), 4, vertex.joints.begin());
        std::copy_n(influence.begin() + 4, 4, vertex.weights.begin());
    }
    return vertex;
}

std::uint32_t Mesh::AddVertex(const MeshVertex& vertex) {
    if (_vertices.empty()) {
        // The first vertex replaces whatever bounds were there with a single point, and later ones
        // widen it.
        _bounds = {vertex.position, vertex.position};
    }
    _bounds = {glm::min(_bounds.min, vertex.position), glm::max(_bounds.max, vertex.position)};
    _jointsPerVertex = std::max(_jointsPerVertex, JointsOf(vertex));
    _vertices.push_back(vertex);
    _vertexCount = _vertices.size();
    _device.stale = true;
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void Mesh::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Both triangles share the diagonal from a to c and wind the same way as the quad.
    _indices.insert(_indices.end(), {a, b, c, a, c, d});
    _indexCount = _indices.size();
    _device.stale = true;
}

void Mesh::AddCard(Vec3 center, Vec3 right, Vec3 up, PackedColor color) {
    // The corners run bottom left, top left, top right, bottom right, so the triangles' outward
    // side matches this normal. With right along +x and up along +y it is -z. The v coordinate is
    // 0 at the top.
    const Vec3 normal = Normalized(Cross(up, right));
    const std::uint32_t first = AddVertex({center - right - up, normal, color, {0.0f, 1.0f}});
    AddVertex({center - right + up, normal, color, {0.0f, 0.0f}});
    AddVertex({center + right + up, normal, color, {1.0f, 0.0f}});
    AddVertex({center + right - up, normal, color, {1.0f, 1.0f}});
    AddQuad(first, first + 1, first + 2, first + 3);
}

void Mesh::Append(const MeshPart& part, const Mat4& placement) {
    // Taken before vertices are added, because the part's indices count from 0: with 100 vertices
    // already here, its index 3 becomes 103.
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    // Only the first part reserves. Reserving the exact size for each further part could
    // reallocate every time.
    if (_vertices.empty()) {
        Reserve(part.positions.size(), part.indices.size());
    }
    const bool moves = placement != Mat4(1.0f);
    // The inverse transpose keeps normals at right angles to the surface under uneven scale:
    // stretching x by 2 halves a normal's x before it is normalised. The placement must be
    // invertible.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (std::size_t index = 0; index < part.positions.size(); ++index) {
        MeshVertex vertex{part.positions[index], part.normals[index]};
        if (moves) {
            vertex.position = Vec3(placement * Vec4(vertex.position, 1.0f));
            vertex.normal = Normalized(turn * vertex.normal);
        }
        if (!part.colors.empty()) {
            const Vec4 color = part.colors[index];
            vertex.color = Pack({color.r, color.g, color.b, color.a});
        }
        if (!part.uvs.empty()) {
            vertex.uv = part.uvs[index];
        }
        if (!part.joints.empty()) {
            SetInfluences(vertex, part.joints[index], part.weights[index]);
        }
        AddVertex(vertex);
    }
    for (const std::uint32_t index : part.indices) {
        _indices.push_back(first + index);
    }
    _indexCount = _indices.size();
}

// None gives a mesh without triangles, not a null pointer.
std::shared_ptr<Mesh> MakePrimitive(Primitive shape) {
    auto mesh = std::make_shared<Mesh>();
    switch (shape) {
    case Primitive::None:
        break;
    case Primitive::Quad:
        mesh->AddCard({}, axis::Right * 0.5f, axis::Up * 0.5f, Pack(Color::White()));
        break;
    case Primitive::Plane:
        mesh->AddCard({}, axis::Right * 0.5f, axis::Forward * 0.5f, Pack(Color::White()));
        break;
    case Primitive::Cube:
        AddCube(*mesh);
        break;
    case Primitive::Sphere:
        AddSphere(*mesh);
        break;
    }
    return mesh;
}

} // namespace korvath
