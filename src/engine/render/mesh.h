#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/packed_color.h"
#include "engine/render/texture.h"

namespace korvath {

struct MeshPart;
struct PartOutline;

struct MeshVertex {
    Vec3 position;
    Vec3 normal = axis::Up;
    PackedColor color{255, 255, 255, 255};
    Vec2 uv;
    std::array<std::uint8_t, 4> joints{};  ///< Heaviest first.
    std::array<std::uint8_t, 4> weights{}; ///< Sum to 255 on a skinned mesh.
};

/// Some of a mesh's triangles: `count` indices from `first`, which use only the vertices from
/// `lowest` to `highest`. A count of 0 stands for them all.
struct IndexSpan {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
};

/// Triangles of one material. It needs no graphics device, and is uploaded when it is next drawn
/// after a change. For a triangle a, b, c, cross(b - a, c - a) points outwards.
class Mesh {
public:
    std::span<const MeshVertex> Vertices() const { return _vertices; }
    std::span<const std::uint32_t> Indices() const { return _indices; }
    const Bounds& LocalBounds() const { return _bounds; }
    bool IsEmpty() const { return _indexCount == 0; }
    /// Also after the triangles have been let go.
    std::size_t VertexCount() const { return _vertexCount; }
    std::size_t IndexCount() const { return _indexCount; }
    /// The most joints that move any one vertex. Of a mesh made only when needed, only drawing
    /// reads it, and reading it makes the triangles where they have not been yet.
    int JointsPerVertex() const {
        return _jointsPerVertex != UnknownJoints ? _jointsPerVertex : JointsOnceMade();
    }

    void Clear();
    /// Makes room for that many vertices and indices in all.
    void Reserve(std::size_t vertices, std::size_t indices);
    /// Returns the vertex's index.
    std::uint32_t AddVertex(const MeshVertex& vertex);
    /// Of vertices that have been added. The corners go clockwise, seen from the front.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    /// A rectangle that shows a whole texture. `right` and `up` lead from its centre to its edges.
    void AddCard(Vec3 center, Vec3 right, Vec3 up, PackedColor color);
    /// The part's triangles, moved by `placement`.
    void Append(const MeshPart& part, const Mat4& placement = Mat4(1.0f));

    /// The graphics device's own book-keeping.
    struct DeviceState {
        std::unique_ptr<GpuResource> resource;
        bool stale = true;
    };
    DeviceState& Device() const { return _device; }
    /// The device has the triangles as they are now.
    bool IsOnDevice() const {
        return !_device.stale && _device.resource && !_device.resource->IsLost();
    }
    /// Its triangles were let go, the device that had them is gone, and nothing can make them
    /// again: it draws nothing.
    bool IsGone() const { return !HasData() && !IsOnDevice() && !_refiller; }

    /// Makes the triangles again, by way of `Refill`, when they are to be drawn.
    using Refiller = std::function<void()>;
    /// For a mesh that will not change: once uploaded, its triangles leave memory, and only their
    /// counts and bounds stay. When the device loses its copy, it draws nothing until it is made
    /// again, or until `refiller`, where given, has given the triangles back.
    void KeepOnlyOnDevice(Refiller refiller = {}) {
        _keepsOnlyOnDevice = true;
        _refiller = std::move(refiller);
    }
    /// Gives a mesh that has neither its triangles nor its surface in memory that surface, by way
    /// of `RefillSurface`.
    using SurfaceReader = std::function<void(const Mesh&)>;
    /// For a mesh that will not change and whose triangles are made only when something needs
    /// them: the mesh takes the counts and the bounds of the part it is to be made of. `refiller`
    /// gives the triangles when the mesh is drawn, and they go again once uploaded. Where
    /// `surfaceReader` is given, each vertex's position, normal and joints stay once made, for
    /// `SurfaceVertex`: from the triangles as they are uploaded, or from the reader where the
    /// surface is read first.
    void MakeWhenNeeded(const PartOutline& part, Refiller refiller,
                        SurfaceReader surfaceReader = {});
    /// Called by the device once it has a copy.
    void Uploaded() const;
    bool HasData() const { return _vertices.size() == _vertexCount; }
    /// Makes the triangles again where they were let go and a refiller was given. False if not.
    bool Restore() const;
    /// Gives back the triangles that were let go, from the part they were made of. Ignored where
    /// the part no longer matches them.
    void Refill(const MeshPart& part) const;
    /// Makes the surface alone from the part the mesh is made of, where neither it nor the
    /// triangles are in memory. Ignored where the part no longer matches them.
    void RefillSurface(const MeshPart& part) const;

    /// The vertex's position, normal, joints and weights, whether the triangles are in memory or
    /// only the surface is; its colour and uv are left as they start. `index` < `VertexCount()`.
    MeshVertex SurfaceVertex(std::size_t index) const;

private:
    // Freed by `Uploaded` where only the device needs them.
    mutable std::vector<MeshVertex> _vertices;
    mutable std::vector<std::uint32_t> _indices;
    bool _keepsOnlyOnDevice = false;
    bool _keepsSurface = false;
    /// What stays of the vertices once the triangles have gone, where `MakeWhenNeeded` asked.
    struct Surface {
        std::vector<Vec3> positions;
        std::vector<std::array<std::int16_t, 3>> normals;    ///< Of -32767 to 32767 for -1 to 1.
        std::vector<std::array<std::uint8_t, 8>> influences; ///< Joints, then weights; or none.
    };
    static constexpr int UnknownJoints = -1;
    int JointsOnceMade() const;
    void LetTrianglesGo() const;
    void StartSurface(bool skinned) const;
    void AddToSurface(const MeshVertex& vertex, bool skinned) const;
    bool HasSurface() const { return _surface.positions.size() == _vertexCount; }

    mutable Surface _surface;
    Refiller _refiller;
    SurfaceReader _surfaceReader;
    std::size_t _vertexCount = 0;
    std::size_t _indexCount = 0;
    Bounds _bounds;
    mutable int _jointsPerVertex = 0;
    mutable DeviceState _device;
};

/// Shapes one metre across, centred on the origin. A quad faces -z and a plane faces up.
enum class Primitive { None, Quad, Plane, Cube, Sphere };

std::shared_ptr<Mesh> MakePrimitive(Primitive shape);

} // namespace korvath
