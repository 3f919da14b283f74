/*
 * Draws a shadow by building its shape in a mesh of its own and appending the graphic's mesh to
 * that. The setters mark the mesh dirty when a value really changes, and Grow widens the bounds to
 * make room for the shadow.
 */
#include "engine/ui/graphics/SoftShadow.h"

#include "engine/render/Rects.h"
#include "engine/ui/graphics/BoxGraphic.h"

namespace Praxim {

void SoftShadow::Describe(TypeBuilder<SoftShadow>& type) {
    type.Base<MeshEffect>()
        .Field("color", &SoftShadow::color, &SoftShadow::SetColor)
        .Field("blur", &SoftShadow::blur, &SoftShadow::SetBlur)
        .Field("offset", &SoftShadow::offset, &SoftShadow::SetOffset);
}

void SoftShadow::SetColor(Color value) {
    if (std::exchange(color, value) != value) MarkMeshDirty();
}

void SoftShadow::SetBlur(float value) {
    if (std::exchange(blur, value) != value) MarkMeshDirty();
}

void SoftShadow::SetOffset(Vector2 value) {
    if (std::exchange(offset, value) != value) MarkMeshDirty();
}

void SoftShadow::ModifyMesh(Mesh& mesh, const Graphic& graphic) {
    const auto* box = dynamic_cast<const BoxGraphic*>(&graphic);
    const Rect rect = box ? box->DrawnRect() : GetRectTransform().GetRect();
    // The shadow fades with its graphic: 0.12 under a graphic at 0.5 gives 0.06.
    const Brush brush{.Color = color.WithAlpha(color.a * graphic.GetColor().a)};
    if (mesh.IsEmpty() || brush.Color.a == 0) return;
    // The middle counts as hidden under an opaque box without a texture, if the offset is shorter
    // than the blur: 6 < 24 by default.
    const bool middleIsCovered = box && !box->MainTexture() && box->GetColor().a >= 1 && glm::length(offset) < blur;

    Mesh shadowed;
    Shapes::AddShadow(shadowed, Rect::FromCorners(rect.Min() + offset, rect.Max() + offset),
                      box ? box->Radius() : CornerRadii(), blur, brush, middleIsCovered);
    shadowed.Append(mesh);
    mesh = std::move(shadowed);
}

Rect SoftShadow::Grow(const Rect& bounds) const {
    return Rects::Grown(bounds, std::abs(blur) + glm::length(offset));
}

}  // namespace Praxim
