/*
 * Pairs kinds of OpenGL objects with the functions that make and delete them, so that one type can
 * hold them all. Programs take a longer way: both shaders are compiled and attached, then linked,
 * and a refusal at either stage throws with the driver's log.
 */
#include "engine/render/gl/GlObject.h"

#include <array>
#include <atomic>

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include "engine/core/Exceptions.h"

namespace Praxim {

GlObject GlObject::NewBuffer() {
    return {glGenBuffers, glDeleteBuffers};
}

GlObject GlObject::NewFramebuffer() {
    return {glGenFramebuffers, glDeleteFramebuffers};
}

GlObject GlObject::NewTexture() {
    return {glGenTextures, glDeleteTextures};
}

GlObject GlObject::NewSampler() {
    return {glGenSamplers, glDeleteSamplers};
}

GlObject GlObject::NewVertexArray() {
    return {glGenVertexArrays, glDeleteVertexArrays};
}

namespace {

std::atomic<int> programsCompiled = 0;

}  // namespace

int GlObject::ProgramsCompiled() {
    return programsCompiled;
}

GlObject GlObject::NewProgram(const char* vertexSource, const char* fragmentSource) {
    // Counted before compiling, so refused programs are included.
    ++programsCompiled;
    // `glDeleteProgram` takes a single name, so the lambda adapts it to the count-and-pointer form
    // of the other deleters. The program is held from here on, so the throws below do not delete
    // it themselves.
    GlObject program(glCreateProgram(), [](int, const unsigned* name) { glDeleteProgram(*name); });
    for (const auto& [stage, source] :
         {std::pair{GL_VERTEX_SHADER, vertexSource}, {GL_FRAGMENT_SHADER, fragmentSource}}) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint compiled = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            // Read before the shader is deleted, as its log goes with it.
            std::array<char, 1024> log{};
            glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
            glDeleteShader(shader);
            throw InvalidOperationException(fmt::format("The graphics driver refused a shader: {}", log.data()));
        }
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion and lives until the program lets go of
        // it.
        glDeleteShader(shader);
    }
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 512> log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        throw InvalidOperationException(fmt::format("The graphics driver refused a shader: {}", log.data()));
    }
    return program;
}

}  // namespace Praxim
