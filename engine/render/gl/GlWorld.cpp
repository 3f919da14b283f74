#include "engine/render/gl/GlWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Logger.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/MeshLayout.h"
#include "engine/render/gl/ShadowReach.h"
#include "engine/world/WorldView.h"

namespace Praxim {
namespace {

constexpr const char* VertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
uniform mat4 model;
uniform mat4 viewProjection;
uniform vec3 eye;
uniform float grow;
uniform vec4 mainColor;
#ifdef SHADOWED
uniform mat4 lightViewProjection;
// How far along its normal a surface is looked up in the shadow map, so that it does not shadow itself.
uniform float shadowOffset;
// Where the vertex lies in the shadow map; the light's projection is orthographic.
out vec3 lightPosition;
out vec3 shaded;
#endif
#ifdef LIT
uniform vec3 toLight;
uniform vec3 lightColor;
uniform vec3 skyAmbient;
uniform vec3 groundAmbient;
uniform float shadowStrength;
#endif
#ifdef GLOW
out vec3 worldNormal;
out vec3 toEye;
#endif
out vec2 texel;
// The colour, premultiplied, and for a lit material already lit: a pixel drawn in software costs far more than a
// vertex, and each value passed on to the pixels costs each triangle and each pixel.
out vec4 tint;
void main() {
    vec4 world = model * vec4(position, 1.0);
#ifdef DEPTH
    // Where it lies is all that a shadow map keeps.
    gl_Position = viewProjection * world;
#else
    vec3 n = normalize(mat3(model) * normal);
    world.xyz += n * grow;
#if defined(PARTICLE)
    vec4 base = color * mainColor;
#elif defined(OUTLINE) || defined(GLOW)
    vec4 base = mainColor;
#else
    vec4 base = mainColor * color;
#endif
#ifndef PREMULTIPLIED
    base.rgb *= base.a;
#endif
#ifdef LIT
    vec3 eyeward = normalize(eye - world.xyz);
    float facing = dot(n, toLight);
    // Wrapped light, for a soft edge between the lit side and the other.
    float diffuse = clamp(facing * 0.5 + 0.5, 0.0, 1.0);
    diffuse *= diffuse;
    vec3 ambientLight = mix(groundAmbient, skyAmbient, n.y * 0.5 + 0.5);
    vec3 directLight = lightColor * diffuse;
#ifndef SIMPLE
    // A faint sheen, never a hot spot.
    float sheen = max(dot(n, normalize(toLight + eyeward)), 0.0);
    sheen *= sheen;
    sheen *= sheen;
    directLight += lightColor * (sheen * sheen * sheen * sheen * 0.06);
#endif
    tint = vec4(base.rgb * (ambientLight + directLight), base.a);
#ifdef SHADOWED
    // What a full shadow takes away.
    shaded = base.rgb * directLight * (shadowStrength * clamp(facing * 4.0 + 0.5, 0.0, 1.0));
    lightPosition = (lightViewProjection * vec4(world.xyz + n * shadowOffset, 1.0)).xyz * 0.5 + 0.5;
#endif
#else
    tint = base;
#endif
#ifdef GLOW
    worldNormal = n;
    toEye = eye - world.xyz;
#endif
    texel = vec2(uv.x, 1.0 - uv.y);
    gl_Position = viewProjection * world;
#endif
})";

/// The same depths from every program, so that one surface drawn in parts by two of them meets itself exactly.
constexpr const char* InvariantPosition = "invariant gl_Position;\n";

/// What the four pixels of each 2x2 quad that the driver shades together computed, added up through the differences
/// between neighbours: from a driver whose derivatives are each pixel's own row's and column's, which the first use
/// checks (see `QuadsShareWork`).
const std::string QuadFunctions = R"(
precision highp float;
// +1 where a pixel's neighbour in its quad lies towards greater x, or y, and -1 where it lies the other way, whichever
// way the driver pairs rows and columns.
vec2 QuadSide() {
    vec2 parity = mod(floor(gl_FragCoord.xy), 2.0);
    return vec2(dFdx(parity.x), dFdy(parity.y)) * (1.0 - 2.0 * parity);
}

// The mean of the values of the four, each the pixel's own plus its differences to the others.
float QuadMean(float own, vec2 side) {
    float dx = dFdx(own);
    float dy = dFdy(own);
    return own + 0.5 * (side.x * dx + side.y * dy) + 0.25 * side.x * side.y * dFdy(dx);
}
)";

constexpr const char* FragmentShader = R"(
precision highp float;
uniform vec3 emission;
uniform sampler2D mainTexture;
#ifdef SHADOWED
uniform highp sampler2DShadow shadowMap;
uniform float shadowTexel;
in vec3 lightPosition;
in vec3 shaded;
#endif
#ifdef GLOW
in vec3 worldNormal;
in vec3 toEye;
#endif
in vec2 texel;
in vec4 tint;
out vec4 result;

float Shadow() {
#ifdef SHADOWED
    vec3 at = lightPosition;
    // The map covers only what casts shadows: beside it, as on most of a large floor, nothing needs sampling. A
    // surface further from the light than the map reaches lies behind every caster: the comparison clamps its depth to
    // the map's far side.
    bool beside = any(greaterThan(abs(at.xy - 0.5), vec2(0.5)));
#if TAPS == 4 && defined(QUADS_SHARE)
    // Each pixel of a quad takes one of the four samples, and all four take their mean: a quarter of the lookups, for a
    // soft edge that steps by two pixels instead of one. Every pixel of the quad takes part, beside the map too.
    vec2 side = QuadSide();
    vec2 offset = side.x > 0.0 ? (side.y > 0.0 ? vec2(-0.8, -0.3) : vec2(-0.3, 0.8))
                               : (side.y > 0.0 ? vec2(0.3, -0.8) : vec2(0.8, 0.3));
    float own = texture(shadowMap, at + vec3(offset * shadowTexel, 0.0));
    return QuadMean(beside ? 1.0 : own, side);
#else
    if (beside) return 1.0;
#if TAPS == 1
    return texture(shadowMap, at);
#elif TAPS == 4
    float sum = texture(shadowMap, at + vec3(-0.8, -0.3, 0.0) * shadowTexel)
              + texture(shadowMap, at + vec3(0.3, -0.8, 0.0) * shadowTexel)
              + texture(shadowMap, at + vec3(0.8, 0.3, 0.0) * shadowTexel)
              + texture(shadowMap, at + vec3(-0.3, 0.8, 0.0) * shadowTexel);
    return sum * 0.25;
#else
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) sum += texture(shadowMap, at + vec3(float(x), float(y), 0.0) * 1.2 * shadowTexel);
    }
    return sum / 9.0;
#endif
#endif
#else
    return 1.0;
#endif
}

void main() {
    vec4 color = tint;
#ifdef SHADOWED
    color.rgb -= shaded * (1.0 - Shadow());
#endif
#ifdef TEXTURED
    color *= texture(mainTexture, texel);
#elif defined(PARTICLE)
    // Without a picture, a soft round spot.
    vec2 fromMiddle = texel * 2.0 - 1.0;
    color *= 1.0 - smoothstep(0.45, 1.0, dot(fromMiddle, fromMiddle));
#endif
#if defined(LIT)
    result = vec4(color.rgb + emission * color.a, color.a);
#elif defined(GLOW)
    float rim = 1.0 - abs(dot(normalize(worldNormal), normalize(toEye)));
    result = color * rim * rim;
#else
    result = color;
#endif
})";

constexpr const char* DepthFragmentShader = R"(
precision mediump float;
out vec4 result;
void main() {
    result = vec4(1.0);
})";

enum class Kind { Lit, Transparent, Unlit, Particle, Glow, Outline, Depth };

Kind KindOf(const Material& material) {
    const std::string& shader = material.ShaderName();
    if (shader == Shaders::Transparent) return Kind::Transparent;
    if (shader == Shaders::UnlitVertexColor) return Kind::Unlit;
    if (shader == Shaders::Particle) return Kind::Particle;
    if (shader == Shaders::Glow) return Kind::Glow;
    if (shader == Shaders::Outline) return Kind::Outline;
    return Kind::Lit;
}

/// The colour that a material of that kind is drawn in.
Color ColorOf(const Material& material, Kind kind) {
    switch (kind) {
        case Kind::Particle:
            return material.HasProperty("_TintColor") ? material.GetColor("_TintColor") : Color::White();
        case Kind::Outline:
            return material.HasProperty("_OutlineColor") ? material.GetColor("_OutlineColor") : Color::Black();
        default: return material.MainColor();
    }
}

struct ProgramKey {
    Kind kind = Kind::Lit;
    bool textured = false;
    bool simple = false;
    bool premultiplied = false;
    /// 0 for no shadows.
    int taps = 0;
    /// Whether the four pixels of a quad share their shadow's samples.
    bool quadsShare = false;

