#pragma once

#include <GLES3/gl3.h>

#include "engine/core/math.h"

namespace korvath::gl {

/// Somewhere other than the screen to draw into, with a depth buffer.
class Framebuffer {
public:
    enum class Kind {
        Color,        ///< Its texture is the picture.
        Multisampled, ///< Has no texture: copy the picture out.
        Shadow,       ///< Its texture is the depth, for comparing against.
    };

    Framebuffer(Kind kind, glm::ivec2 size);
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    ~Framebuffer();

    glm::ivec2 Size() const { return _size; }
    GLuint TextureName() const { return _texture; }
    /// Also sets the viewport.
    void Bind() const;
    /// Copies the picture into a texture of the same size, or to the screen when that is 0.
    void CopyTo(GLuint texture) const;

private:
    void AttachTexture(GLenum attachment, GLenum format);
    void AttachBuffer(GLuint buffer, GLenum attachment, GLenum format, int samples);

    glm::ivec2 _size;
    GLuint _name = 0;
    GLuint _texture = 0;
    GLuint _buffers[2] = {};
};

} // namespace korvath::gl
