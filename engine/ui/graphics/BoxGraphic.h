#pragma once

#include "engine/render/Shapes.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/Layout.h"

namespace Praxim {

void Describe(TypeBuilder<CornerRadii>& type);

/// What becomes of a picture whose shape is not its rectangle's. The pivot says which side it keeps to.
enum class PictureFit {
    Stretch,
    /// All of the picture shows, in a part of the rectangle.
    Contain,
    /// All of the rectangle is covered, by a part of the picture.
    Cover,
};

/// A rectangle of colour or of a picture, whose corners can be round and which can have a border. A picture
/// asks the layout for its own size; one that is not stretched, for the height that goes with its width.
class BoxGraphic : public Graphic, public ILayoutElement {
public:
    static void Describe(TypeBuilder<BoxGraphic>& type);

    /// A radius stops at half of the shorter side, so a large one makes a pill or a circle.
    CornerRadii Radius() const { return radius; }
    void SetRadius(CornerRadii value) { SetAndRefill(radius, value); }

    /// The border lies inside the edge, over the fill. With a clear colour it is all that shows.
    float BorderWidth() const { return borderWidth; }
    void SetBorderWidth(float value) { SetAndRefill(borderWidth, value); }
    Color BorderColor() const { return borderColor; }
    void SetBorderColor(Color value) { SetAndRefill(borderColor, value); }

    PictureFit Fit() const { return fit; }
    void SetFit(PictureFit value);

    /// The picture's own size, a unit to a pixel; zero without one.
    virtual Vector2 PictureSize() const = 0;
    /// The part of its rectangle that it draws in.
    Rect DrawnRect() const;
    /// The part of a picture of that size that it would show, in fractions of the picture from its bottom left corner:
    /// the whole but where it covers its rectangle.
    Rect ShownPart(Vector2 picture) const;

    LayoutWish WishedWidth() override;
    LayoutWish WishedHeight(float width) override;

protected:
    /// Call it when `PictureSize` may have changed.
    void MarkPictureChanged();
    /// Adds the fill, with these texture coordinates for the whole picture, and then the border.
    void AddBox(Mesh& mesh, const Rect& uv) const;

    std::optional<Rect> EstimateBounds() const override { return GetRectTransform().GetRect(); }
    bool SnapsToPixels() const override { return radius != CornerRadii() || borderWidth > 0; }
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// Where the whole picture would lie.
    Rect PictureRect(const Rect& rect) const { return PictureRect(rect, PictureSize()); }
    Rect PictureRect(const Rect& rect, Vector2 picture) const;
    Rect OuterRect() const;
    bool HasPicture() const;

    CornerRadii radius;
    float borderWidth = 0;
    Color borderColor = Color::Black();
    PictureFit fit = PictureFit::Stretch;
};

}  // namespace Praxim