    auto operator<=>(const ProgramKey&) const = default;

    std::string Defines() const {
        std::string defines = fmt::format("#version 300 es\n#define TAPS {}\n", taps);
        const auto define = [&](bool on, const char* name) {
            if (on) defines += fmt::format("#define {}\n", name);
        };
        define(kind == Kind::Lit || kind == Kind::Transparent, "LIT");
        define(kind == Kind::Particle, "PARTICLE");
        define(kind == Kind::Glow, "GLOW");
        define(kind == Kind::Outline, "OUTLINE");
        define(kind == Kind::Depth, "DEPTH");
        define(textured, "TEXTURED");
        define(simple, "SIMPLE");
        define(premultiplied, "PREMULTIPLIED");
        define(taps > 0, "SHADOWED");
        define(quadsShare, "QUADS_SHARE");
        return defines;
    }
};

struct Program {
    GlObject object;
    GLint model = -1, viewProjection = -1, eye = -1, grow = -1, lightViewProjection = -1;
    GLint mainColor = -1, emission = -1, toLight = -1, lightColor = -1, skyAmbient = -1, groundAmbient = -1;
    GLint shadowStrength = -1, shadowTexel = -1, shadowOffset = -1;
};

struct GpuMesh {
    GlObject vertexArray = GlObject::NewVertexArray();
    GlObject positions = GlObject::NewBuffer(), normals = GlObject::NewBuffer();
    GlObject others = GlObject::NewBuffer(), indices = GlObject::NewBuffer();
    uint64_t revision = 0;
    bool hasNormals = false;
    /// Whether its triangles close around what they hold.
    bool closed = false;
    /// For each level of detail, its sub-meshes, in the one index buffer that holds them all after the mesh's own.
    std::vector<std::vector<SubMesh>> levels;
    /// For each vertex of the buffers, the mesh's own that it holds; empty when they are in the mesh's order.
    std::vector<uint32_t> order;
    /// What the index buffer holds, for drawing its sub-meshes together with others.
    std::vector<uint32_t> indexValues;
};

/// The values in the drawing order.
template <class T>
std::vector<T> Ordered(std::span<const T> values, const std::vector<uint32_t>& order) {
    if (order.empty() || values.size() != order.size()) return {values.begin(), values.end()};
    // Skinned vertices pass through here every frame: none is written twice.
    std::vector<T> ordered;
    ordered.reserve(order.size());
    for (const uint32_t at : order) ordered.push_back(values[at]);
    return ordered;
}

/// Writes the values from `to` on in the drawing order, and returns where they end.
template <class T>
T* WriteOrdered(std::span<const T> values, const std::vector<uint32_t>& order, T* to) {
    if (order.empty() || values.size() != order.size()) return std::ranges::copy(values, to).out;
    for (const uint32_t at : order) *to++ = values[at];
    return to;
}

/// Has `write` fill `count` values straight into the buffer's storage, which the driver keeps while the size stays:
/// vertices bent each frame are neither copied on their way nor given new memory each time.
template <class T, class Write>
void Stream(GLuint buffer, size_t count, GLsizeiptr& allocated, Write write) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto bytes = static_cast<GLsizeiptr>(count * sizeof(T));
    if (bytes != allocated) {
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        allocated = bytes;
    }
    if (bytes == 0) return;
    void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    if (mapped) {
        write(static_cast<T*>(mapped));
        // The driver may lose what a mapping held, as when the screen changes mode; it is then given again.
        if (glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE) return;
    }
    std::vector<T> values(count);
    write(values.data());
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, values.data());
}

struct GpuMoved {
    GlObject positions = GlObject::NewBuffer(), normals = GlObject::NewBuffer();
    GLsizeiptr positionBytes = 0, normalBytes = 0;
    uint64_t revision = 0;
};

struct Target {
    GlObject framebuffer = GlObject::NewFramebuffer();
    /// A texture, so that a depth of field can read it.
    GlObject depth;
    /// What the depth of field blurs: a copy of the picture, made on first use.
    GlObject copy, copyFramebuffer;
    glm::ivec2 copySize{0};
};

/// Over the whole target, from three corners of a triangle that covers it, with no vertices to read.
constexpr const char* FocusVertexShader = R"(#version 300 es
out vec2 at;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    at = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
})";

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
/// Whether pieces bent into the world go to the driver together: tests turn it off to compare.
bool piecesMayMerge = true;
uint64_t driverDraws = 0, stillVerticesPlaced = 0;
/// What the driver lets them do, found out once a process, with the first shadows drawn.
std::optional<bool> quadsShareWork;

/// Whether quads share their work where they can. Call it with no state set that needs keeping.
bool QuadsShare() {
    if (!quadsShareWork) quadsShareWork = QuadsShareWork();
    return *quadsShareWork && quadsMayShare;
}

/// What is left of a target's pixels within `area` (x, y, width, height) once the whole pixels of the rectangles
/// `unseen` are taken out, as few rectangles that do not overlap: bands between the rectangles' edges, the same in
/// consecutive bands joined.
std::vector<glm::ivec4> SeenParts(const glm::ivec4& area, std::span<const Rect> unseen) {
    std::vector<glm::ivec4> boxes;
    for (const Rect& rect : unseen) {
        const glm::ivec2 min = glm::max(glm::ivec2(glm::ceil(rect.Min())), glm::ivec2(area.x, area.y));
        const glm::ivec2 max =
            glm::min(glm::ivec2(glm::floor(rect.Max())), glm::ivec2(area.x + area.z, area.y + area.w));
        if (min.x < max.x && min.y < max.y) boxes.emplace_back(min, max);
    }
    if (boxes.empty()) return {area};
    std::vector<int> edges{area.y, area.y + area.w};
    for (const glm::ivec4& box : boxes) edges.insert(edges.end(), {box.y, box.w});
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<glm::ivec4> parts;
    // The spans, from x to x, that the band before left seen, and the parts that they began.
    std::vector<glm::ivec2> before;
    size_t beforeFirst = 0;
    for (size_t band = 0; band + 1 < edges.size(); ++band) {
        const int bottom = edges[band], top = edges[band + 1];
        std::vector<glm::ivec2> covered;
        for (const glm::ivec4& box : boxes) {
            if (box.y <= bottom && box.w >= top) covered.emplace_back(box.x, box.z);
        }
        std::ranges::sort(covered, {}, [](glm::ivec2 span) { return span.x; });
        std::vector<glm::ivec2> seen;
        int from = area.x;
        for (const glm::ivec2& span : covered) {
            if (span.x > from) seen.emplace_back(from, span.x);
            from = std::max(from, span.y);
        }
        if (from < area.x + area.z) seen.emplace_back(from, area.x + area.z);
        if (seen == before) {
            for (size_t i = 0; i < seen.size(); ++i) parts[beforeFirst + i].w += top - bottom;
            continue;
        }
        beforeFirst = parts.size();
        for (const glm::ivec2& span : seen) parts.emplace_back(span.x, bottom, span.y - span.x, top - bottom);
        before = std::move(seen);
    }
    return parts;
}

/// Sets the depth nearest where opaque graphics over the screen cover the view, so that every draw fails the depth
/// test there and the driver shades only what shows. A blur reaches that far into the cover from what shows, and
/// finds the world drawn there as before.
void SpareUnseen(const WorldView& view, const glm::ivec4& area) {
    const float reach = view.Focus ? std::ceil(view.Focus->Radius) + 2 : 0;
    bool spared = false;
    for (const Rect& rect : view.Unseen) {
        const glm::ivec2 min = glm::max(glm::ivec2(glm::ceil(rect.Min() + reach)), glm::ivec2(area.x, area.y));
        const glm::ivec2 max =
            glm::min(glm::ivec2(glm::floor(rect.Max() - reach)), glm::ivec2(area.x + area.z, area.y + area.w));
        if (min.x >= max.x || min.y >= max.y) continue;
        if (!std::exchange(spared, true)) glClearDepthf(0);
        glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (!spared) return;
    glClearDepthf(1);
    glScissor(area.x, area.y, area.z, area.w);
}

/// Still casters of at most so many triangles are drawn into each frame's shadow map rather than kept in one of their
/// own.
constexpr size_t FewStillTriangles = 2000;

/// A depth map of the light's view.
struct ShadowMap {
    GlObject texture = GlObject::NewTexture();
    GlObject framebuffer = GlObject::NewFramebuffer();
    int resolution = 0;
    /// Of the still casters drawn into it.
    uint64_t signature = 0;
    uint64_t lastUse = 0;
    /// For the frame's map: the signature of the kept map that it holds a copy of, and the squares of texels, as x, y,
    /// width and height, where moving casters were drawn over that copy since.
    std::optional<uint64_t> copyOf;
    std::vector<glm::ivec4> drawnOver;

    explicit ShadowMap(int side) : resolution(side) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, side, side);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
    }
};

