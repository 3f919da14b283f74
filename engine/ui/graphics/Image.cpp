/*
 * Fills the mesh of an image in one of two ways: as nine cells around a stretched middle, or as
 * the box of its base class, from which the filled mode then cuts away what is beyond the fill
 * amount. A sliced image without a sprite or without borders falls back to the box, both here and
 * in its wished size.
 */
#include "engine/ui/graphics/Image.h"

#include <array>
#include <numbers>

#include "engine/render/Texture.h"

namespace Praxim {
namespace {

/// The four lines that slice a length; borders that do not fit shrink alike.
std::array<float, 4> SliceLines(float start, float length, float before, float after) {
    // Borders of 8 and 12 on a length of 10 shrink by half, giving lines at 0, 4, 4 and 10; the
    // middle is then empty.
    const float shrink = before + after > length ? length / (before + after) : 1;
    return {start, start + before * shrink, start + length - after * shrink, start + length};
}

}  // namespace

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<BoxGraphic>()
        .Field("sprite", &Image::sprite, &Image::SetSprite)
        .Field("mode", &Image::mode, &Image::SetMode)
        .Field("slices", &Image::slices)
        .Field("fillCenter", &Image::fillCenter, &Image::SetFillCenter)
        .Field("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Field("fillWay", &Image::fillWay, &Image::SetFillWay);
}

LayoutWish Image::WishedWidth() {
    // The borders alone, such as 16 + 16 = 32: the least width at which they do not shrink.
    return IsSliced() ? LayoutWish{.preferred = Slices().Horizontal()} : BoxGraphic::WishedWidth();
}

LayoutWish Image::WishedHeight(float width) {
    return IsSliced() ? LayoutWish{.preferred = Slices().Vertical()} : BoxGraphic::WishedHeight(width);
}

void Image::SetMode(ImageMode value) {
    if (std::exchange(mode, value) != value) MarkPictureChanged();
}

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    if (sprite == value) return;
    sprite = std::move(value);
    MarkPictureChanged();
}

std::shared_ptr<const Texture> Image::MainTexture() const {
    return sprite ? sprite->GetTexture() : nullptr;
}

void Image::FillMesh(Mesh& mesh) {
    if (IsSliced()) return AddSlices(mesh);
    AddBox(mesh, sprite ? sprite->Uv() : WholeTexture);
    if (mode == ImageMode::Filled) CutToAmount(mesh);
}

Insets Image::Slices() const {
    // A value in `slices` wins even if it is all zero, which turns slicing off. Without a sprite
    // there are no slices, so `AddSlices` can rely on having one.
    return sprite ? slices.value_or(sprite->Border()) : Insets();
}

void Image::AddSlices(Mesh& mesh) const {
    const Rect& rect = GetRectTransform().GetRect();
    if (rect.IsEmpty() || sprite->Area().IsEmpty()) return;
    const Insets border = Slices();
    const Rect uv = sprite->Uv();
    const Vector2 texel = uv.Size() / sprite->Size();
    const auto xs = SliceLines(rect.x, rect.width, border.left, border.right);
    const auto ys = SliceLines(rect.y, rect.height, border.bottom, border.top);
    // The texture is sliced by the sprite's size, not the rectangle's. A border of 16 on a sprite
    // 64 wide that spans the whole texture gives 0, 0.25, 0.75 and 1, while a rectangle 200 wide
    // gets 0, 16, 184 and 200.
    const auto us = SliceLines(uv.x, uv.width, border.left * texel.x, border.right * texel.x);
    const auto vs = SliceLines(uv.y, uv.height, border.bottom * texel.y, border.top * texel.y);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Rect cell = Rect::FromCorners({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]});
            if (cell.IsEmpty() || (x == 1 && y == 1 && !fillCenter)) continue;
            mesh.AddRect(cell, GetColor(), Rect::FromCorners({us[x], vs[y]}, {us[x + 1], vs[y + 1]}));
        }
    }
}

void Image::CutToAmount(Mesh& mesh) const {
    if (fillAmount >= 1) return;
    // Part of the box is about to go, so its opaque area no longer holds.
    mesh.SetOpaqueArea({});
    if (!(fillAmount > 0)) return mesh.Clear();
    const Rect rect = DrawnRect();
    const auto cutAlong = [&](Vector2 way) {
        // Growing right at 0.25 over a width of 200 from 0, the cut lies at 100 - 50 = 50; `-way`
        // points back to where the filling began.
        Shapes::Cut(mesh, rect.Center() + way * rect.Size() * (fillAmount - 0.5f), -way, PixelSize());
    };
    constexpr float Top = std::numbers::pi_v<float> / 2;
    // A share of the full turn: 0.25 gives a quarter. Clockwise, that slice runs from angle 0 up
    // to the top; anticlockwise, from the top onwards.
    const float sweep = fillAmount * 4 * Top;
    switch (fillWay) {
        case FillWay::Right: return cutAlong({1, 0});
        case FillWay::Left: return cutAlong({-1, 0});
        case FillWay::Up: return cutAlong({0, 1});
        case FillWay::Down: return cutAlong({0, -1});
        case FillWay::Clockwise: return Shapes::CutSlice(mesh, rect.Center(), Top - sweep, sweep, PixelSize());
        case FillWay::Anticlockwise: return Shapes::CutSlice(mesh, rect.Center(), Top, sweep, PixelSize());
    }
}

}  // namespace Praxim
