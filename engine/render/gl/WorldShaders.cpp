/*
 * Holds the GLSL ES text of the world's programs, cut into variants by the `#define`s compiled
 * ahead of it. The vertex stage does the lighting and passes on a premultiplied colour and, for
 * shadowed variants, the share of it that a shadow may take away. The pixel stage looks up the
 * shadow map, subtracts that share, and only then multiplies by the picture. Both stages test the
 * same names, so a pair needs the same defines, or the outputs of one no longer match the inputs
 * of the other.
 */
#include "engine/render/gl/WorldShaders.h"

namespace Praxim::WorldGl {

const char* const VertexShader = R"(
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

// Belongs after the version line and before the first use of `gl_Position`. It holds only between
// programs that compute the position by the same expressions from the same values.
const char* const InvariantPosition = "invariant gl_Position;\n";

// With sides of +1 and +1, an own value of 1 and 0 in the other three pixels, dx and dy are -1 and
// dFdy(dx) is 1, so the mean is 1 - 0.5 - 0.5 + 0.25 = 0.25. That last term needs a dx taken
// separately in each row; one shared by the whole quad would make it 0. Derivatives are undefined
// in branches that not all four pixels take, so both functions must be called outside such
// branches.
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

const char* const FragmentShader = R"(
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
#elif TAPS == 9 && defined(QUADS_SHARE)
    // Likewise two samples each, eight in all, on two rings turned against each other: for a finer map, a soft edge of
    // more steps for less than a quarter of the lookups.
    vec2 side = QuadSide();
    vec2 offset = side.x > 0.0 ? (side.y > 0.0 ? vec2(-1.2, -0.45) : vec2(-0.45, 1.2))
                               : (side.y > 0.0 ? vec2(0.45, -1.2) : vec2(1.2, 0.45));
    vec2 turned = vec2(offset.x - offset.y, offset.x + offset.y) * 0.4;
    float own = texture(shadowMap, at + vec3(offset * shadowTexel, 0.0)) +
                texture(shadowMap, at + vec3(turned * shadowTexel, 0.0));
    return QuadMean(beside ? 1.0 : own * 0.5, side);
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

// A shadow map's framebuffer has no colour buffer, so the white goes nowhere and the depth comes
// from the vertex stage alone.
const char* const DepthFragmentShader = R"(
precision mediump float;
out vec4 result;
void main() {
    result = vec4(1.0);
})";

// Vertices 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), so `at` runs from 0 to 1
// across the visible part. The version must be the very first text, hence no line break after the
// opening parenthesis.
const char* const FocusVertexShader = R"(#version 300 es
out vec2 at;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    at = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
})";

}  // namespace Praxim::WorldGl