/// Pieces bent into the world each frame, as a character's are, that go to the driver together into the views of one
/// target: their vertices one block after another, a block for each piece and colour, the runs of indices that the
/// shadow map draws of them, and those that the view draws, a run for each program.
struct MergedPieces {
    GlObject vertexArray = GlObject::NewVertexArray();
    GlObject positions = GlObject::NewBuffer(), normals = GlObject::NewBuffer(), colors = GlObject::NewBuffer();
    GlObject shadowIndices = GlObject::NewBuffer(), viewIndices = GlObject::NewBuffer();
    /// Of the blocks and their colours, and of what each list of indices holds, as last uploaded.
    uint64_t blocksSignature = 0, shadowSignature = 0, viewSignature = 0;
    /// The pieces whose vertices were last uploaded.
    std::vector<std::shared_ptr<const MovedVertices>> uploaded;
    /// The sizes of the pieces' buffers of positions and normals.
    GLsizeiptr positionBytes = 0, normalBytes = 0;
    /// Where each block of still surfaces was last placed in the world.
    std::vector<Matrix4> placed;
    GLsizei shadowCount = 0;
};

/// The vertices of one piece in one colour, within the merged buffers.
struct PieceBlock {
    const WorldDraw* draw = nullptr;
    Color color;
    uint32_t first = 0, count = 0;
};

/// A draw of pieces that one program draws, at the place of the first of them in the view.
struct PieceBatch {
    ProgramKey key;
    Color emission;
    size_t at = 0;
    /// Of the view's indices.
    uint32_t first = 0, count = 0;
};

}  // namespace

struct GlWorld::State {
    explicit State(GlTextures& textures) : textures(textures) {}

    GlTextures& textures;
    std::map<ProgramKey, Program> programs;
    std::map<std::weak_ptr<const Mesh3D>, GpuMesh, std::owner_less<>> meshes;
    std::map<std::weak_ptr<const MovedVertices>, GpuMoved, std::owner_less<>> moved;
    std::map<std::weak_ptr<const Texture>, Target, std::owner_less<>> targets;
    std::unique_ptr<ShadowMap> shadow;
    /// What of a view goes to the driver together, in the buffers of its target.
    struct Merge {
        MergedPieces* buffers = nullptr;
        std::vector<PieceBlock> blocks;
        /// For each of the view's draws, the block of its vertices and the batch that draws it, or -1 for one drawn
        /// alone.
        std::vector<int> blockOf, batchOf;
    };
    /// The pieces bent into the world, and the still surfaces, which keep their blocks while they stay in view.
    Merge moving, still;
    std::map<std::weak_ptr<const Texture>, MergedPieces, std::owner_less<>> merged, mergedStill;
    std::vector<ShadowMap> stills;
    /// The map that the view samples.
    const ShadowMap* sampled = nullptr;
    uint64_t shadowUses = 0;
    int shadowResolution = 0;
    /// Two texels of the shadow map in the world: farther than the filtered samples reach beside a lit point, so that a
    /// surface looked up that far in front of itself never shadows itself.
    float shadowOffset = 0;

    Program& UseProgram(const ProgramKey& key) {
        Program& program = programs[key];
        if (!program.object) {
            const std::string defines = key.Defines();
            const std::string vertex = defines + InvariantPosition + VertexShader;
            const std::string fragment =
                defines + (key.kind == Kind::Depth ? DepthFragmentShader : QuadFunctions + FragmentShader);
            program.object = GlObject::NewProgram(vertex.c_str(), fragment.c_str());
            const auto at = [&](const char* name) { return glGetUniformLocation(program.object, name); };
            program.model = at("model");
            program.viewProjection = at("viewProjection");
            program.eye = at("eye");
            program.grow = at("grow");
            program.lightViewProjection = at("lightViewProjection");
            program.mainColor = at("mainColor");
            program.emission = at("emission");
            program.toLight = at("toLight");
            program.lightColor = at("lightColor");
            program.skyAmbient = at("skyAmbient");
            program.groundAmbient = at("groundAmbient");
            program.shadowStrength = at("shadowStrength");
            program.shadowTexel = at("shadowTexel");
            program.shadowOffset = at("shadowOffset");
            glUseProgram(program.object);
            glUniform1i(at("mainTexture"), 0);
            glUniform1i(at("shadowMap"), 1);
        }
        glUseProgram(program.object);
        return program;
    }

