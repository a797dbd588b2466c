#include "engine/render/gl/program.h"

#include <stdexcept>
#include <string>

namespace korvath::gl {
namespace {

constexpr std::string_view Preamble = "#version 300 es\nprecision highp float;\n";

void Attach(GLuint program, GLenum stage, std::initializer_list<std::string_view> sources) {
    std::string text(Preamble);
    text += stage == GL_VERTEX_SHADER ? "#define VERTEX\n#define VARYING out\n"
                                      : "#define VARYING in\n";
    for (const std::string_view source : sources) {
        text += source;
    }
    const GLuint shader = glCreateShader(stage);
    const char* characters = text.c_str();
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);

    GLint compiled = GL_FALSE;
    char message[1024] = "";
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    glDeleteShader(shader);
    if (compiled == GL_FALSE) {
        throw std::runtime_error(std::string("A shader does not compile: ") + message);
    }
}

} // namespace

Program::Program(std::initializer_list<std::string_view> sources) : _name(glCreateProgram()) {
    Attach(_name, GL_VERTEX_SHADER, sources);
    Attach(_name, GL_FRAGMENT_SHADER, sources);
    glLinkProgram(_name);
    GLint linked = GL_FALSE;
    glGetProgramiv(_name, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        char message[1024] = "";
        glGetProgramInfoLog(_name, sizeof message, nullptr, message);
        throw std::runtime_error(std::string("A shader does not link: ") + message);
    }
    Use();
    glUniform1i(Find("uTexture"), MainUnit);
    glUniform1i(Find("uSecondTexture"), SecondUnit);
    glUniform1i(Find("uSceneryShadowMap"), SceneryShadowUnit);
    glUniform1i(Find("uMovingShadowMap"), MovingShadowUnit);
}

Program::~Program() {
    glDeleteProgram(_name);
}

GLint Program::Find(const char* uniform) {
    const auto [entry, isNew] = _uniforms.try_emplace(uniform);
    if (isNew) {
        entry->second = glGetUniformLocation(_name, uniform);
    }
    return entry->second;
}

} // namespace korvath::gl
