#include "engine/render/gl/resources.h"

#include "engine/render/mesh.h"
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

void Allocate(const Texture& texture) {
    const TextureOptions& options = texture.Options();
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexImage2D(GL_TEXTURE_2D, 0, texture.Format() == TextureFormat::Rgba ? GL_RGBA8 : GL_R8,
                 texture.Width(), texture.Height(), 0, PixelFormat(texture), GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void UploadRows(const Texture& texture, int begin, int end) {
    const std::size_t rowBytes = texture.Pixels().size() / texture.Height();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, texture.Width(), end - begin, PixelFormat(texture),
                    GL_UNSIGNED_BYTE, &texture.Pixels()[rowBytes * begin]);
    if (texture.Options().mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

void DescribeVertices(const Mesh& mesh) {
    constexpr std::size_t Stride = sizeof(MeshVertex);
    Geometry::Attribute(0, 3, GL_FLOAT, Stride, offsetof(MeshVertex, position));
    Geometry::Attribute(1, 3, GL_FLOAT, Stride, offsetof(MeshVertex, normal));
    Geometry::Attribute(2, 4, GL_UNSIGNED_BYTE, Stride, offsetof(MeshVertex, color));
    Geometry::Attribute(3, 2, GL_FLOAT, Stride, offsetof(MeshVertex, uv));
    if (mesh.JointsPerVertex() > 0) {
        glEnableVertexAttribArray(4);
        glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, Stride,
                               reinterpret_cast<const void*>(offsetof(MeshVertex, joints)));
        Geometry::Attribute(5, 4, GL_UNSIGNED_BYTE, Stride, offsetof(MeshVertex, weights));
    }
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

void Geometry::Fill(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices) {
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(std::as_bytes(indices)), indices.data(),
                 GL_STATIC_DRAW);
}

void Geometry::Attribute(GLuint location, int components, GLenum type, std::size_t stride,
                         std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, type == GL_UNSIGNED_BYTE,
                          static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
}

GLuint Resources::Bind(TextureUnit unit, const Texture& texture) {
    Texture::DeviceState& state = texture.Device();
    const auto [upload, isNew] = UploadIn<TextureUpload>(state.resource, _lifetime);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, upload.name);
    if (isNew) {
        Allocate(texture);
        state.staleBegin = 0;
        state.staleEnd = texture.Height();
    }
    if (state.staleBegin < state.staleEnd && !texture.IsRenderTarget()) {
        UploadRows(texture, state.staleBegin, state.staleEnd);
        texture.Uploaded();
    }
    state.staleBegin = state.staleEnd = 0;
    return upload.name;
}

void Resources::Draw(const Mesh& mesh) {
    if (mesh.IsEmpty()) {
        return;
    }
    if (!mesh.HasData() && !mesh.IsOnDevice()) {
        return; // Its owner has let go of the triangles, and must make them again.
    }
    const auto [upload, isNew] = UploadIn<MeshUpload>(mesh.Device().resource, _lifetime);
    if (std::exchange(mesh.Device().stale, false) || isNew) {
        upload.geometry.Fill(std::as_bytes(mesh.Vertices()), mesh.Indices());
        DescribeVertices(mesh);
        mesh.Uploaded();
    }
    upload.geometry.Bind();
    glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(mesh.VertexCount() - 1),
                        static_cast<GLsizei>(mesh.IndexCount()), GL_UNSIGNED_INT, nullptr);
    _unflushedTriangles += mesh.IndexCount() / 3;
    if (flushesOften && _unflushedTriangles > TrianglesPerFlush) {
        _unflushedTriangles = 0;
        glFlush();
    }
}

} // namespace korvath::gl
