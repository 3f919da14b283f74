#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

/// Recolours the mesh of the graphic on its object with a gradient from `Color2` to `Color1`, in the direction of
/// `angle` in degrees: at 0 the bottom edge takes `Color2` and the top edge `Color1`, at 90 the left and the right.
/// The graphic's own colours are multiplied by it. The style sheet's "background-color" sets both colours.
class UIGradient final : public MeshEffect {
public:
    static void Describe(TypeBuilder<UIGradient>& type);

    Color Color1() const { return color1; }
    void SetColor1(Color value);
    Color Color2() const { return color2; }
    void SetColor2(Color value);
    float Angle() const { return angle; }
    void SetAngle(float degrees);
    /// Without it, the direction is corrected for the rectangle's shape.
    bool IgnoreRatio() const { return ignoreRatio; }
    void SetIgnoreRatio(bool value);

    void ModifyMesh(Mesh& mesh, const Graphic& graphic) override;

private:
    Color color1 = Color::White(), color2 = Color::White();
    float angle = 0;
    bool ignoreRatio = true;
};

}  // namespace Praxim
