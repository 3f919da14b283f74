#pragma once

#include <utility>

namespace Praxim {

/// Owns one named object of the current OpenGL context.
class GlObject {
public:
    static GlObject NewBuffer();
    static GlObject NewFramebuffer();
    static GlObject NewTexture();
    static GlObject NewVertexArray();
    /// How a texture unit samples, whatever the texture bound to it says.
    static GlObject NewSampler();
    /// Compiles and links. Throws `InvalidOperationException` with the driver's log.
    static GlObject NewProgram(const char* vertexSource, const char* fragmentSource);
    /// How many programs this process has compiled: what a frame compiled is what it adds.
    static int ProgramsCompiled();

    GlObject() = default;
    GlObject(GlObject&& other) noexcept { *this = std::move(other); }
    GlObject& operator=(GlObject&& other) noexcept {
        std::swap(name, other.name);
        std::swap(release, other.release);
        return *this;
    }
    ~GlObject() {
        if (name) release(1, &name);
    }

    /// Zero when there is no object.
    operator unsigned() const { return name; }

private:
    using Release = void (*)(int, const unsigned*);
    GlObject(unsigned name, Release release) : name(name), release(release) {}
    GlObject(void (*generate)(int, unsigned*), Release release) : release(release) { generate(1, &name); }

    unsigned name = 0;
    Release release = nullptr;
};

}  // namespace Praxim
