/*
 * Draws a gradient as a strip of bands across a rectangle. On each fill, `FillMesh` gets a new
 * table of stops from `AlphaColor` and hands it to the method for the orientation. That method
 * turns every stop into an edge of two vertices, and `CreateIndicesList` joins neighbouring edges
 * into triangles. The indices rely on exactly two vertices for each stop, in the order of the
 * table.
 */
#include "framework/styling/graphics/GradientGraphic.h"

#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/styling/graphics/AlphaColor.h"
#include "framework/styling/graphics/GuiUtils.h"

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

// The colour is stored even while the override is off, and shows once that is turned on.
void GradientGraphic::SetOverrideColor(Color value) {
    overrideColor = value;
    MarkMeshDirty();
}

void GradientGraphic::FillMesh(Mesh& mesh) {
    const Rect rect = GetRectTransform().GetRect();
    const Vector4 frame(rect.x, rect.y, rect.Max().x, rect.Max().y);
    // The override replaces the colours only; each stop keeps the alpha worked out from the
    // gradient.
    const Stops stops = AlphaColor::CreateDictionaryFromGradient(
        gradient, useOverrideColor ? std::optional(overrideColor) : std::nullopt);
    switch (orientation) {
        case Orientation::Horizontal: return DrawHorizontalGradent(rect, frame, stops, mesh);
        case Orientation::Vertical: return DrawVerticalGradent(rect, frame, stops, mesh);
    }
    throw ArgumentOutOfRangeException("orientation");
}

void GradientGraphic::DrawVerticalGradent(const Rect& rect, const Vector4& frame, const Stops& alphaColorDictionary,
                                          Mesh& vh) const {
    std::vector<Vertex> vertices;
    for (const auto& [position, stop] : alphaColorDictionary) {
        const float t = static_cast<float>(position) * 0.01f;
        // The top edge is `frame.w`. In a rectangle 200 high, the stop at 25 lies 50 below the
        // top, or 50 above the bottom when flipped.
        const float y = flipDirection ? frame.y + t * rect.height : frame.w - t * rect.height;
        // Left before right at every stop, so that the strip does not cross itself. The texture
        // coordinate follows the gradient and not the flip.
        vertices.push_back(GuiUtils::CreateVertex({frame.x, y}, stop->GetColor(), {0, t}));
        vertices.push_back(GuiUtils::CreateVertex({frame.z, y}, stop->GetColor(), {1, t}));
    }
    vh.AddStream(vertices, CreateIndicesList(static_cast<int>(alphaColorDictionary.size())));
}

void GradientGraphic::DrawHorizontalGradent(const Rect& rect, const Vector4& frame, const Stops& alphaColorDictionary,
                                            Mesh& vh) const {
    std::vector<Vertex> vertices;
    for (const auto& [position, stop] : alphaColorDictionary) {
        const float t = static_cast<float>(position) * 0.01f;
        // In a rectangle 200 wide, the stop at 25 lies 50 from the left, or 50 from the right when
        // flipped.
        const float x = flipDirection ? frame.z - t * rect.width : frame.x + t * rect.width;
        vertices.push_back(GuiUtils::CreateVertex({x, frame.y}, stop->GetColor(), {t, 0}));
        vertices.push_back(GuiUtils::CreateVertex({x, frame.w}, stop->GetColor(), {t, 1}));
    }
    vh.AddStream(vertices, CreateIndicesList(static_cast<int>(alphaColorDictionary.size())));
}

std::vector<int> GradientGraphic::CreateIndicesList(int alphaColorCount) {
    std::vector<int> indices;
    // Each run of three vertices in a row is a triangle: three stops have six vertices and give
    // four triangles, from 0, 1, 2 to 3, 4, 5. Fewer than two stops give none.
    for (int i = 0; i + 2 < 2 * alphaColorCount; ++i) indices.insert(indices.end(), {i, i + 1, i + 2});
    return indices;
}

}  // namespace Praxim
