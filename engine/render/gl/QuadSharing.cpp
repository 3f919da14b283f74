#include "engine/render/gl/QuadSharing.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <GLES3/gl3.h>

#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/WorldShaders.h"

namespace Praxim::WorldGl {
namespace {

/// Whether what a quad's pixels computed can be added up in each of them: whether this driver's derivatives are each
/// pixel's own row's and column's, and its quads the squares it pairs. Drawn once into a texture of 4 by 4, each texel
/// the mean of its quad's values. Leaves the framebuffer, program, depth test, blending, culling and scissor changed.
bool DrawQuadMeans() {
    const std::string fragment = "#version 300 es\n" + QuadFunctions + R"(
out vec4 result;
void main() {
    vec2 pixel = floor(gl_FragCoord.xy);
    result = vec4(QuadMean((pixel.x + 4.0 * pixel.y) / 16.0, QuadSide()), 0.0, 0.0, 1.0);
})";
    constexpr int Side = 4;
    const GlObject program = GlObject::NewProgram(FocusVertexShader, fragment.c_str());
    const GlObject texture = GlObject::NewTexture(), framebuffer = GlObject::NewFramebuffer();
    const GlObject vertices = GlObject::NewVertexArray();
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, Side, Side);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glViewport(0, 0, Side, Side);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program);
    glBindVertexArray(vertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::array<uint8_t, Side * Side * 4> pixels{};
    glReadPixels(0, 0, Side, Side, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindVertexArray(0);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const int left = x & ~1, bottom = y & ~1;
            const float mean = static_cast<float>(4 * left + 2 + 4 * (4 * bottom + 2)) / 4 / 16;
            if (std::abs(pixels[4 * (y * Side + x)] - mean * 255) > 1) return false;
        }
    }
    return true;
}

/// The same, with the texture bound before still bound, as the pictures' cache expects.
bool QuadsShareWork() {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const bool share = DrawQuadMeans();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return share;
}

/// Whether quads may share their work where the driver lets them: tests turn it off to compare.
bool quadsMayShare = true;
/// What the driver lets them do, found out once a process, with the first shadows drawn.
std::optional<bool> quadsShareWork;

}  // namespace

bool QuadsShare() {
    if (!quadsShareWork) quadsShareWork = QuadsShareWork();
    return *quadsShareWork && quadsMayShare;
}

bool QuadsShareAsFound() {
    return quadsShareWork.value_or(false) && quadsMayShare;
}

void LetQuadsShareWork(bool share) {
    quadsMayShare = share;
}

}  // namespace Praxim::WorldGl
