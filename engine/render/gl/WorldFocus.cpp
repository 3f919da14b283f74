// The depth of field: a camera's picture blurred over its target by each pixel's distance from the focus.
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/GlWorldState.h"
#include "engine/render/gl/SeenParts.h"
#include "engine/render/gl/WorldShaders.h"

namespace Praxim {

using namespace WorldGl;

namespace {

/// How far a pixel's blur spreads: by its distance from the focus, up to `radius` pixels of the full picture.
constexpr const char* FocusSpread = R"(#version 300 es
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
)";

/// Drawn at half the picture's size, each pixel standing for four: it spreads by the widest of theirs, and gathers
/// those of its neighbours that spread as far as it, so that a sharp face keeps its edge against a blurred room. Most
/// of a blur's cost is in its samples, and a quarter of the pixels take them.
constexpr const char* GatherShader = R"(
// Two rings of a disc, turned against each other: the inner one at half the reach.
const vec2 taps[12] = vec2[12](
    vec2(0.5, 0.0), vec2(0.25, 0.433), vec2(-0.25, 0.433), vec2(-0.5, 0.0), vec2(-0.25, -0.433), vec2(0.25, -0.433),
    vec2(0.866, 0.5), vec2(0.0, 1.0), vec2(-0.866, 0.5), vec2(-0.866, -0.5), vec2(0.0, -1.0), vec2(0.866, -0.5));

void main() {
    vec2 quarter = 0.5 * texel;
    float own = max(max(Spread(at - quarter), Spread(at + quarter)),
                    max(Spread(at + vec2(quarter.x, -quarter.y)), Spread(at + vec2(-quarter.x, quarter.y))));
    // Between the four pixels: their mean.
    vec4 sum = texture(picture, at);
    float weight = 1.0;
    if (own > 0.5) {
        for (int i = 0; i < 12; ++i) {
            vec2 where = at + taps[i] * own * texel;
            float theirs = Spread(where);
            float counts = clamp(theirs - (i < 6 ? 0.5 : 1.0) * own + 1.0, 0.0, 1.0);
            sum += texture(picture, where) * counts;
            weight += counts;
        }
    }
    result = sum / weight;
})";

/// Blended over the whole picture: a pixel in focus keeps its colour, one out of it takes the blur, and one between a
/// mix of both.
constexpr const char* BlendShader = R"(
uniform sampler2D blurred;

void main() {
    float own = Spread(at);
    if (own <= 0.5) discard;
    result = vec4(texture(blurred, at).rgb, clamp((own - 0.5) / 1.5, 0.0, 1.0));
})";

GlObject FocusProgram(const char* main) {
    const std::string source = std::string(FocusSpread) + main;
    GlObject program = GlObject::NewProgram(FocusVertexShader, source.c_str());
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
    glUniform1i(glGetUniformLocation(program, "depth"), 1);
    glUniform1i(glGetUniformLocation(program, "blurred"), 2);
    return program;
}

}  // namespace

void GlWorld::State::DrawFocus(const WorldView& view, const Matrix4& projection) {
    const std::shared_ptr<RenderTexture>& texture = view.Target;
    if (!texture || texture->DepthBits() == 0 || view.Focus->Radius < 0.5f) return;
    Target& target = targets[texture];
    const glm::ivec2 size(texture->Width(), texture->Height());
    const glm::ivec2 half = (size + 1) / 2;
    glm::ivec4 area{0};
    glGetIntegerv(GL_SCISSOR_BOX, &area.x);
    const std::vector<glm::ivec4> seen = SeenParts(area, view.Unseen);
    if (seen.empty()) return;
    if (target.blurredSize != half) {
        target.blurred = GlObject::NewTexture();
        glBindTexture(GL_TEXTURE_2D, target.blurred);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, half.x, half.y);
        target.blurredFramebuffer = GlObject::NewFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, target.blurredFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.blurred, 0);
        target.blurredSize = half;
    }
    if (!gatherProgram) {
        gatherProgram = FocusProgram(GatherShader);
        blendProgram = FocusProgram(BlendShader);
        // The picture and the blur between their texels, whatever their textures say for other uses.
        focusSampler = GlObject::NewSampler();
        glSamplerParameteri(focusSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(focusSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(focusSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(focusSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    for (const unsigned program : {unsigned(gatherProgram), unsigned(blendProgram)}) {
        glUseProgram(program);
        const auto at = [&](const char* name) { return glGetUniformLocation(program, name); };
        glUniform2f(at("texel"), 1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y));
        glUniform1f(at("depthScale"), projection[2][2]);
        glUniform1f(at("depthOffset"), projection[3][2]);
        glUniform1i(at("orthographic"), projection[3][3] == 1 ? 1 : 0);
        glUniform1f(at("focus"), view.Focus->Distance);
        glUniform1f(at("range"), view.Focus->Range);
        glUniform1f(at("radius"), view.Focus->Radius);
    }
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, target.blurred);
    glBindSampler(2, focusSampler);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, target.depth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.RenderedName(texture));
    glBindSampler(0, focusSampler);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (!emptyVertices) emptyVertices = GlObject::NewVertexArray();
    glBindVertexArray(emptyVertices);

    // A pixel whose blur would never show costs as much as one that shows: only the parts seen are blurred, and at half
    // size the pixels that theirs are taken from between.
    glBindFramebuffer(GL_FRAMEBUFFER, target.blurredFramebuffer);
    glUseProgram(gatherProgram);
    glViewport(0, 0, half.x, half.y);
    for (const glm::ivec4& part : seen) {
        const glm::ivec2 low = glm::max(glm::ivec2(part.x, part.y) / 2 - 1, 0);
        const glm::ivec2 high = glm::min((glm::ivec2(part.x + part.z, part.y + part.w) + 1) / 2 + 1, half);
        glScissor(low.x, low.y, high.x - low.x, high.y - low.y);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    // The picture's own alpha is kept: the world is opaque.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glUseProgram(blendProgram);
    glViewport(0, 0, size.x, size.y);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    for (const glm::ivec4& part : seen) {
        glScissor(part.x, part.y, part.z, part.w);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindSampler(0, 0);
    glActiveTexture(GL_TEXTURE2);
    glBindSampler(2, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace Praxim
