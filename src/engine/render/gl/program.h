#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "engine/core/math.h"

namespace korvath::gl {

/// Each sampler always reads the same texture unit.
enum TextureUnit { MainUnit, SecondUnit, SceneryShadowUnit, MovingShadowUnit };

/// A linked pair of shaders. Uniform names must be string literals: they are cached by address.
class Program {
public:
    /// The sources are joined and compiled once for each stage. Throws with the compiler's message.
    explicit Program(std::initializer_list<std::string_view> sources);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    void Use() const { glUseProgram(_name); }

    // For the program in use. A uniform that it lacks is ignored.
    void Set(const char* uniform, int value) { glUniform1i(Find(uniform), value); }
    void Set(const char* uniform, float value) { glUniform1f(Find(uniform), value); }
    void Set(const char* uniform, Vec2 value) { glUniform2fv(Find(uniform), 1, &value.x); }
    void Set(const char* uniform, Vec3 value) { glUniform3fv(Find(uniform), 1, &value.x); }
    void Set(const char* uniform, Vec4 value) { glUniform4fv(Find(uniform), 1, &value.x); }
    void Set(const char* uniform, const Mat4& value) {
        glUniformMatrix4fv(Find(uniform), 1, GL_FALSE, &value[0].x);
    }
    void Set(const char* uniform, std::span<const Vec4> values) {
        glUniform4fv(Find(uniform), static_cast<GLsizei>(values.size()), &values.front().x);
    }

private:
    GLint Find(const char* uniform);

    GLuint _name;
    std::unordered_map<const char*, GLint> _uniforms;
};

} // namespace korvath::gl
