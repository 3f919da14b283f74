#include "framework/styling/graphics/GradientGraphic.h"

#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/styling/graphics/AlphaColor.h"

namespace Praxim {

void GradientGraphic::Describe(TypeBuilder<GradientGraphic>& type) {
    type.Base<Graphic>()
        .Field("gradient", &GradientGraphic::gradient, &GradientGraphic::SetGradient)
        .Field("orientation", &GradientGraphic::orientation)
        .Field("flipDirection", &GradientGraphic::flipDirection)
        .Field("useOverrideColor", &GradientGraphic::useOverrideColor, &GradientGraphic::SetUseOverrideColor)
        .Field("overrideColor", &GradientGraphic::overrideColor, &GradientGraphic::SetOverrideColor);
}

void GradientGraphic::SetUseOverrideColor(bool value) {
    useOverrideColor = value;
    MarkMeshDirty();
}

void GradientGraphic::SetOverrideColor(Color value) {
    overrideColor = value;
    MarkMeshDirty();
}

void GradientGraphic::FillMesh(Mesh& mesh) {
    const Rect rect = GetRectTransform().GetRect();
    if (orientation != Orientation::Vertical && orientation != Orientation::Horizontal) {
        throw ArgumentOutOfRangeException("orientation");
    }
    const bool vertical = orientation == Orientation::Vertical;
    std::vector<Vertex> vertices;
    for (const auto& [position, stop] : AlphaColor::CreateDictionaryFromGradient(
             gradient, useOverrideColor ? std::optional(overrideColor) : std::nullopt)) {
        const float t = static_cast<float>(position) * 0.01f;
        const Color32 color = stop->GetColor();
        if (vertical) {
            const float y = flipDirection ? rect.y + t * rect.height : rect.Max().y - t * rect.height;
            vertices.push_back({{rect.x, y}, color, {0, t}});
            vertices.push_back({{rect.Max().x, y}, color, {1, t}});
        } else {
            const float x = flipDirection ? rect.Max().x - t * rect.width : rect.x + t * rect.width;
            vertices.push_back({{x, rect.y}, color, {t, 0}});
            vertices.push_back({{x, rect.Max().y}, color, {t, 1}});
        }
    }
    std::vector<int> indices;
    for (int i = 0; i + 2 < std::ssize(vertices); ++i) indices.insert(indices.end(), {i, i + 1, i + 2});
    mesh.AddStream(vertices, indices);
}

}  // namespace Praxim
