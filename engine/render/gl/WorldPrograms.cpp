// The programs of the world's materials: which one draws a material, and what it reads besides the vertices.
#include "engine/render/gl/WorldPrograms.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include "engine/render/gl/GlWorldState.h"
#include "engine/render/gl/QuadSharing.h"
#include "engine/render/gl/WorldShaders.h"

namespace Praxim {
namespace WorldGl {

// Chooses the shader program for a material, builds it on first use and sets its uniforms. KeyOf
// reduces view and material to a ProgramKey, with KindOf sorting the material by its shader's name
// and anything unknown counted as lit. UseProgram looks that key up, compiles the variant that its
// Defines describe if there is none yet, and leaves it in use. SetUniforms then writes to the
// program in use, so it has to follow UseProgram for the same program.
Kind KindOf(const Material& material) {
    const std::string& shader = material.ShaderName();
    if (shader == Shaders::Transparent) return Kind::Transparent;
    if (shader == Shaders::UnlitVertexColor) return Kind::Unlit;
    if (shader == Shaders::Particle) return Kind::Particle;
    if (shader == Shaders::Glow) return Kind::Glow;
    if (shader == Shaders::Outline) return Kind::Outline;
    return Kind::Lit;
}

// Particles and outlines keep their colour in a property of their own, with white and black where
// it is not set; the other kinds use the main colour.
Color ColorOf(const Material& material, Kind kind) {
    switch (kind) {
        case Kind::Particle:
            return material.HasProperty("_TintColor") ? material.GetColor("_TintColor") : Color::White();
        case Kind::Outline:
            return material.HasProperty("_OutlineColor") ? material.GetColor("_OutlineColor") : Color::Black();
        default: return material.MainColor();
    }
}

std::string ProgramKey::Defines() const {
    // The version has to be the first line of a shader, so this text must precede all other
    // source. TAPS is defined even when 0; SHADOWED tells whether shadows are read at all.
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

}  // namespace WorldGl

using namespace WorldGl;

Program& GlWorld::State::UseProgram(const ProgramKey& key) {
    Program& program = programs[key];
    if (!program.object) {
        const std::string defines = key.Defines();
        const std::string vertex = defines + InvariantPosition + VertexShader;
        const std::string fragment =
            defines + (key.kind == Kind::Depth ? DepthFragmentShader : QuadFunctions + FragmentShader);
        program.object = GlObject::NewProgram(vertex.c_str(), fragment.c_str());
        // A uniform that a variant lacks or does not use gets location -1, which GL ignores when
        // it is set. One Program struct thus serves all variants.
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
        // Sampler units are part of the program's state, so setting them once is enough, but the
        // program must be in use for it.
        glUseProgram(program.object);
        glUniform1i(at("mainTexture"), 0);
        glUniform1i(at("shadowMap"), 1);
    }
    glUseProgram(program.object);
    return program;
}

ProgramKey GlWorld::State::KeyOf(const WorldView& view, const Material& material, bool premultiplied, bool shadowed) {
    const Kind kind = KindOf(material);
    const bool lit = kind == Kind::Lit || kind == Kind::Transparent;
    const bool simple = lit && (view.SimpleShading || material.ShaderName() == Shaders::LitSimple);
    // Unlit and simple materials always get 0 taps, so shadowed or not they share one program
    // instead of compiling two alike.
    const int taps = lit && shadowed && !simple ? view.Shadows.Taps : 0;
    // QuadsShare() is asked only for 4 or 9 taps; with any other count the flag stays false.
    return {.kind = kind,
            .textured = material.MainTexture() != nullptr,
            .simple = simple,
            .premultiplied = premultiplied,
            .taps = taps,
            .quadsShare = (taps == 4 || taps == 9) && QuadsShare()};
}

Color GlWorld::State::EmissionOf(const Material& material) {
    return material.IsKeywordEnabled("_EMISSION") ? material.GetColor("_EmissionColor") : Color::Black();
}

// The kind comes from the material, not from the program's key. `color` is the caller's choice and
// is not read from the material here.
void GlWorld::State::SetUniforms(const Program& program, const WorldView& view, const Material& material,
                                 const Color& color, const Matrix4& model, const Matrix4& viewProjection) const {
    const Kind kind = KindOf(material);
    const bool lit = kind == Kind::Lit || kind == Kind::Transparent;
    glUniform4f(program.mainColor, color.r, color.g, color.b, color.a);
    const Color emission = EmissionOf(material);
    glUniform3f(program.emission, emission.r, emission.g, emission.b);
    glUniformMatrix4fv(program.model, 1, GL_FALSE, &model[0][0]);
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    // The view matrix takes the world to the camera, so the last column of its inverse is where
    // the camera stands in the world.
    const Vector3 eye = glm::inverse(view.View)[3];
    glUniform3f(program.eye, eye.x, eye.y, eye.z);
    // Only outlines and glows grow; without a width of their own they take 0.012 and 0.03.
    const float grow =
        kind == Kind::Outline ? (material.HasProperty("_OutlineWidth") ? material.GetFloat("_OutlineWidth") : 0.012f)
        : kind == Kind::Glow  ? (material.HasProperty("_GlowWidth") ? material.GetFloat("_GlowWidth") : 0.03f)
                              : 0.0f;
    glUniform1f(program.grow, grow);
    if (lit) {
        const WorldLight& light = view.Light;
        const Vector3 toLight = -light.Direction;
        // Without a light its colour becomes zero, while both ambient colours still apply.
        const float intensity = view.HasLight ? light.Intensity : 0.0f;
        glUniform3f(program.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(program.lightColor, light.Tint.r * intensity, light.Tint.g * intensity, light.Tint.b * intensity);
        glUniform3f(program.skyAmbient, light.SkyAmbient.r, light.SkyAmbient.g, light.SkyAmbient.b);
        glUniform3f(program.groundAmbient, light.GroundAmbient.r, light.GroundAmbient.g, light.GroundAmbient.b);
        glUniform1f(program.shadowStrength, light.ShadowStrength);
        glUniformMatrix4fv(program.lightViewProjection, 1, GL_FALSE, &view.LightViewProjection[0][0]);
        // The size of one shadow map texel in texture coordinates: 1/1024 for a resolution of
        // 1024. It is 0 while the resolution is 0, which avoids a division by zero.
        glUniform1f(program.shadowTexel, shadowResolution > 0 ? 1.0f / static_cast<float>(shadowResolution) : 0.0f);
        glUniform1f(program.shadowOffset, shadowOffset);
    }
}

}  // namespace Praxim
