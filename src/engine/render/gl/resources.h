#pragma once

#include <limits>
#include <memory>

#include "engine/render/gl/program.h"
#include "engine/render/mesh.h"

namespace korvath {
class Texture;
} // namespace korvath

namespace korvath::gl {

/// Vertex and index buffers, with the array object that describes them.
class Geometry {
public:
    Geometry();
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;
    ~Geometry();

    void Bind() const { glBindVertexArray(_array); }
    /// Leaves it bound.
    void Fill(std::span<const std::byte> vertices, std::span<const std::byte> indices);
    /// Lets go of the buffers without touching a context that no longer exists.
    void Abandon() { _array = 0; }

    /// Describes one attribute of the geometry just filled. Bytes are read as fractions.
    static void Attribute(GLuint location, int components, GLenum type, std::size_t stride,
                          std::size_t offset);

private:
    GLuint _array = 0;
    GLuint _buffers[2] = {};
};

/// Uploads textures and meshes when they are first used and after they change.
///
/// What it uploads is freed with the texture or mesh, which may also outlive the context.
class Resources {
public:
    Resources() = default;
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    ~Resources();

    /// Returns the texture's name. `shrink` is the most texels that a pixel will cover along
    /// either axis, where it is known: a texture that may have mipmaps gets them only once it is
    /// drawn small enough to need them.
    GLuint Bind(TextureUnit unit, const Texture& texture,
                float shrink = std::numeric_limits<float>::infinity());
    void Draw(const Mesh& mesh, const IndexSpan& span = {});
    /// For triangles drawn otherwise than by `Draw`: hands over the work as `Draw` does.
    void CountDrawn(std::size_t triangles);

    /// A software renderer shades vertices on this thread and pixels on others, which sit idle
    /// until they are handed work. Handing it over in pieces takes a quarter off a frame, and
    /// keeping no more than two pieces waiting keeps the memory that it sorts them into small.
    bool flushesOften = false;

private:
    /// Its copies tell the uploads whether their context still exists.
    std::shared_ptr<int> _lifetime = std::make_shared<int>();
    std::size_t _unflushedTriangles = 0;
    /// The pieces handed over that may still wait for the rasteriser, which holds what it sorts
    /// each into until it is drawn.
    GLsync _handedOver[2] = {};
};

} // namespace korvath::gl
