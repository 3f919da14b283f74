/*
 * Builds the mesh of a box with an optional picture, round corners and border, and tells the
 * layout what size the picture asks for. PictureRect is the geometry that the rest shares: it
 * places the whole picture, from which follow the area drawn, the texture coordinates and the part
 * that shows. Changes to the picture or its fit must reach both the mesh and the layout.
 */
#include "engine/ui/graphics/BoxGraphic.h"

#include <algorithm>
#include <numbers>

#include "engine/render/Rects.h"

namespace Praxim {
namespace {

/// Corners repeat in a style sheet as sides do, starting from the top left.
CornerRadii ParseRadii(std::string_view text) {
    Insets numbers;
    Instance::Of(numbers).Parse(text);
    return {numbers.top, numbers.right, numbers.bottom, numbers.left};
}

/// Hard edges meet their neighbours' without a seam, but would make a line thinner than a pixel come and go.
void AddUprightRect(Mesh& mesh, const Rect& rect, const Brush& brush) {
    const Vector2 size = glm::max(rect.Size(), brush.Pixel);
    const float opacity = rect.width / size.x * rect.height / size.y;
    // A rectangle that was not widened is passed on untouched, since working it out again from its
    // centre could round its edges away from its neighbours'.
    const Rect drawn =
        size == rect.Size() ? rect : Rect::FromCorners(rect.Center() - size / 2.0f, rect.Center() + size / 2.0f);
    // The texture coordinates come from the given rectangle, so a widened line still shows the
    // same part of the picture.
    mesh.AddRect(drawn, brush.At({}, opacity).Color,
                 Rect::FromCorners(brush.At(rect.Min()).Uv, brush.At(rect.Max()).Uv));
}

}  // namespace

void Describe(TypeBuilder<CornerRadii>& type) {
    type.TextForm(&ParseRadii)
        .Field("topLeft", &CornerRadii::topLeft)
        .Field("topRight", &CornerRadii::topRight)
        .Field("bottomRight", &CornerRadii::bottomRight)
        .Field("bottomLeft", &CornerRadii::bottomLeft);
}

void BoxGraphic::Describe(TypeBuilder<BoxGraphic>& type) {
    type.Base<Graphic>()
        .Field("radius", &BoxGraphic::radius, &BoxGraphic::SetRadius)
        .Field("borderWidth", &BoxGraphic::borderWidth, &BoxGraphic::SetBorderWidth)
        .Field("borderColor", &BoxGraphic::borderColor, &BoxGraphic::SetBorderColor)
        .Field("fit", &BoxGraphic::fit, &BoxGraphic::SetFit);
}

void BoxGraphic::SetFit(PictureFit value) {
    // The fit also decides WishedHeight, so a new mesh alone would not be enough.
    if (std::exchange(fit, value) != value) MarkPictureChanged();
}

bool BoxGraphic::HasPicture() const {
    return !Rect::FromCorners({}, PictureSize()).IsEmpty();
}

LayoutWish BoxGraphic::WishedWidth() {
    return HasPicture() ? LayoutWish{.preferred = PictureSize().x} : LayoutWish();
}

LayoutWish BoxGraphic::WishedHeight(float width) {
    // Also keeps the division below from meeting a picture without width.
    if (!HasPicture()) return {};
    const Vector2 picture = PictureSize();
    // A picture of 200 by 100 given a width of 300 asks for a height of 150, or for its own 100
    // when stretched.
    return {.preferred = fit == PictureFit::Stretch ? picture.y : width * picture.y / picture.x};
}

void BoxGraphic::MarkPictureChanged() {
    MarkMeshDirty();
    // While inactive the layout is not told; OnEnabled does that once the box is back.
    if (IsActiveAndEnabled()) Layout::MarkDirty(Object());
}

void BoxGraphic::OnEnabled() {
    Graphic::OnEnabled();
    if (HasPicture()) Layout::MarkDirty(Object());
}

void BoxGraphic::OnDisabled() {
    Graphic::OnDisabled();
    if (HasPicture()) Layout::MarkDirty(Object());
}

Rect BoxGraphic::OuterRect() const {
    return SnapsToPixels() ? SnappedRect() : GetRectTransform().GetRect();
}

Rect BoxGraphic::PictureRect(const Rect& rect, Vector2 picture) const {
    // Without a picture there is no shape to keep, and dividing by its size would fail.
    if (fit == PictureFit::Stretch || Rect::FromCorners({}, picture).IsEmpty()) return rect;
    const Vector2 ratio = rect.Size() / picture;
    // A picture of 200 by 100 in a square of 100 has the ratios 0.5 and 1: Contain takes 0.5 and
    // gives 100 by 50, Cover takes 1 and gives 200 by 100.
    const Vector2 size =
        picture * (fit == PictureFit::Contain ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y));
    // The pivot shares out the spare room, which is negative for Cover: with a pivot of 0.5, a
    // picture 100 too wide starts 50 left of the rectangle. The clamp keeps a pivot outside the
    // rectangle from pushing the picture past its side.
    const Vector2 min = rect.Min() + (rect.Size() - size) * glm::clamp(GetRectTransform().Pivot(), 0.0f, 1.0f);
    return Rect::FromCorners(min, min + size);
}

