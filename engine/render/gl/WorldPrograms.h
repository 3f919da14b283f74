#pragma once

#include <string>

#include "engine/render/gl/GlObject.h"
#include "engine/world/WorldView.h"

namespace Praxim::WorldGl {

/// What a program draws: the materials of each shader, and the shadow maps' depths.
enum class Kind { Lit, Transparent, Unlit, Particle, Glow, Outline, Depth };

/// The kind of program that draws a material.
Kind KindOf(const Material& material);

/// The colour that a material of that kind is drawn in.
Color ColorOf(const Material& material, Kind kind);

/// Which program of the world draws: its kind of material and its variants.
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

    /// What the programs' code is compiled with.
    std::string Defines() const;
};

/// A program compiled, and where its uniforms are.
struct Program {
    GlObject object;
    int model = -1, viewProjection = -1, eye = -1, grow = -1, lightViewProjection = -1;
    int mainColor = -1, emission = -1, toLight = -1, lightColor = -1, skyAmbient = -1, groundAmbient = -1;
    int shadowStrength = -1, shadowTexel = -1, shadowOffset = -1;
};

}  // namespace Praxim::WorldGl
