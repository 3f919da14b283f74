/*
 * Tints a finished mesh with a two-colour gradient across the graphic's rectangle; a setter asks
 * for a rebuild only when its value really changes.
 */
#include "framework/styling/graphics/UIGradient.h"

#include <cmath>

namespace Praxim {

void UIGradient::Describe(TypeBuilder<UIGradient>& type) {
    type.Base<MeshEffect>()
        .Field("color1", &UIGradient::color1, &UIGradient::SetColor1)
        .Field("color2", &UIGradient::color2, &UIGradient::SetColor2)
        .Field("angle", &UIGradient::angle, &UIGradient::SetAngle)
        .Field("ignoreRatio", &UIGradient::ignoreRatio, &UIGradient::SetIgnoreRatio);
}

void UIGradient::SetColor1(Color value) {
    if (std::exchange(color1, value) != value) MarkMeshDirty();
}

void UIGradient::SetColor2(Color value) {
    if (std::exchange(color2, value) != value) MarkMeshDirty();
}

void UIGradient::SetAngle(float degrees) {
    if (std::exchange(angle, degrees) != degrees) MarkMeshDirty();
}

void UIGradient::SetIgnoreRatio(bool value) {
    if (std::exchange(ignoreRatio, value) != value) MarkMeshDirty();
}

void UIGradient::ModifyMesh(Mesh& mesh, const Graphic& graphic) {
    const Rect rect = graphic.GetRectTransform().GetRect();
    // An empty rectangle would lead to divisions by zero below.
    if (rect.IsEmpty()) return;
    const float radians = angle * 0.017453292f;
    Vector2 direction{std::cos(radians), std::sin(radians)};
    // For a rectangle 200 wide and 100 high, 45 degrees becomes about (0.45, 0.89).
    if (!ignoreRatio) direction = glm::normalize(Vector2(direction.x * rect.height / rect.width, direction.y));
    for (Vertex& vertex : mesh.Vertices()) {
        const Vector2 share = (vertex.Position - rect.Min()) / rect.Size() - 0.5f;
        // The axes are crossed on purpose: at 0 degrees `color1` is at the top, at 90 on the
        // right. Clamping covers vertices outside the rectangle.
        const float t = Clamp01(direction.y * share.x + direction.x * share.y + 0.5f);
        // Multiplying keeps the vertex's own tint and transparency.
        vertex.Color = vertex.Color.ToColor() * (color2 * (1 - t) + color1 * t);
    }
}

}  // namespace Praxim