Rect BoxGraphic::ShownPart(Vector2 picture) const {
    const Rect rect = OuterRect(), whole = PictureRect(rect, picture);
    if (fit != PictureFit::Cover || whole.IsEmpty()) return WholeTexture;
    // In that case the square shows the picture from 50 to 150 of its 200 units, which gives 0.25
    // to 0.75 across.
    const Rect shown = rect.Intersection(whole);
    return Rect::FromCorners((shown.Min() - whole.Min()) / whole.Size(), (shown.Max() - whole.Min()) / whole.Size());
}

Rect BoxGraphic::DrawnRect() const {
    return fit == PictureFit::Contain ? PictureRect(OuterRect()) : OuterRect();
}

void BoxGraphic::AddBox(Mesh& mesh, const Rect& uv) const {
    const Rect rect = DrawnRect();
    if (rect.IsEmpty()) return;
    // The brush maps the texture over the whole picture, even where Cover makes it larger than the
    // rectangle drawn, so the overhang is cut and not squeezed in.
    Brush brush{GetColor(), PixelSize(), PictureRect(OuterRect()), uv};
    const bool bordered = borderWidth > 0 && borderColor.a > 0;
    // A picture may let through what lies beneath it; plain opaque colour does not.
    const bool opaque = brush.Color.a == 255 && !MainTexture();
    if (brush.Color.a > 0) {
        if (radius == CornerRadii() && !bordered && IsUpright()) {
            AddUprightRect(mesh, rect, brush);
            // A thinner box was drawn at part opacity, so it must not claim to hide what is
            // beneath.
            if (opaque && rect.width >= brush.Pixel && rect.height >= brush.Pixel) mesh.SetOpaqueArea(rect);
        } else {
            // Ending under a solid border keeps the fill from showing through the border's soft edge.
            const float inset = bordered && borderColor.a >= 1 ? borderWidth / 2 : 0;
            // A border of 4 makes the inset 2, so a radius of 10 becomes 8. Radii below the inset
            // turn negative here, which is why the maximum below includes 0.
            const CornerRadii inner(radius.topLeft - inset, radius.topRight - inset, radius.bottomRight - inset,
                                    radius.bottomLeft - inset);
            Shapes::AddRoundedRect(mesh, Rects::Grown(rect, -inset), inner, brush);
            // Within its corners' arcs and a pixel inside its soft edge: a corner of radius r leaves a square of
            // r (1 - 1/sqrt 2) on each side of its corner.
            const float corner = std::max({inner.topLeft, inner.topRight, inner.bottomRight, inner.bottomLeft, 0.0f});
            // With an inset of 2, a corner of 8 and a pixel of 1, each side moves in by 2 + 2.34 +
            // 1 = 5.34.
            const Rect solid =
                Rects::Grown(rect, -inset - corner * (1 - std::numbers::sqrt2_v<float> / 2) - brush.Pixel);
            if (opaque && !solid.IsEmpty()) mesh.SetOpaqueArea(solid);
        }
    }
    if (!bordered) return;
    brush.Color = borderColor;
    // The border is plain colour, so the texture is dropped, but only after the fill has used it.
    mesh.UseTexture(nullptr);
    Shapes::AddBorder(mesh, rect, radius, borderWidth, brush);
}

}  // namespace Praxim
