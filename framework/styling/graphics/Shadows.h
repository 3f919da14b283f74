#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

/// What the two shadows share: the shape is moved by `offset` (x to the right, y downwards), grown on every side by
/// `spread`, and fades from its colour to clear over a band twice as wide as `blur`, centred on its edge.
class ShadowGraphic : public Graphic {
public:
    static void Describe(TypeBuilder<ShadowGraphic>& type);

    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value) { SetAndRefill(offset, value); }
    /// A rebuild limits it to half of the grown shape's shorter side, and keeps what it limited it to.
    float Blur() const { return blur; }
    void SetBlur(float value) { SetAndRefill(blur, value); }
    float Spread() const { return spread; }
    void SetSpread(float value) { SetAndRefill(spread, value); }
    /// Without it only the band is drawn, which saves what an opaque element above would cover.
    bool FillCenter() const { return fillCenter; }
    void SetFillCenter(bool value) { SetAndRefill(fillCenter, value); }

protected:
    ShadowGraphic() : Graphic(Color::Black().WithAlpha(0.25f)) {}

    /// The moved and grown rectangle, before the blur.
    Rect SpreadRect() const;
    /// Limits the blur for a shape whose shorter side is that long.
    float LimitBlur(float side);

    std::optional<Rect> EstimateBounds() const override;

private:
    Vector2 offset{2, 5};
    float blur = 5;
    float spread = 0;
    bool fillCenter = true;
};

/// The soft shadow of its rectangle, whose corners round off over the fade band as `cornerRounding` says.
class BoxShadow final : public ShadowGraphic {
public:
    static void Describe(TypeBuilder<BoxShadow>& type);

    /// From 0, square corners, to 1, corners as round as the band is wide.
    float CornerRounding() const { return cornerRounding; }
    void SetCornerRounding(float value) { SetAndRefill(cornerRounding, std::clamp(value, 0.0f, 1.0f)); }

protected:
    void FillMesh(Mesh& mesh) override;

private:
    float cornerRounding = 1;
};

/// The soft shadow of the circle inscribed in its rectangle, as a fan around its centre and a ring that fades out.
class CircleShadow final : public ShadowGraphic {
public:
    /// The kind of mesh, from whether there is a blur and a centre to fill. `MaxBlur` fades from the very centre.
    enum class Mode { MaxBlur, FillNoBlur, FillWithBlur, NoFillWithBlur };

    static void Describe(TypeBuilder<CircleShadow>& type);

    /// Points on the rim in a full turn, from 3 to 359.
    int Segments() const { return segments; }
    void SetSegments(int value) { SetAndRefill(segments, std::clamp(value, 3, 359)); }
    /// What the last rebuild drew.
    Mode GetMode() const { return mode; }

protected:
    void FillMesh(Mesh& mesh) override;

private:
    static Mode DetermineMode(bool fillCenter, bool blurIsZero);
    void ValidateArraySizes();
    void PrepareSimpleCircle(const Rect& rect, float angleStep, bool isMaxBlur);
    void PrepareBlurredCircle(const Rect& inner, const Rect& outer, float angleStep);
    void PrepareHollowCircle(const Rect& inner, const Rect& outer, float angleStep);
    /// A fan around the first vertex over the index positions up to `count`, one rim point every `indexStep`.
    void PrepareInnerIndices(int count, int indexStep);
    /// The ring between inner and outer rim points, which alternate from `startIndex`, from `startPosition` on.
    void PrepareOuterIndices(int startIndex, int startPosition);

    int segments = 20;
    Mode mode = Mode::MaxBlur;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace Praxim
