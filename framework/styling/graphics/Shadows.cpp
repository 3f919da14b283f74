#include "framework/styling/graphics/Shadows.h"

#include <algorithm>

#include "engine/render/Rects.h"
#include "engine/render/Shapes.h"

namespace Praxim {

void ShadowGraphic::Describe(TypeBuilder<ShadowGraphic>& type) {
    type.Base<Graphic>()
        .Field("offset", &ShadowGraphic::offset, &ShadowGraphic::SetOffset)
        .Field("blur", &ShadowGraphic::blur, &ShadowGraphic::SetBlur)
        .Field("spread", &ShadowGraphic::spread, &ShadowGraphic::SetSpread)
        .Field("fillCenter", &ShadowGraphic::fillCenter, &ShadowGraphic::SetFillCenter);
}

Rect ShadowGraphic::SpreadRect() const {
    const Rect moved = GetRectTransform().GetRect();
    return Rects::Grown({moved.x + offset.x, moved.y - offset.y, moved.width, moved.height}, spread);
}

float ShadowGraphic::LimitBlur(float side) {
    blur = std::clamp(blur, 0.0f, std::max(side, 0.0f) / 2);
    return blur;
}

std::optional<Rect> ShadowGraphic::EstimateBounds() const {
    return Rects::Grown(SpreadRect(), std::max(blur, 0.0f) + 1);
}

void BoxShadow::Describe(TypeBuilder<BoxShadow>& type) {
    type.Base<ShadowGraphic>().Field("cornerRounding", &BoxShadow::cornerRounding, &BoxShadow::SetCornerRounding);
}

void BoxShadow::FillMesh(Mesh& mesh) {
    const Rect shape = SpreadRect();
    const float blur = LimitBlur(std::min(shape.width, shape.height));
    const Brush brush = MakeBrush();
    if (blur < 0.001f) return Shapes::AddRoundedRect(mesh, shape, {}, brush);
    Shapes::AddShadow(mesh, shape, CornerRadii(blur * cornerRounding), blur, brush, !FillCenter());
}

void CircleShadow::Describe(TypeBuilder<CircleShadow>& type) {
    type.Base<ShadowGraphic>();
}

void CircleShadow::FillMesh(Mesh& mesh) {
    const Rect spread = SpreadRect();
    const float side = std::min(spread.width, spread.height);
    const Rect shape = Rects::Grown(Rect::FromCorners(spread.Center(), spread.Center()), side / 2);
    const float blur = LimitBlur(side);
    if (blur < 0.001f) {
        if (FillCenter()) Shapes::AddCircle(mesh, shape.Center(), side / 2, MakeBrush());
        return;
    }
    Shapes::AddShadow(mesh, shape, CornerRadii(side / 2), blur, MakeBrush(), !FillCenter());
}

}  // namespace Praxim