    static void Attribute(GLuint location, GLuint buffer, GLint count, GLenum type) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, type, GL_FALSE, 0, nullptr);
    }

    template <class T>
    static void Fill(GLuint buffer, const std::vector<T>& values, GLenum usage = GL_STATIC_DRAW) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(), usage);
    }

    GpuMesh& Upload(const std::shared_ptr<const Mesh3D>& mesh) {
        GpuMesh& gpu = meshes[mesh];
        if (gpu.revision == mesh->Revision()) return gpu;
        gpu.revision = mesh->Revision();
        glBindVertexArray(gpu.vertexArray);
        gpu.order = DrawingOrder(*mesh);
        Fill(gpu.positions, Ordered(mesh->Vertices(), gpu.order));
        gpu.hasNormals = !mesh->Normals().empty();
        gpu.closed = IsClosed(*mesh);
        if (gpu.hasNormals) Fill(gpu.normals, Ordered(mesh->Normals(), gpu.order));

        // The rest in one buffer, one array after another.
        const size_t count = mesh->Vertices().size();
        const std::vector<Vector2> uv = Ordered(mesh->Uv(), gpu.order);
        const std::vector<Color> colors = Ordered(mesh->Colors(), gpu.order);
        std::vector<float> others;
        const auto append = [&](std::span<const float> values) {
            others.insert(others.end(), values.begin(), values.end());
        };
        const size_t uvAt = 0;
        append({reinterpret_cast<const float*>(uv.data()), uv.size() * 2});
        const size_t colorsAt = others.size();
        append({reinterpret_cast<const float*>(colors.data()), colors.size() * 4});
        glBindBuffer(GL_ARRAY_BUFFER, gpu.others);
        glBufferData(GL_ARRAY_BUFFER, others.size() * sizeof(float), others.data(), GL_STATIC_DRAW);
        const auto offset = [](size_t floats) { return reinterpret_cast<void*>(floats * sizeof(float)); };
        const auto point = [&](GLuint location, GLint size, GLsizei stride, size_t at, bool present) {
            if (!present) return glDisableVertexAttribArray(location);
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride * sizeof(float), offset(at));
        };
        point(2, 2, 2, uvAt, uv.size() == count);
        point(3, 4, 4, colorsAt, colors.size() == count);

        std::vector<uint32_t> indices(mesh->Indices().begin(), mesh->Indices().end());
        gpu.levels.assign(1, {mesh->SubMeshes().begin(), mesh->SubMeshes().end()});
        for (const MeshDetail& detail : mesh->Details()) {
            std::vector<SubMesh>& level = gpu.levels.emplace_back(detail.SubMeshes);
            for (SubMesh& part : level) part.FirstIndex += static_cast<uint32_t>(indices.size());
            indices.insert(indices.end(), detail.Indices.begin(), detail.Indices.end());
        }
        if (!gpu.order.empty()) {
            std::vector<uint32_t> placeOf(gpu.order.size());
            for (size_t at = 0; at < gpu.order.size(); ++at) placeOf[gpu.order[at]] = static_cast<uint32_t>(at);
            for (uint32_t& index : indices) index = placeOf[index];
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        gpu.indexValues = std::move(indices);
        return gpu;
    }

    /// Positions and normals are pointed at on every draw, since blend shapes may replace them.
    void BindVertices(const WorldDraw& draw, GpuMesh& gpu) {
        glBindVertexArray(gpu.vertexArray);
        // What a mesh lacks is read as these: without texture coordinates, the middle of the picture.
        glVertexAttrib4f(2, 0.5f, 0.5f, 0, 0);
        glVertexAttrib4f(3, 1, 1, 1, 1);
        if (draw.Moved && draw.Moved->Positions.size() == draw.Mesh->Vertices().size()) {
            GpuMoved& copy = moved[draw.Moved];
            if (copy.revision != draw.Moved->Revision) {
                copy.revision = draw.Moved->Revision;
                const std::span<const Vector3> positions = draw.Moved->Positions, normals = draw.Moved->Normals;
                Stream<Vector3>(copy.positions, positions.size(), copy.positionBytes,
                                [&](Vector3* to) { WriteOrdered(positions, gpu.order, to); });
                Stream<Vector3>(copy.normals, normals.size(), copy.normalBytes,
                                [&](Vector3* to) { WriteOrdered(normals, gpu.order, to); });
            }
            Attribute(0, copy.positions, 3, GL_FLOAT);
            if (draw.Moved->Normals.size() == draw.Moved->Positions.size()) {
                Attribute(1, copy.normals, 3, GL_FLOAT);
                return;
            }
        } else {
            Attribute(0, gpu.positions, 3, GL_FLOAT);
        }
        if (gpu.hasNormals) {
            Attribute(1, gpu.normals, 3, GL_FLOAT);
        } else {
            glDisableVertexAttribArray(1);
            glVertexAttrib4f(1, 0, 0, 1, 0);
        }
    }

    /// Runs of the index buffer, as first index and end.
    using Runs = std::vector<std::pair<uint32_t, uint32_t>>;

    /// Adds the runs of indices that the draw's sub-mesh has at that level of detail.
    static void AddRuns(const WorldDraw& draw, const GpuMesh& gpu, int detail, Runs& runs) {
        const std::vector<SubMesh>& subMeshes = gpu.levels[std::clamp<size_t>(detail, 0, gpu.levels.size() - 1)];
        if (subMeshes.empty()) return;
        const SubMesh& subMesh = subMeshes[std::clamp<size_t>(draw.SubMesh, 0, subMeshes.size() - 1)];
        const auto add = [&](uint32_t first, uint32_t end) {
            if (end > first) runs.emplace_back(first, end);
        };
        uint32_t from = subMesh.FirstIndex;
        const uint32_t end = subMesh.FirstIndex + subMesh.IndexCount;
        // What others cover is left out of the finest level alone.
        if (detail <= 0) {
            for (const SubMesh& hidden : draw.Hidden) {
                const uint32_t start = std::clamp(hidden.FirstIndex, from, end);
                add(from, start);
                from = std::max(from, std::min(end, hidden.FirstIndex + hidden.IndexCount));
            }
        }
        add(from, end);
    }

    static void DrawRuns(const Runs& runs) {
        driverDraws += runs.size();
        for (const auto& [first, end] : runs) {
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(first * sizeof(uint32_t)));
        }
    }

    static void DrawElements(const WorldDraw& draw, const GpuMesh& gpu, int detail) {
        Runs runs;
        AddRuns(draw, gpu, detail, runs);
        DrawRuns(runs);
    }

    static bool CastsShadow(const WorldDraw& draw) {
        return draw.CastsShadows && draw.Mesh && draw.Material && KindOf(*draw.Material) == Kind::Lit;
    }

    /// How many triangles the still casters draw into the shadow map.
    static size_t StillTriangles(const WorldView& view) {
        size_t triangles = 0;
        for (const WorldDraw& draw : view.Draws) {
            if (!CastsShadow(draw) || draw.Moved) continue;
            const std::span<const MeshDetail> details = draw.Mesh->Details();
            const std::span<const SubMesh> parts =
                draw.ShadowDetail <= 0 || details.empty()
                    ? draw.Mesh->SubMeshes()
                    : std::span(details[std::min<size_t>(draw.ShadowDetail, details.size()) - 1].SubMeshes);
            if (!parts.empty()) triangles += parts[std::min<size_t>(draw.SubMesh, parts.size() - 1)].IndexCount / 3;
        }
        return triangles;
    }

    /// What the still casters are: those whose vertices are their meshes' own, whose places and meshes tell all.
    static uint64_t SignStill(const WorldView& view) {
        RunningHash hash;
        hash.Add(view.LightViewProjection);
        hash.Add(view.Shadows.Resolution);
        for (const WorldDraw& draw : view.Draws) {
            if (!CastsShadow(draw) || draw.Moved) continue;
            hash.Add(draw.Mesh.get());
            hash.Add(draw.Mesh->Revision());
            hash.Add(draw.SubMesh);
            hash.Add(draw.Model);
        }
        return hash.Result();
    }

    void BeginDepth(const ShadowMap& map) {
        glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
        glViewport(0, 0, map.resolution, map.resolution);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // Both sides of an open mesh, so that a single face casts its shadow whichever way it looks. The light's
        // projection is mirrored by the world's axes alone, not by a texture's rows.
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
    }

    /// The sub-meshes of one mesh in one place go into the map together, as one run of indices where they follow one
    /// another: the map needs none of their materials, and a character is made of many.
    /// A sub-mesh drawn again with another material casts once.
    static Runs Joined(Runs runs) {
        std::ranges::sort(runs);
        Runs joined;
        for (const auto& [first, end] : runs) {
            if (!joined.empty() && first <= joined.back().second) {
                joined.back().second = std::max(joined.back().second, end);
            } else {
                joined.emplace_back(first, end);
            }
        }
        return joined;
    }

    static bool CastTogether(const WorldDraw& a, const WorldDraw& b) {
        return a.Mesh == b.Mesh && a.Moved == b.Moved && a.ShadowDetail == b.ShadowDetail && a.Model == b.Model;
    }

    void DrawCasters(const WorldView& view, bool moving) {
        if (moving) DrawPieceShadows(view);
        const auto casts = [&](size_t at) {
            const WorldDraw& draw = view.Draws[at];
            return CastsShadow(draw) && (draw.Moved != nullptr) == moving && !(moving && this->moving.blockOf[at] >= 0);
        };
        std::vector<bool> drawn(view.Draws.size());
        Runs runs;
        for (size_t at = 0; at < view.Draws.size(); ++at) {
            const WorldDraw& draw = view.Draws[at];
            if (drawn[at] || !casts(at)) continue;
            GpuMesh& gpu = Upload(draw.Mesh);
            runs.clear();
            for (size_t other = at; other < view.Draws.size(); ++other) {
                if (drawn[other] || !casts(other) || !CastTogether(draw, view.Draws[other])) continue;
                drawn[other] = true;
                AddRuns(view.Draws[other], gpu, draw.ShadowDetail, runs);
            }
            const Runs merged = Joined(std::move(runs));
            runs = {};
            const Program& program = UseProgram({.kind = Kind::Depth});
            glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &view.LightViewProjection[0][0]);
            glUniformMatrix4fv(program.model, 1, GL_FALSE, &draw.Model[0][0]);
            // Of a closed mesh, only the faces turned to the light can be nearest to it; so too of a character's
            // pieces, which wrap a body.
            if (gpu.closed || draw.Moved) {
                glEnable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
            }
            BindVertices(draw, gpu);
            DrawRuns(merged);
        }
    }

    /// Still casters are drawn once into a map of their own, which each frame copies before it adds the moving ones:
    /// a set of racks costs its triangles only when it or the light changes.
    void DrawShadows(const WorldView& view) {
        const int resolution = view.Shadows.Resolution;
        if (!shadow || shadow->resolution != resolution) {
            shadow = std::make_unique<ShadowMap>(resolution);
            stills.clear();
        }
        shadowResolution = resolution;
        // The light's projection is orthographic: its rows are the light's axes over the map's half side.
        const Matrix4& light = view.LightViewProjection;
        const float halfSide = 1 / std::max(glm::length(Vector3(light[0][0], light[1][0], light[2][0])), 1e-6f);
        shadowOffset = 2 * (2 * halfSide / static_cast<float>(resolution));
        const auto moving = [](const WorldDraw& draw) { return draw.Moved != nullptr; };
        const bool anyStill =
            std::ranges::any_of(view.Draws, [&](const WorldDraw& draw) { return CastsShadow(draw) && !moving(draw); });
        const bool anyMoving =
            std::ranges::any_of(view.Draws, [&](const WorldDraw& draw) { return CastsShadow(draw) && moving(draw); });
        if (!anyStill) {
            shadow->copyOf.reset();
            sampled = shadow.get();
            BeginDepth(*shadow);
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawCasters(view, true);
            glDisable(GL_POLYGON_OFFSET_FILL);
            return;
        }
        // A few still casters, as a stage's props, are drawn again sooner than their kept map is copied, which also
        // waits for the driver to finish all it was given.
        if (StillTriangles(view) <= FewStillTriangles) {
            shadow->copyOf.reset();
            sampled = shadow.get();
            BeginDepth(*shadow);
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawCasters(view, false);
            DrawCasters(view, true);
            glDisable(GL_POLYGON_OFFSET_FILL);
            return;
        }
        const uint64_t signature = SignStill(view);
        ++shadowUses;
        auto still = std::ranges::find(stills, signature, &ShadowMap::signature);
        if (still == stills.end()) {
            // A few, for the several cameras that may draw each frame.
            constexpr size_t kept = 3;
            if (stills.size() < kept) {
                stills.emplace_back(resolution);
                still = stills.end() - 1;
            } else {
                still = std::ranges::min_element(stills, {}, &ShadowMap::lastUse);
            }
            still->signature = signature;
            BeginDepth(*still);
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawCasters(view, false);
        }
        still->lastUse = shadowUses;
        sampled = &*still;
        if (anyMoving) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, still->framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadow->framebuffer);
            // A copy is made whole once; after that only where moving casters drew over it is it copied again.
            if (shadow->copyOf != signature) {
                shadow->drawnOver.assign(1, {0, 0, resolution, resolution});
                shadow->copyOf = signature;
            }
            for (const glm::ivec4& square : shadow->drawnOver) {
                glBlitFramebuffer(square.x, square.y, square.x + square.z, square.y + square.w, square.x, square.y,
                                  square.x + square.z, square.y + square.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            }
            FindMovingSquares(view, shadow->drawnOver);
            BeginDepth(*shadow);
            DrawCasters(view, true);
            sampled = shadow.get();
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    /// The squares of the shadow map that the moving casters cover, a texel beyond for the driver's rounding.
    void FindMovingSquares(const WorldView& view, std::vector<glm::ivec4>& squares) const {
        squares.clear();
        const float side = static_cast<float>(shadowResolution);
        for (const WorldDraw& draw : view.Draws) {
            if (!CastsShadow(draw) || !draw.Moved) continue;
            const Bounds seen = draw.Moved->Box.Transformed(view.LightViewProjection * draw.Model);
            const glm::ivec2 low =
                glm::clamp(glm::ivec2(glm::floor((Vector2(seen.Min()) * 0.5f + 0.5f) * side)) - 1, 0, shadowResolution);
            const glm::ivec2 high =
                glm::clamp(glm::ivec2(glm::ceil((Vector2(seen.Max()) * 0.5f + 0.5f) * side)) + 1, 0, shadowResolution);
            const glm::ivec4 square(low, high - low);
            if (square.z > 0 && square.w > 0 && std::ranges::find(squares, square) == squares.end()) {
                squares.push_back(square);
            }
        }
    }

    /// The boxes of the casters, each grown by how far the shadow map's filter and the offset of a lookup reach.
    std::vector<Bounds> CasterBoxes(const WorldView& view) const {
        std::vector<Bounds> boxes;
        for (const WorldDraw& draw : view.Draws) {
            if (!CastsShadow(draw)) continue;
            const Bounds box{draw.Box.Center, draw.Box.Extents + Vector3(2 * shadowOffset)};
            if (std::ranges::find(boxes, box) == boxes.end()) boxes.push_back(box);
        }
        return boxes;
    }

    /// Where a lit surface samples the shadow map: only where the casters' shadows can fall on it. A floor or a wall
    /// that fills much of the view is drawn with shadows within the rectangles where they may lie, and without
    /// elsewhere, so that each pixel is still drawn once.
    struct ShadowPlan {
        bool shadowed = false;
        /// In the target's pixels; none for everywhere.
        std::vector<glm::ivec4> within;
    };

    /// `area` is the viewport in the target's pixels.
    static ShadowPlan PlanReceiver(const WorldView& view, const WorldDraw& draw, const Matrix4& viewProjection,
                                   const glm::ivec4& area, std::span<const Bounds> casters) {
        if (!draw.Mesh || !draw.Material) return {};
        const Material& material = *draw.Material;
        const bool takesShadows = KindOf(material) == Kind::Lit && !draw.Premultiplied && !view.SimpleShading &&
                                  material.ShaderName() != Shaders::LitSimple;
        if (!takesShadows) return {.shadowed = true};
        // Drawing in parts pays only for a surface of few triangles that the shadows cover a small part of.
        constexpr uint32_t FewIndices = 3000;
        constexpr size_t MostParts = 4;
        const auto size = [](const glm::ivec4& rect) {
            return rect.z > 0 && rect.w > 0 ? size_t(rect.z) * size_t(rect.w) : size_t{0};
        };
        // And for one that covers a good part of the view: of a small one, only whether any shadow reaches it counts.
        const bool few = DrawnIndices(draw) <= FewIndices;
        const glm::ivec4 own = few ? RectWithin(ProjectedRect(draw.Box, viewProjection, area), area) : glm::ivec4();
        const bool parts = few && 16 * size(own) >= size(area);
        // A caster is among those whose shadows can reach it.
        if (!parts && CastsShadow(draw)) return {.shadowed = true};
        const Vector3 direction = view.Light.Direction;
        std::vector<glm::ivec4> rects;
        bool reached = false;
        for (const Bounds& caster : casters) {
            const std::optional<Bounds> reach = ShadowReach(caster, direction, draw.Box);
            if (!reach) continue;
            reached = true;
            if (!parts) break;
            const glm::ivec4 rect = RectWithin(ProjectedRect(*reach, viewProjection, area), area);
            if (size(rect) > 0 && std::ranges::find(rects, rect) == rects.end()) rects.push_back(rect);
        }
        if (!reached) return {};
        if (!parts) return {.shadowed = true};
        // Reached only out of view.
        if (rects.empty()) return {};
        MergeRects(rects, MostParts);
        size_t shadowed = 0;
        for (const glm::ivec4& rect : rects) shadowed += size(rect);
        if (rects.size() > MostParts || 4 * shadowed >= 3 * size(own)) return {.shadowed = true};
        return {.shadowed = true, .within = std::move(rects)};
    }

    void DrawReceiver(const WorldView& view, const WorldDraw& draw, const Matrix4& viewProjection,
                      const glm::ivec4& area, const ShadowPlan& plan) {
        if (plan.within.empty()) return DrawOne(view, draw, viewProjection, plan.shadowed);
        // What is drawn first keeps its pixels: the same depth fails a test for less.
        glDepthFunc(GL_LESS);
        for (const glm::ivec4& rect : plan.within) {
            glScissor(rect.x, rect.y, rect.z, rect.w);
            DrawOne(view, draw, viewProjection, true);
        }
        glScissor(area.x, area.y, area.z, area.w);
        DrawOne(view, draw, viewProjection, false);
        glDepthFunc(GL_LEQUAL);
    }

    /// How many indices the draw's sub-mesh has at its level of detail.
    static uint32_t DrawnIndices(const WorldDraw& draw) {
        const std::span<const MeshDetail> details = draw.Mesh->Details();
        const std::span<const SubMesh> parts =
            draw.Detail <= 0 || details.empty()
                ? draw.Mesh->SubMeshes()
                : std::span(details[std::min<size_t>(draw.Detail, details.size()) - 1].SubMeshes);
        return parts.empty() ? 0 : parts[std::min<size_t>(draw.SubMesh, parts.size() - 1)].IndexCount;
    }

    /// The program that draws a material so into the view.
    static ProgramKey KeyOf(const WorldView& view, const Material& material, bool premultiplied, bool shadowed) {
        const Kind kind = KindOf(material);
        const bool lit = kind == Kind::Lit || kind == Kind::Transparent;
        const bool simple = lit && (view.SimpleShading || material.ShaderName() == Shaders::LitSimple);
        const int taps = lit && shadowed && !simple ? view.Shadows.Taps : 0;
        return {.kind = kind,
                .textured = material.MainTexture() != nullptr,
                .simple = simple,
                .premultiplied = premultiplied,
                .taps = taps,
                .quadsShare = taps == 4 && QuadsShare()};
    }

    static Color EmissionOf(const Material& material) {
        return material.IsKeywordEnabled("_EMISSION") ? material.GetColor("_EmissionColor") : Color::Black();
    }

    void DrawOne(const WorldView& view, const WorldDraw& draw, const Matrix4& viewProjection, bool shadowed) {
        if (!draw.Mesh || !draw.Material) return;
        const Material& material = *draw.Material;
        const Kind kind = KindOf(material);
        const std::shared_ptr<Texture> texture = material.MainTexture();
        const Program& program = UseProgram(KeyOf(view, material, draw.Premultiplied, shadowed));
        if (texture) {
            glActiveTexture(GL_TEXTURE0);
            textures.Bind(texture,
                          Vector2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height())));
        }
        const Color color = ColorOf(material, kind);
        SetUniforms(program, view, material, color, draw.Model, viewProjection);

        const bool blended = kind == Kind::Transparent || kind == Kind::Particle || kind == Kind::Glow ||
                             draw.Premultiplied || (kind == Kind::Unlit && color.a < 1);
        if (blended) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, kind == Kind::Glow ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        glDepthMask(blended ? GL_FALSE : GL_TRUE);
        if (kind == Kind::Unlit || kind == Kind::Particle) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(kind == Kind::Outline ? GL_FRONT : GL_BACK);
        }
        GpuMesh& gpu = Upload(draw.Mesh);
        BindVertices(draw, gpu);
        DrawElements(draw, gpu, draw.Detail);
    }

    /// Whether a draw can go to the driver with others: an opaque lit surface without a picture, either a piece of a
    /// skinned mesh whose vertices are bent into the world each frame or a mesh with its own vertices.
    static bool Mergeable(const WorldDraw& draw, bool moving) {
        if (!draw.Mesh || !draw.Material || draw.Premultiplied || draw.Mesh->SubMeshes().empty()) return false;
        if (KindOf(*draw.Material) != Kind::Lit || draw.Material->MainTexture()) return false;
        if (!moving) return !draw.Moved;
        const size_t count = draw.Mesh->Vertices().size();
        return draw.Moved && draw.Model == Matrix4(1) && !draw.Mesh->Skin().empty() &&
               draw.Moved->Positions.size() == count && draw.Moved->Normals.size() == count;
    }

    /// Finds what of the view goes to the driver together and uploads its vertices, a block for each mesh in each of
    /// its colours: the pieces' places whenever they moved, still surfaces' in the world once they come into view, and
    /// the colours whenever the blocks change.
    void PrepareMerge(const WorldView& view, Merge& merge, bool moving) {
        merge.blocks.clear();
        merge.blockOf.assign(view.Draws.size(), -1);
        merge.batchOf.assign(view.Draws.size(), -1);
        merge.buffers = nullptr;
        const auto mergeable = [&](const WorldDraw& draw) { return Mergeable(draw, moving); };
        if (!piecesMayMerge || std::ranges::count_if(view.Draws, mergeable) < 2) return;
        // One mesh in one place and colour is one block: a piece drawn by two materials, or a mesh that two
        // characters share, is two.
        const auto same = [](const WorldDraw& a, const WorldDraw& b) {
            return a.Mesh == b.Mesh && a.Moved == b.Moved && a.Model == b.Model;
        };
        std::vector<PieceBlock>& blocks = merge.blocks;
        RunningHash signer;
        uint32_t vertices = 0;
        for (size_t at = 0; at < view.Draws.size(); ++at) {
            const WorldDraw& draw = view.Draws[at];
            if (!Mergeable(draw, moving)) continue;
            const Color color = draw.Material->MainColor();
            const auto found = std::ranges::find_if(
                blocks, [&](const PieceBlock& block) { return same(*block.draw, draw) && block.color == color; });
            if (found != blocks.end()) {
                merge.blockOf[at] = static_cast<int>(found - blocks.begin());
                continue;
            }
            const auto piece =
                std::ranges::find_if(blocks, [&](const PieceBlock& block) { return same(*block.draw, draw); });
            signer.Add(piece - blocks.begin());
            merge.blockOf[at] = static_cast<int>(blocks.size());
            const auto count = static_cast<uint32_t>(draw.Mesh->Vertices().size());
            blocks.push_back({.draw = &draw, .color = color, .first = vertices, .count = count});
            vertices += count;
            signer.Add(draw.Mesh.get());
            signer.Add(draw.Mesh->Revision());
            signer.Add(color);
        }
        merge.buffers = &(moving ? merged : mergedStill)[view.Target];
        MergedPieces& buffers = *merge.buffers;
        glBindVertexArray(buffers.vertexArray);
        const bool changed = signer.Result() != buffers.blocksSignature;
        std::vector<std::shared_ptr<const MovedVertices>> uploaded;
        for (const PieceBlock& block : blocks) {
            if (block.draw->Moved) uploaded.push_back(block.draw->Moved);
        }
        if (moving && uploaded != buffers.uploaded) {
            // Uploaded before a buffer is mapped, since uploading binds others.
            std::vector<const std::vector<uint32_t>*> orders;
            for (const PieceBlock& block : blocks) orders.push_back(&Upload(block.draw->Mesh).order);
            const auto stream = [&](GLuint buffer, GLsizeiptr& allocated,
                                    std::vector<Vector3> MovedVertices::* values) {
                Stream<Vector3>(buffer, vertices, allocated, [&](Vector3* to) {
                    for (size_t at = 0; at < blocks.size(); ++at) {
                        to = WriteOrdered(std::span<const Vector3>(blocks[at].draw->Moved.get()->*values), *orders[at],
                                          to);
                    }
                });
            };
            stream(buffers.positions, buffers.positionBytes, &MovedVertices::Positions);
            stream(buffers.normals, buffers.normalBytes, &MovedVertices::Normals);
            // Held, so that a piece made anew is never taken for one that stood at its address.
            buffers.uploaded = std::move(uploaded);
        } else if (!moving && changed) {
            std::vector<Vector3> positions, normals;
            positions.reserve(vertices);
            normals.reserve(vertices);
            buffers.placed.clear();
            for (const PieceBlock& block : blocks) {
                Place(block, Upload(block.draw->Mesh), positions, normals);
                buffers.placed.push_back(block.draw->Model);
            }
            stillVerticesPlaced += vertices;
            Fill(buffers.positions, positions);
            Fill(buffers.normals, normals);
        } else if (!moving) {
            PlaceMoved(blocks, buffers);
        }
        if (!changed) return;
        buffers.blocksSignature = signer.Result();
        std::vector<Color> colors;
        colors.reserve(vertices);
        for (const PieceBlock& block : blocks) {
            const GpuMesh& gpu = Upload(block.draw->Mesh);
            const std::span<const Color> own = block.draw->Mesh->Colors();
            if (own.size() != block.count) {
                colors.insert(colors.end(), block.count, block.color);
                continue;
            }
            // As the program multiplies a material's colour by its vertices' own.
            for (const Color& color : Ordered(own, gpu.order)) colors.push_back(block.color * color);
        }
        glBindVertexArray(buffers.vertexArray);
        Fill(buffers.colors, colors);
        Attribute(0, buffers.positions, 3, GL_FLOAT);
        Attribute(1, buffers.normals, 3, GL_FLOAT);
        Attribute(3, buffers.colors, 4, GL_FLOAT);
        glDisableVertexAttribArray(2);
        glVertexAttrib4f(2, 0.5f, 0.5f, 0, 0);
    }

    /// Adds a still block's vertices in the world, as the program places them; the normals turned, for it to make them
    /// unit long.
    static void Place(const PieceBlock& block, const GpuMesh& gpu, std::vector<Vector3>& positions,
                      std::vector<Vector3>& normals) {
        const Matrix4& model = block.draw->Model;
        const glm::mat3 turn(model);
        for (const Vector3& position : Ordered(block.draw->Mesh->Vertices(), gpu.order)) {
            positions.emplace_back(model * Vector4(position, 1));
        }
        const std::span<const Vector3> own = block.draw->Mesh->Normals();
        if (own.size() != block.count) {
            normals.insert(normals.end(), block.count, turn * Vector3(0, 0, 1));
            return;
        }
        for (const Vector3& normal : Ordered(own, gpu.order)) normals.push_back(turn * normal);
    }

    /// Places again, over their old places, the still blocks that a script moved since they were placed, as a door
    /// that opens: the others stay where they are.
    void PlaceMoved(std::span<const PieceBlock> blocks, MergedPieces& buffers) {
        std::vector<Vector3> positions, normals;
        for (size_t at = 0; at < blocks.size() && at < buffers.placed.size(); ++at) {
            const PieceBlock& block = blocks[at];
            if (buffers.placed[at] == block.draw->Model) continue;
            buffers.placed[at] = block.draw->Model;
            positions.clear();
            normals.clear();
            Place(block, Upload(block.draw->Mesh), positions, normals);
            stillVerticesPlaced += block.count;
            const auto offset = static_cast<GLintptr>(size_t{block.first} * sizeof(Vector3));
            const auto size = static_cast<GLsizeiptr>(positions.size() * sizeof(Vector3));
            glBindBuffer(GL_ARRAY_BUFFER, buffers.positions);
            glBufferSubData(GL_ARRAY_BUFFER, offset, size, positions.data());
            glBindBuffer(GL_ARRAY_BUFFER, buffers.normals);
            glBufferSubData(GL_ARRAY_BUFFER, offset, size, normals.data());
        }
    }

    /// The values of the runs of a mesh's indices, moved to its block.
    static void AppendIndices(const GpuMesh& gpu, const Runs& runs, uint32_t base, std::vector<uint32_t>& to) {
        for (const auto& [first, end] : runs) {
            for (uint32_t at = first; at < end && at < gpu.indexValues.size(); ++at) {
                to.push_back(gpu.indexValues[at] + base);
            }
        }
    }

    static uint32_t CountOf(const Runs& runs) {
        uint32_t count = 0;
        for (const auto& [first, end] : runs) count += end - first;
        return count;
    }

    /// The merged pieces that cast shadows, in one draw into the shadow map that `BeginDepth` made ready.
    void DrawPieceShadows(const WorldView& view) {
        if (!moving.buffers) return;
        const std::vector<int>& blockOf = moving.blockOf;
        std::vector<bool> done(view.Draws.size());
        std::vector<std::pair<size_t, Runs>> casters;
        RunningHash signer;
        for (size_t at = 0; at < view.Draws.size(); ++at) {
            const WorldDraw& draw = view.Draws[at];
            if (done[at] || blockOf[at] < 0 || !CastsShadow(draw)) continue;
            const GpuMesh& gpu = Upload(draw.Mesh);
            Runs runs;
            for (size_t other = at; other < view.Draws.size(); ++other) {
                if (done[other] || blockOf[other] < 0 || !CastsShadow(view.Draws[other]) ||
                    !CastTogether(draw, view.Draws[other])) {
                    continue;
                }
                done[other] = true;
                AddRuns(view.Draws[other], gpu, draw.ShadowDetail, runs);
            }
            runs = Joined(std::move(runs));
            signer.Add(blockOf[at]);
            for (const auto& run : runs) signer.Add(run);
            casters.emplace_back(at, std::move(runs));
        }
        if (casters.empty()) return;
        MergedPieces& buffers = *moving.buffers;
        glBindVertexArray(buffers.vertexArray);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.shadowIndices);
        if (signer.Result() != buffers.shadowSignature) {
            buffers.shadowSignature = signer.Result();
            std::vector<uint32_t> indices;
            for (const auto& [at, runs] : casters) {
                AppendIndices(Upload(view.Draws[at].Mesh), runs, moving.blocks[blockOf[at]].first, indices);
            }
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
            buffers.shadowCount = static_cast<GLsizei>(indices.size());
        }
        const Program& program = UseProgram({.kind = Kind::Depth});
        const Matrix4 none(1);
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &view.LightViewProjection[0][0]);
        glUniformMatrix4fv(program.model, 1, GL_FALSE, &none[0][0]);
        // A character's pieces wrap a body: only the faces turned to the light can be nearest to it.
        glEnable(GL_CULL_FACE);
        ++driverDraws;
        glDrawElements(GL_TRIANGLES, buffers.shadowCount, GL_UNSIGNED_INT, nullptr);
    }

    /// Gathers what the view draws of the merge into batches, one for each program, at the place of the first of
    /// each, and uploads their indices when they changed. A surface drawn in parts, shadowed where shadows can fall and
    /// plain elsewhere, is drawn alone.
    static std::vector<PieceBatch> Batches(const WorldView& view, std::span<const ShadowPlan> plans, Merge& merge) {
        std::vector<PieceBatch> batches;
        if (!merge.buffers) return batches;
        for (size_t at = 0; at < view.Draws.size(); ++at) {
            if (merge.blockOf[at] < 0 || !plans[at].within.empty()) continue;
            const Material& material = *view.Draws[at].Material;
            const ProgramKey key = KeyOf(view, material, false, plans[at].shadowed);
            const Color emission = EmissionOf(material);
            auto batch = std::ranges::find_if(
                batches, [&](const PieceBatch& each) { return each.key == key && each.emission == emission; });
            if (batch == batches.end())
                batch = batches.insert(batches.end(), {.key = key, .emission = emission, .at = at});
            merge.batchOf[at] = static_cast<int>(batch - batches.begin());
        }
        return batches;
    }

    std::vector<PieceBatch> BatchMerge(const WorldView& view, std::span<const ShadowPlan> plans, Merge& merge) {
        std::vector<PieceBatch> batches = Batches(view, plans, merge);
        if (batches.empty()) return batches;
        RunningHash signer;
        std::vector<std::pair<size_t, Runs>> members;
        uint32_t first = 0;
        for (size_t index = 0; index < batches.size(); ++index) {
            batches[index].first = first;
            for (size_t at = batches[index].at; at < view.Draws.size(); ++at) {
                if (merge.batchOf[at] != static_cast<int>(index)) continue;
                const WorldDraw& draw = view.Draws[at];
                Runs runs;
                AddRuns(draw, Upload(draw.Mesh), draw.Detail, runs);
                signer.Add(index);
                signer.Add(merge.blockOf[at]);
                for (const auto& run : runs) signer.Add(run);
                first += CountOf(runs);
                members.emplace_back(at, std::move(runs));
            }
            batches[index].count = first - batches[index].first;
        }
        MergedPieces& buffers = *merge.buffers;
        if (signer.Result() == buffers.viewSignature) return batches;
        buffers.viewSignature = signer.Result();
        std::vector<uint32_t> indices;
        indices.reserve(first);
        for (const auto& [at, runs] : members) {
            AppendIndices(Upload(view.Draws[at].Mesh), runs, merge.blocks[merge.blockOf[at]].first, indices);
        }
        glBindVertexArray(buffers.vertexArray);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.viewIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        return batches;
    }

    /// One batch of what goes together, each mesh in its colour, which its vertices carry.
    void DrawBatch(const WorldView& view, const PieceBatch& batch, const Matrix4& viewProjection,
                   const MergedPieces& buffers) {
        const Program& program = UseProgram(batch.key);
        SetUniforms(program, view, *view.Draws[batch.at].Material, Color::White(), Matrix4(1), viewProjection);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glBindVertexArray(buffers.vertexArray);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.viewIndices);
        ++driverDraws;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t{batch.first} * sizeof(uint32_t)));
    }

    /// What a program reads besides the vertices, for a material drawn in that colour.
    void SetUniforms(const Program& program, const WorldView& view, const Material& material, const Color& color,
                     const Matrix4& model, const Matrix4& viewProjection) const {
        const Kind kind = KindOf(material);
        const bool lit = kind == Kind::Lit || kind == Kind::Transparent;
        glUniform4f(program.mainColor, color.r, color.g, color.b, color.a);
        const Color emission = EmissionOf(material);
        glUniform3f(program.emission, emission.r, emission.g, emission.b);
        glUniformMatrix4fv(program.model, 1, GL_FALSE, &model[0][0]);
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        const Vector3 eye = glm::inverse(view.View)[3];
        glUniform3f(program.eye, eye.x, eye.y, eye.z);
        const float grow = kind == Kind::Outline
                               ? (material.HasProperty("_OutlineWidth") ? material.GetFloat("_OutlineWidth") : 0.012f)
                           : kind == Kind::Glow
                               ? (material.HasProperty("_GlowWidth") ? material.GetFloat("_GlowWidth") : 0.03f)
                               : 0.0f;
        glUniform1f(program.grow, grow);
        if (lit) {
            const WorldLight& light = view.Light;
            const Vector3 toLight = -light.Direction;
            const float intensity = view.HasLight ? light.Intensity : 0.0f;
            glUniform3f(program.toLight, toLight.x, toLight.y, toLight.z);
            glUniform3f(program.lightColor, light.Tint.r * intensity, light.Tint.g * intensity,
                        light.Tint.b * intensity);
            glUniform3f(program.skyAmbient, light.SkyAmbient.r, light.SkyAmbient.g, light.SkyAmbient.b);
            glUniform3f(program.groundAmbient, light.GroundAmbient.r, light.GroundAmbient.g, light.GroundAmbient.b);
            glUniform1f(program.shadowStrength, light.ShadowStrength);
            glUniformMatrix4fv(program.lightViewProjection, 1, GL_FALSE, &view.LightViewProjection[0][0]);
            glUniform1f(program.shadowTexel, shadowResolution > 0 ? 1.0f / static_cast<float>(shadowResolution) : 0.0f);
            glUniform1f(program.shadowOffset, shadowOffset);
        }
    }

    void BindTarget(const std::shared_ptr<RenderTexture>& texture) {
        Target& target = targets[texture];
        const unsigned color = textures.RenderedName(texture);
        GLint bound = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &bound);
        if (static_cast<unsigned>(bound) != color) {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
            if (texture->DepthBits() > 0) {
                target.depth = GlObject::NewTexture();
                glBindTexture(GL_TEXTURE_2D, target.depth);
                glTexStorage2D(GL_TEXTURE_2D, 1,
                               texture->DepthBits() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                               texture->Width(), texture->Height());
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.depth, 0);
            }
        }
        glViewport(0, 0, texture->Width(), texture->Height());
    }

    /// Blurs what the view drew by its distance from the focus.
    void DrawFocus(const WorldView& view, const Matrix4& projection) {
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

    /// A view for each kind of program that the views will need, each of one small closed mesh, drawn as a camera's
    /// view into a texture with depth: the shadow maps' program first, then the lit ones with the shadow filtering of
    /// the middle quality before the others, then the rest.
    std::vector<WorldView> Rehearsals() const {
        auto mesh = std::make_shared<Mesh3D>();
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
        mesh->SetUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        mesh->SetTriangles({0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        // Pieces bent into the world go to the driver together, their colours in their vertices: code of its own.
        auto skinned = std::make_shared<Mesh3D>(*mesh);
        skinned->SetSkin(std::vector<SkinWeights>(4, {{0, 0, 0, 0}, {1, 0, 0, 0}}), {Matrix4(1)});
        auto bent = std::make_shared<MovedVertices>();
        bent->Positions.assign(mesh->Vertices().begin(), mesh->Vertices().end());
        bent->Normals.assign(mesh->Normals().begin(), mesh->Normals().end());
        bent->Box = mesh->GetBounds();
        // The driver's code for a picture depends on whether its sides are powers of two.
        const auto picture = std::make_shared<Texture>(Bitmap(4, 4, Color::White()), TextureFilter::Mipmapped);
        const auto oddPicture = std::make_shared<Texture>(Bitmap(3, 3, Color::White()), TextureFilter::Mipmapped);
        const std::shared_ptr<Texture> pictures[] = {picture, oddPicture, nullptr};
        const auto canvas = std::make_shared<RenderTexture>(4, 4, 0);
        const auto target = std::make_shared<RenderTexture>(4, 4, 24);
        const auto view = [&](std::string_view shader, std::shared_ptr<Texture> texture, int taps) {
            WorldView rehearsal{.Target = target, .HasLight = true};
            rehearsal.View = glm::lookAt(Vector3(2, 2, 2), Vector3(0), Vector3(0, 1, 0));
            rehearsal.Projection = glm::perspective(1.0f, 1.0f, 0.1f, 10.0f);
            rehearsal.LightViewProjection = glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, -5.0f, 5.0f) *
                                            glm::lookAt(Vector3(1, 2, 1), Vector3(0), Vector3(0, 0, 1));
            // At the resolution of the map kept, so that rehearsing does not make the next frame draw it anew.
            rehearsal.Shadows = {.Resolution = taps > 0 ? (shadow ? shadow->resolution : 1024) : 0, .Taps = taps};
            auto material = std::make_shared<Material>(shader);
            const bool pieces = shader == Shaders::Lit && !texture;
            material->SetMainTexture(std::move(texture));
            rehearsal.Draws.push_back({.Mesh = mesh, .Material = material, .Box = mesh->GetBounds()});
            if (pieces) {
                auto other = std::make_shared<Material>(*material);
                other->SetMainColor(Color::Black());
                for (auto& each : {material, other}) {
                    rehearsal.Draws.push_back({.Mesh = skinned, .Material = each, .Moved = bent, .Box = bent->Box});
                }
            }
            return rehearsal;
        };
        std::vector<WorldView> views;
        for (const int taps : {4, 1, 9, 0}) {
            for (const std::string_view shader : {Shaders::Lit, Shaders::Transparent}) {
                for (const std::shared_ptr<Texture>& texture : pictures) views.push_back(view(shader, texture, taps));
            }
        }
        for (const std::shared_ptr<Texture>& texture : pictures) {
            for (const std::string_view shader : {Shaders::Lit, Shaders::Transparent}) {
                views.emplace_back(view(shader, texture, 0)).SimpleShading = true;
            }
            for (const std::string_view shader :
                 {Shaders::UnlitVertexColor, Shaders::Particle, Shaders::Glow, Shaders::Outline}) {
                views.push_back(view(shader, texture, 0));
            }
        }
        // A canvas in the world, and a camera's depth of field.
        WorldView& shown = views.emplace_back(view(Shaders::UnlitVertexColor, canvas, 0));
        shown.Draws.front().Premultiplied = true;
        views.emplace_back(view(Shaders::Lit, picture, 0)).Focus = FocusBlur{.Distance = 2, .Range = 1, .Radius = 2};
        return views;
    }

    GlObject focusProgram;
    GlObject emptyVertices;
    std::vector<WorldView> rehearsals;
    size_t rehearsed = 0;
    bool rehearsing = true;
};

GlWorld::GlWorld(GlTextures& textures) : state(std::make_unique<State>(textures)) {}

GlWorld::~GlWorld() = default;

void GlWorld::BindTarget(const std::shared_ptr<RenderTexture>& target) {
    state->BindTarget(target);
}

void GlWorld::Draw(const WorldView& view) {
    const bool shadowed = view.HasLight && view.Shadows.Resolution > 0 && view.Light.ShadowStrength > 0;
    // Found out before any state is set, since finding out changes it.
    if (shadowed && view.Shadows.Taps == 4) QuadsShare();
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    state->PrepareMerge(view, state->moving, true);
    state->PrepareMerge(view, state->still, false);
    if (shadowed) state->DrawShadows(view);

    // The world's axes are mirrored in the driver's, where the camera looks along -z, so a face whose normal points
    // at the camera winds clockwise on the screen. A texture keeps its top row first, as every other texture does, so
    // the picture is drawn upside down into it, which mirrors it back.
    Matrix4 projection = view.Projection;
    if (view.Target) {
        state->BindTarget(view.Target);
        projection = glm::scale(Matrix4(1), Vector3(1, -1, 1)) * projection;
        glFrontFace(GL_CCW);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glFrontFace(GL_CW);
    }
    GLint area[4] = {};
    glGetIntegerv(GL_VIEWPORT, area);
    if (view.Viewport.z > 0 && view.Viewport.w > 0) {
        const int height = view.Target ? view.Target->Height() : 0;
        const int y = view.Target ? height - view.Viewport.y - view.Viewport.w : view.Viewport.y;
        glViewport(view.Viewport.x, y, view.Viewport.z, view.Viewport.w);
        area[0] = view.Viewport.x;
        area[1] = y;
        area[2] = view.Viewport.z;
        area[3] = view.Viewport.w;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(area[0], area[1], area[2], area[3]);
    glDepthMask(GL_TRUE);
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    if (view.ClearsColor) {
        const Color background = view.Background;
        glClearColor(background.r * background.a, background.g * background.a, background.b * background.a,
                     background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);
    SpareUnseen(view, glm::ivec4(area[0], area[1], area[2], area[3]));
    if (shadowed) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, state->sampled->texture);
        glActiveTexture(GL_TEXTURE0);
    }
    const Matrix4 viewProjection = projection * view.View;
    const glm::ivec4 viewport(area[0], area[1], area[2], area[3]);
    // Worked out before the first draw, which waits for the shadow map: the driver draws the map meanwhile.
    std::vector<State::ShadowPlan> plans(view.Draws.size());
    if (shadowed) {
        const std::vector<Bounds> casters = state->CasterBoxes(view);
        for (size_t at = 0; at < view.Draws.size(); ++at) {
            plans[at] = State::PlanReceiver(view, view.Draws[at], viewProjection, viewport, casters);
        }
    }
    const std::array batches = {state->BatchMerge(view, plans, state->moving),
                                state->BatchMerge(view, plans, state->still)};
    for (size_t at = 0; at < view.Draws.size(); ++at) {
        bool merged = false;
        for (const auto& [merge, theirs] :
             {std::pair(&state->moving, &batches[0]), std::pair(&state->still, &batches[1])}) {
            const int batch = merge->batchOf[at];
            if (batch < 0) continue;
            merged = true;
            if ((*theirs)[batch].at == at) state->DrawBatch(view, (*theirs)[batch], viewProjection, *merge->buffers);
        }
        if (!merged) state->DrawReceiver(view, view.Draws[at], viewProjection, viewport, plans[at]);
    }
    state->moving.buffers = state->still.buffers = nullptr;
    if (view.Focus) state->DrawFocus(view, projection);

    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    if (view.Target) view.Target->MarkDrawn();
}

Bitmap GlWorld::ReadPixels(const std::shared_ptr<RenderTexture>& target) {
    state->BindTarget(target);
    // Every pixel is read: none needs clearing first.
    Bitmap picture;
    picture.Reshape(target->Width(), target->Height(), PixelFormat::Rgba);
    glReadPixels(0, 0, target->Width(), target->Height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.Bytes().data());
    return picture;
}

bool GlWorld::Prepare() {
    if (!state->rehearsing) return false;
    if (state->rehearsals.empty()) state->rehearsals = state->Rehearsals();
    Draw(state->rehearsals[state->rehearsed]);
    if (++state->rehearsed < state->rehearsals.size()) return true;
    state->rehearsals.clear();
    state->rehearsing = false;
    ReleaseUnused();
    return false;
}

bool GlWorld::SharesShadowSamples() {
    return quadsShareWork.value_or(false) && quadsMayShare;
}

void GlWorld::LetQuadsShare(bool share) {
    quadsMayShare = share;
}

void GlWorld::LetPiecesMerge(bool merge) {
    piecesMayMerge = merge;
}

uint64_t GlWorld::DriverDraws() {
    return driverDraws;
}

uint64_t GlWorld::StillVerticesPlaced() {
    return stillVerticesPlaced;
}

void GlWorld::ReleaseUnused() {
    std::erase_if(state->meshes, [](const auto& entry) { return entry.first.expired(); });
    std::erase_if(state->moved, [](const auto& entry) { return entry.first.expired(); });
    std::erase_if(state->targets, [](const auto& entry) { return entry.first.expired(); });
    std::erase_if(state->merged, [](const auto& entry) { return entry.first.expired(); });
    std::erase_if(state->mergedStill, [](const auto& entry) { return entry.first.expired(); });
}

}  // namespace Praxim
