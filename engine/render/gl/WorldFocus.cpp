// The depth of field: a camera's picture blurred over its target by each pixel's distance from the focus.
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlWorldState.h"
#include "engine/render/gl/SeenParts.h"
#include "engine/render/gl/WorldShaders.h"

namespace Praxim {

using namespace WorldGl;

namespace {

/// Each pixel spreads by how far it lies from the focus, and gathers those of its neighbours that spread as far as it:
/// so a sharp face keeps its edge against a blurred room, and a blurred shelf in front still melts over it.
constexpr const char* FocusFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
uniform highp sampler2D depth;
uniform vec2 texel;
// The projection's third row: how a depth in the buffer turns back into a distance from the camera.
uniform float depthScale;
uniform float depthOffset;
uniform bool orthographic;
uniform float focus;
uniform float range;
uniform float radius;
in vec2 at;
out vec4 result;

float Spread(vec2 where) {
    float z = texture(depth, where).r * 2.0 - 1.0;
    float distance = orthographic ? (depthOffset - z) / depthScale : depthOffset / (z + depthScale);
    return clamp((abs(distance - focus) - range) / max(focus, 0.01), 0.0, 1.0) * radius;
}

void main() {
    float own = Spread(at);
    vec4 sum = texture(picture, at);
    float weight = 1.0;
    if (own > 0.5) {
        // Two rings of a disc, turned against each other.
        for (int i = 0; i < 12; ++i) {
            float angle = float(i) * 0.5236 + (i < 6 ? 0.0 : 0.2618);
            vec2 offset = vec2(cos(angle), sin(angle)) * (i < 6 ? 0.5 : 1.0);
            vec2 where = at + offset * own * texel;
            float theirs = Spread(where);
            float counts = clamp(theirs - length(offset) * own + 1.0, 0.0, 1.0);
            sum += texture(picture, where) * counts;
            weight += counts;
        }
    }
    result = sum / weight;
})";

}  // namespace

void GlWorld::State::DrawFocus(const WorldView& view, const Matrix4& projection) {
    const std::shared_ptr<RenderTexture>& texture = view.Target;
    if (!texture || texture->DepthBits() == 0 || view.Focus->Radius < 0.5f) return;
    Target& target = targets[texture];
    const glm::ivec2 size(texture->Width(), texture->Height());
    glm::ivec4 area{0};
    glGetIntegerv(GL_SCISSOR_BOX, &area.x);
    const std::vector<glm::ivec4> seen = SeenParts(area, view.Unseen);
    if (seen.empty()) return;
    if (target.copySize != size) {
        target.copy = GlObject::NewTexture();
        glBindTexture(GL_TEXTURE_2D, target.copy);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        target.copyFramebuffer = GlObject::NewFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, target.copyFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.copy, 0);
        target.copySize = size;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.copyFramebuffer);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);

    if (!focusProgram) {
        focusProgram = GlObject::NewProgram(FocusVertexShader, FocusFragmentShader);
        glUseProgram(focusProgram);
        glUniform1i(glGetUniformLocation(focusProgram, "picture"), 0);
        glUniform1i(glGetUniformLocation(focusProgram, "depth"), 1);
    }
    glUseProgram(focusProgram);
    const auto at = [&](const char* name) { return glGetUniformLocation(focusProgram, name); };
    glUniform2f(at("texel"), 1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y));
    glUniform1f(at("depthScale"), projection[2][2]);
    glUniform1f(at("depthOffset"), projection[3][2]);
    glUniform1i(at("orthographic"), projection[3][3] == 1 ? 1 : 0);
    glUniform1f(at("focus"), view.Focus->Distance);
    glUniform1f(at("range"), view.Focus->Range);
    glUniform1f(at("radius"), view.Focus->Radius);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, target.depth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target.copy);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glViewport(0, 0, size.x, size.y);
    if (!emptyVertices) emptyVertices = GlObject::NewVertexArray();
    glBindVertexArray(emptyVertices);
    // A pixel whose blur would never show costs as much as one that shows: only the parts seen are blurred.
    for (const glm::ivec4& part : seen) {
        glScissor(part.x, part.y, part.z, part.w);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
}

}  // namespace Praxim
