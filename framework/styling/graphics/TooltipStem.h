#pragma once

#include "engine/ui/graphics/Graphic.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

class Canvas;

/// The wedge that joins a tooltip or message box to what it points at: its wide end lies on a side of `stemSource`, and
/// its narrow end is the stem's own pivot, or the edge of its own rectangle that faces that side. Move the stem, and it
/// keeps pointing from the box to where it is. It is not meant to be rotated on its canvas, and undoes a rotation. On a
/// canvas in the world, the wide end is always a whole side of the source and the narrow end the pivot.
class TooltipStem final : public Graphic {
public:
    /// The nearest side is the one that looks widest from the tip.
    enum class RectSide { AutoNearest, AutoNearestSecond, Top, Bottom, Left, Right };
    enum class PointMode { Pivot, Edges };
    enum class BaseColorSource { StemSource, Self, Point };
    enum class PointColorSource { Self, Parent, Child, Base };

    static void Describe(TypeBuilder<TooltipStem>& type);

    TooltipStem();
    ~TooltipStem() override;

    const Ref<RectTransform>& StemSource() const { return stemSource; }
    void SetStemSource(Ref<RectTransform> value) { stemSource = std::move(value); }

    Color BaseColor() const;
    Color PointColor() const;
    /// The nearest canvas at or above the stem, found once.
    const Ref<Canvas>& RootCanvas();

protected:
    void FillMesh(Mesh& mesh) override;

private:
    /// The ends of the wide side, which lies on the source, and of the narrow one, in the stem's own space.
    struct Wedge {
        Vector2 a, b, tip0, tip1;
    };

    Wedge ChooseWedge() const;
    /// On a canvas in the world.
    Wedge ChooseWorldWedge() const;
    /// Whether the base lies along the side from the nearest corner to P rather than to Q.
    bool TowardsP(Vector2 corner, Vector2 p, Vector2 q) const;
    void OnLateUpdate() override;

    Ref<RectTransform> stemSource;
    RectSide sourceSideSelection = RectSide::AutoNearest;
    /// Of half the side, from 0 to 1.
    float sourceWidth = 1;
    /// In half sides, towards the right or upper end.
    float sourceCenterOffset = 0;
    PointMode pointMode = PointMode::Pivot;
    BaseColorSource baseColorSource = BaseColorSource::StemSource;
    PointColorSource pointColorSource = PointColorSource::Self;
    Color pointColor{0.5f, 0.5f, 0.5f, 0.5f};
    DebugLevel debugFilter = DebugLevel::Off;
    Rect followed;
    Ref<Canvas> rootCanvas;
};

}  // namespace Praxim
