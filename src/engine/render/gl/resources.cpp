#include "engine/render/gl/resources.h"

#include "engine/core/engine.h"
#include "engine/render/mesh.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"

namespace korvath::gl {
namespace {

constexpr std::size_t TrianglesPerFlush = 9000;

struct Upload : GpuResource {
    bool IsLost() const override { return context.expired(); }
    std::weak_ptr<int> context;
};

struct TextureUpload final : Upload {
    TextureUpload() { glGenTextures(1, &name); }
    ~TextureUpload() override {
        if (!context.expired()) {
            glDeleteTextures(1, &name);
        }
    }
    GLuint name = 0;
    bool halved = false;    ///< The device has it at half its size.
    bool mipmapped = false; ///< It has mipmaps, and is filtered with them.
};

struct MeshUpload final : Upload {
    ~MeshUpload() override {
        if (context.expired()) {
            geometry.Abandon();
        }
    }
    Geometry geometry;
};

/// The upload in `slot`, and whether it had to be made anew.
template <class Kind>
std::pair<Kind&, bool> UploadIn(std::unique_ptr<GpuResource>& slot,
                                const std::shared_ptr<int>& context) {
    const bool isNew = !slot || static_cast<Upload&>(*slot).context.expired();
    if (isNew) {
        slot = std::make_unique<Kind>();
        static_cast<Upload&>(*slot).context = context;
    }
    return {static_cast<Kind&>(*slot), isNew};
}

GLenum PixelFormat(const Texture& texture) {
    return texture.Format() == TextureFormat::Rgba ? GL_RGBA : GL_RED;
}

/// At Low quality a surface's pattern goes to the device at half its size, a quarter of the
/// memory: it is seen at a distance and at a slant, where the full size would only be filtered
/// away.
bool IsHalved(const Texture& texture) {
    return texture.Options().halvedAtLow && texture.Format() == TextureFormat::Rgba &&
           texture.Width() > 1 && texture.Height() > 1 &&
           Engine::Get<GraphicsQuality>().preset == GraphicsPreset::Low;
}

void Allocate(const Texture& texture, bool halved) {
    const TextureOptions& options = texture.Options();
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const int shift = halved ? 1 : 0;
    glTexImage2D(GL_TEXTURE_2D, 0, texture.Format() == TextureFormat::Rgba ? GL_RGBA8 : GL_R8,
                 texture.Width() >> shift, texture.Height() >> shift, 0, PixelFormat(texture),
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void UploadRows(const Texture& texture, int begin, int end) {
    const std::size_t rowBytes = texture.Pixels().size() / texture.Height();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, texture.Width(), end - begin, PixelFormat(texture),
                    GL_UNSIGNED_BYTE, &texture.Pixels()[rowBytes * begin]);
}

/// The whole picture, each pixel the mean of four. An odd last row or column is left out.
void UploadHalved(const Texture& texture) {
    const int width = texture.Width() / 2;
    const int height = texture.Height() / 2;
    const std::span<const std::uint8_t> pixels = texture.Pixels();
    const auto at = [&](int x, int y) {
        return (static_cast<std::size_t>(y) * texture.Width() + x) * 4;
    };
    std::vector<std::uint8_t> half(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (std::size_t channel = 0; channel < 4; ++channel) {
                const int sum = pixels[at(2 * x, 2 * y) + channel] +
                                pixels[at(2 * x + 1, 2 * y) + channel] +
                                pixels[at(2 * x, 2 * y + 1) + channel] +
                                pixels[at(2 * x + 1, 2 * y + 1) + channel];
                half[(static_cast<std::size_t>(y) * width + x) * 4 + channel] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, half.data());
}

/// What the device keeps of a vertex: the normal in 10 bits a component, and no joints where
/// nothing bends the mesh. The city's vertices take little more than half the memory of ours.
struct DeviceVertex {
    Vec3 position;
    std::uint32_t normal;
    PackedColor color;
    Vec2 uv;
};
struct DeviceSkinnedVertex {
    DeviceVertex plain;
    std::array<std::uint8_t, 4> joints;
    std::array<std::uint8_t, 4> weights;
};

/// A component from -1 to 1 in 10 signed bits.
std::uint32_t TenBits(float component) {
    return static_cast<std::uint32_t>(RoundHalfAwayToInt(Clamp(component, -1.0f, 1.0f) * 511.0f)) &
           0x3FFu;
}

std::uint32_t PackNormal(Vec3 normal) {
    return TenBits(normal.x) | TenBits(normal.y) << 10 | TenBits(normal.z) << 20;
}

DeviceVertex PlainOf(const MeshVertex& vertex) {
    return {vertex.position, PackNormal(vertex.normal), vertex.color, vertex.uv};
}

template <class Vertex>
std::vector<Vertex> ForDevice(std::span<const MeshVertex> vertices) {
    std::vector<Vertex> packed;
    packed.reserve(vertices.size());
    for (const MeshVertex& vertex : vertices) {
        if constexpr (std::is_same_v<Vertex, DeviceSkinnedVertex>) {
            packed.push_back({PlainOf(vertex), vertex.joints, vertex.weights});
        } else {
            packed.push_back(PlainOf(vertex));
        }
    }
    return packed;
}

template <class Vertex>
void DescribeVertices() {
    constexpr std::size_t Stride = sizeof(Vertex);
    // The plain vertex comes first in the skinned one.
    Geometry::Attribute(0, 3, GL_FLOAT, Stride, offsetof(DeviceVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, Stride,
                          reinterpret_cast<const void*>(offsetof(DeviceVertex, normal)));
    Geometry::Attribute(2, 4, GL_UNSIGNED_BYTE, Stride, offsetof(DeviceVertex, color));
    Geometry::Attribute(3, 2, GL_FLOAT, Stride, offsetof(DeviceVertex, uv));
    if constexpr (std::is_same_v<Vertex, DeviceSkinnedVertex>) {
        glEnableVertexAttribArray(4);
        glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, Stride,
                               reinterpret_cast<const void*>(offsetof(Vertex, joints)));
        Geometry::Attribute(5, 4, GL_UNSIGNED_BYTE, Stride, offsetof(Vertex, weights));
    }
}

template <class Vertex>
void FillVertices(Geometry& geometry, const Mesh& mesh) {
    const std::vector<Vertex> vertices = ForDevice<Vertex>(mesh.Vertices());
    // Two bytes an index will do for most meshes.
    if (mesh.VertexCount() <= 0x10000) {
        const std::vector<std::uint16_t> indices(mesh.Indices().begin(), mesh.Indices().end());
        geometry.Fill(std::as_bytes(std::span(vertices)), std::as_bytes(std::span(indices)));
    } else {
        geometry.Fill(std::as_bytes(std::span(vertices)), std::as_bytes(mesh.Indices()));
    }
    DescribeVertices<Vertex>();
}

} // namespace

Geometry::Geometry() {
    glGenVertexArrays(1, &_array);
    glGenBuffers(2, _buffers);
}

Geometry::~Geometry() {
    if (_array != 0) {
        glDeleteVertexArrays(1, &_array);
        glDeleteBuffers(2, _buffers);
    }
}

void Geometry::Fill(std::span<const std::byte> vertices, std::span<const std::byte> indices) {
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(indices), indices.data(), GL_STATIC_DRAW);
}

void Geometry::Attribute(GLuint location, int components, GLenum type, std::size_t stride,
                         std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, type == GL_UNSIGNED_BYTE,
                          static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
}

GLuint Resources::Bind(TextureUnit unit, const Texture& texture, float shrink) {
    Texture::DeviceState& state = texture.Device();
    const auto [upload, isNew] = UploadIn<TextureUpload>(state.resource, _lifetime);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, upload.name);
    const bool halved = IsHalved(texture);
    if (isNew || upload.halved != halved) {
        upload.halved = halved;
        upload.mipmapped = false;
        Allocate(texture, halved);
        state.staleBegin = 0;
        state.staleEnd = texture.Height();
    }
    const bool stale = state.staleBegin < state.staleEnd && !texture.IsRenderTarget();
    if (stale) {
        if (halved) {
            UploadHalved(texture);
        } else {
            UploadRows(texture, state.staleBegin, state.staleEnd);
        }
    }
    // Below a shrink of the square root of two the nearest mipmap is the picture itself, so that
    // without mipmaps it looks the same, and a third less of it is kept.
    constexpr float ShrinkWithoutMipmaps = 1.41f;
    const bool mipmapped =
        texture.Options().mipmaps && (upload.mipmapped || shrink > ShrinkWithoutMipmaps);
    if (mipmapped && (stale || !upload.mipmapped)) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    if (mipmapped != upload.mipmapped) {
        upload.mipmapped = mipmapped;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    }
    if (stale) {
        texture.Uploaded();
    }
    state.staleBegin = state.staleEnd = 0;
    return upload.name;
}

void Resources::Draw(const Mesh& mesh, const IndexSpan& span) {
    if (mesh.IsEmpty()) {
        return;
    }
    if (!mesh.HasData() && !mesh.IsOnDevice() && !mesh.Restore()) {
        return; // Its owner has let go of the triangles, and must make them again.
    }
    const auto [upload, isNew] = UploadIn<MeshUpload>(mesh.Device().resource, _lifetime);
    if (std::exchange(mesh.Device().stale, false) || isNew) {
        if (mesh.JointsPerVertex() > 0) {
            FillVertices<DeviceSkinnedVertex>(upload.geometry, mesh);
        } else {
            FillVertices<DeviceVertex>(upload.geometry, mesh);
        }
        mesh.Uploaded();
    }
    const bool isShort = mesh.VertexCount() <= 0x10000;
    const IndexSpan drawn =
        span.count > 0 ? span
                       : IndexSpan{.count = static_cast<std::uint32_t>(mesh.IndexCount()),
                                   .highest = static_cast<std::uint32_t>(mesh.VertexCount() - 1)};
    upload.geometry.Bind();
    glDrawRangeElements(
        GL_TRIANGLES, drawn.lowest, drawn.highest, static_cast<GLsizei>(drawn.count),
        isShort ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(std::size_t{drawn.first} *
                                      (isShort ? sizeof(std::uint16_t) : sizeof(std::uint32_t))));
    CountDrawn(drawn.count / 3);
}

void Resources::CountDrawn(std::size_t triangles) {
    _unflushedTriangles += triangles;
    if (!flushesOften || _unflushedTriangles <= TrianglesPerFlush) {
        return;
    }
    _unflushedTriangles = 0;
    // Waits for the piece before last, so that no more than two wait: the rasteriser keeps what it
    // sorted each into until it is drawn, and a busy machine would otherwise let several pile up.
    constexpr GLuint64 Nanoseconds = 1'000'000'000;
    if (_handedOver[0] != nullptr) {
        glClientWaitSync(_handedOver[0], 0, Nanoseconds);
        glDeleteSync(_handedOver[0]);
    }
    _handedOver[0] = std::exchange(_handedOver[1], glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    glFlush();
}

Resources::~Resources() {
    for (const GLsync piece : _handedOver) {
        if (piece != nullptr) {
            glDeleteSync(piece);
        }
    }
}

} // namespace korvath::gl
