#include "engine/render/gl/framebuffer.h"

namespace korvath::gl {

Framebuffer::Framebuffer(Kind kind, glm::ivec2 size) : _size(size) {
    constexpr int Samples = 4;
    glGenFramebuffers(1, &_name);
    glGenRenderbuffers(2, _buffers);
    glBindFramebuffer(GL_FRAMEBUFFER, _name);
    switch (kind) {
    case Kind::Color:
        AttachTexture(GL_COLOR_ATTACHMENT0, GL_RGBA8);
        AttachBuffer(_buffers[1], GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, 0);
        break;
    case Kind::Multisampled:
        AttachBuffer(_buffers[0], GL_COLOR_ATTACHMENT0, GL_RGBA8, Samples);
        AttachBuffer(_buffers[1], GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, Samples);
        break;
    case Kind::Shadow:
        AttachTexture(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT16);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        break;
    }
}

Framebuffer::~Framebuffer() {
    glDeleteFramebuffers(1, &_name);
    glDeleteRenderbuffers(2, _buffers);
    glDeleteTextures(1, &_texture);
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _name);
    glViewport(0, 0, _size.x, _size.y);
}

void Framebuffer::CopyTo(GLuint texture) const {
    GLuint destination = 0;
    if (texture != 0) {
        glGenFramebuffers(1, &destination);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    if (texture != 0) {
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture,
                               0);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _name);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &destination);
}

void Framebuffer::AttachTexture(GLenum attachment, GLenum format) {
    glGenTextures(1, &_texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, _size.x, _size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, _texture, 0);
}

void Framebuffer::AttachBuffer(GLuint buffer, GLenum attachment, GLenum format, int samples) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, _size.x, _size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

} // namespace korvath::gl
