/*
 * Supplies small stateless helpers for meshes and scene objects. Rectangles become quads by
 * passing four corners through the quad builder, which makes one vertex per corner. The pixel
 * helpers change a length only when there is a canvas and it is pixel-perfect.
 */
#include "framework/styling/graphics/GuiUtils.h"

#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Canvas.h"

namespace Praxim::GuiUtils {

Vertex CreateVertex(Vector2 position, Color vertColor, Vector2 uv) {
    return {position, Color32(vertColor), uv};
}

std::array<Vertex, 4> CreateUIVertexQuad(std::span<const Vector2, 4> vertices, Color color,
                                         std::span<const Vector2> uvs) {
    // A list shorter than four is replaced as a whole, not topped up; entries past the fourth are
    // ignored.
    if (uvs.size() < vertices.size()) uvs = DefaultUVs;
    std::array<Vertex, 4> quad;
    for (size_t i = 0; i < vertices.size(); ++i) quad[i] = CreateVertex(vertices[i], color, uvs[i]);
    return quad;
}

void DrawQuad(float leftEdge, float topEdge, float rightEdge, float bottomEdge, Mesh& vh, Color color) {
    const std::array<Vector2, 4> corners{
        {{leftEdge, bottomEdge}, {leftEdge, topEdge}, {rightEdge, topEdge}, {rightEdge, bottomEdge}}};
    vh.AddQuad(CreateUIVertexQuad(corners, color));
}

void SetParentAndAlign(SceneObject* child, SceneObject* parent) {
    if (!child || !parent) return;
    child->SetParent(*parent, Keep::LocalPlacement);
    Transform& transform = child->GetTransform();
    if (auto* rect = dynamic_cast<RectTransform*>(&transform)) {
        rect->SetAnchoredPosition({0, 0});
        // Read after the anchored position is set, so that x and y keep what the anchors made of
        // it and only the depth is cleared.
        const Vector3 position = rect->LocalPosition();
        rect->SetLocalPosition({position.x, position.y, 0});
    } else {
        transform.SetLocalPosition({0, 0, 0});
    }
    transform.SetLocalRotation(Quaternion(1, 0, 0, 0));
    transform.SetLocalScale({1, 1, 1});
    child->SetLayer(parent->Layer());
}

float GetPixelAdjustedFloat(const Canvas* canvas, float f) {
    return canvas && canvas->PixelPerfect() ? std::trunc(f) : f;
}

float GetPixelAdjustedHalfFloat(const Canvas* canvas, float f) {
    if (!canvas || !canvas->PixelPerfect()) return f * 0.5f;
    int whole = static_cast<int>(f);
    // Perfect squares are halved as they are, other numbers after losing one: 9 gives 4.5 and so
    // 5, 8 becomes 7 and gives 4.
    if (!PowerOfTwo(whole)) --whole;
    return std::ceil(static_cast<float>(whole) * 0.5f);
}

bool PowerOfTwo(int num) {
    // Negative numbers leave before the square root, which would be NaN for them.
    if (num < 0) return false;
    const int root = static_cast<int>(std::sqrt(static_cast<double>(num)));
    return root * root == num;
}

Vector3 RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 angles) {
    return pivot + FromEuler(angles) * (point - pivot);
}

}  // namespace Praxim::GuiUtils
