#pragma once

#include "engine/core/Gradient.h"
#include "engine/ui/graphics/Image.h"

namespace Praxim {

/// What the radial gradients share: a gradient drawn from the centre of the rectangle outwards, or from the rim
/// inwards, over a radius that the fill mode chooses.
class RadialGradientBase : public Image {
public:
    /// The smaller side, the larger one, or the diagonal, so that the whole rectangle is covered.
    enum class FillMode { Clamp, Overflow, Envelop };

    static void Describe(TypeBuilder<RadialGradientBase>& type);

    /// White at the centre, fading to clear at the rim.
    static Gradient GetDefaultGradient() { return Gradient::Between(Color::White(), Color::White().WithAlpha(0)); }

    Color OverrideColor() const { return overrideColor; }
    void SetOverrideColor(Color value);

protected:
    RadialGradientBase() = default;

    /// A point of the gradient: its colour, and how far it lies from the centre as a share of the radius.
    struct Ring {
        Color32 color;
        float share;
    };

    struct Rings {
        Vector2 center;
        float radius = 0;
        /// The centre's colour first.
        std::vector<Ring> rings;
        Rect area;
    };
    Rings MakeRings(bool mayEnvelop) const;
    Vertex At(const Rings& rings, Vector2 position, Color32 color) const;

    Gradient gradient = GetDefaultGradient();
    bool reverseGradient = false;
    FillMode fillMode = FillMode::Clamp;
    bool useOverrideColor = false;
    Color overrideColor{1, 0, 1};
};

/// A disc whose stops are rings, joined by `sliceCount` slices.
class RadialGradient final : public RadialGradientBase {
public:
    static void Describe(TypeBuilder<RadialGradient>& type);

protected:
    void FillMesh(Mesh& mesh) override;

private:
    int sliceCount = 40;
};

/// Rays from the centre, clockwise from the top, each `beamWidth` of the angle between two, coloured along their
/// length by the stops.
class RadialGradientBeams final : public RadialGradientBase {
public:
    static void Describe(TypeBuilder<RadialGradientBeams>& type);

protected:
    void FillMesh(Mesh& mesh) override;

private:
    int beamCount = 10;
    float beamWidth = 0.5f;
};

}  // namespace Praxim
