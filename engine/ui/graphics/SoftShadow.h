#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

/// Lays a soft shadow under the graphic on its object, in the shape of its rectangle and its rounded corners.
class SoftShadow final : public MeshEffect {
public:
    static void Describe(TypeBuilder<SoftShadow>& type);

    Color GetColor() const { return color; }
    void SetColor(Color value);
    /// How far it fades on either side of its edge.
    float Blur() const { return blur; }
    void SetBlur(float value);
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value);

    void ModifyMesh(Mesh& mesh, const Graphic& graphic) override;
    Rect Grow(const Rect& bounds) const override;
    bool KeepsOpaqueArea() const override { return true; }

private:
    Color color = Color::Black().WithAlpha(0.12f);
    float blur = 24;
    Vector2 offset{0, -6};
};

}  // namespace Praxim
