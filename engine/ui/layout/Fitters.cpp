/*
 * Sizes an object's rectangle from what its content asks for, or from a ratio of width to height.
 * LayoutQueue calls ApplyLayout, which stands back when a group on the parent places the object.
 * The aspect fitter then has its say through WishedHeight, when the group measures its children.
 */
#include "engine/ui/layout/Fitters.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace Praxim {

namespace {

Vector2 ParentSize(const SceneObject& object) {
    return object.ParentOrNull() ? object.ParentOrNull()->GetRectTransform().Size() : Vector2();
}

void FitAxis(SceneObject& object, Axis axis, ContentSizeFitter::Fit fit, const LayoutSize& size) {
    RectTransform& transform = object.GetRectTransform();
    if (fit != ContentSizeFitter::Fit::AtLeastParent) {
        transform.SetSize(axis, fit == ContentSizeFitter::Fit::Min ? size.min : size.preferred);
        return;
    }
    // Stretched anchors are also how it learns that the parent was resized.
    const int index = axis == Axis::Horizontal ? 0 : 1;
    RectPlacement placement = transform.Placement();
    placement.anchorMin[index] = 0;
    placement.anchorMax[index] = 1;
    // With anchors from 0 to 1 the size is the parent's plus sizeDelta, so the delta holds just
    // the excess. Under a parent of 600, a preferred 900 gives 300, while a preferred 400 gives 0
    // and so a size of 600.
    placement.sizeDelta[index] = std::max(0.0f, size.preferred - ParentSize(object)[index]);
    transform.SetPlacement(placement);
}

}  // namespace

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type) {
    type.Base<LayoutController>()
        .Field("horizontal", &ContentSizeFitter::horizontal, &ContentSizeFitter::SetHorizontal)
        .Field("vertical", &ContentSizeFitter::vertical, &ContentSizeFitter::SetVertical);
}

void ContentSizeFitter::ApplyLayout() {
    if (Layout::IsPlacedByParent(Object())) return;
    if (horizontal != Fit::None) FitAxis(Object(), Axis::Horizontal, horizontal, Layout::WidthOf(Object()));
    // Height comes second because it is measured for the width that was just set.
    if (vertical != Fit::None) {
        FitAxis(Object(), Axis::Vertical, vertical, Layout::HeightOf(Object(), GetRectTransform().Size().x));
    }
}

void AspectRatioFitter::Describe(TypeBuilder<AspectRatioFitter>& type) {
    type.Base<LayoutController>()
        .Field("mode", &AspectRatioFitter::mode, &AspectRatioFitter::SetMode)
        .Field("ratio", &AspectRatioFitter::ratio, &AspectRatioFitter::SetRatio);
}

LayoutWish AspectRatioFitter::WishedHeight(float width) {
    return {width / ratio, width / ratio};
}

void AspectRatioFitter::ApplyLayout() {
    // Written so that an undefined ratio fails as well.
    if (!(ratio > 0 && std::isfinite(ratio)) || Layout::IsPlacedByParent(Object())) return;

    RectTransform& transform = GetRectTransform();
    if (mode == Mode::WidthControlsHeight) {
        transform.SetSize(Axis::Vertical, transform.Size().x / ratio);
    } else if (mode == Mode::HeightControlsWidth) {
        transform.SetSize(Axis::Horizontal, transform.Size().y * ratio);
    } else {
        const Vector2 room = ParentSize(Object());
        // In a room of 400 by 300 with ratio 2, fitting takes min(400, 600) and gives 400 by 200;
        // covering takes the max and gives 600 by 300.
        const float width =
            mode == Mode::FitInParent ? std::min(room.x, room.y * ratio) : std::max(room.x, room.y * ratio);
        transform.SetPlacement({{0, 0}, {1, 1}, transform.Pivot(), {}, Vector2(width, width / ratio) - room});
    }
}

}  // namespace Praxim
