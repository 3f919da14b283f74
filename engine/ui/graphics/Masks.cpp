/*
 * Works out the area that a rectangle mask leaves, and reports a mask's changed setting to its
 * object.
 */
#include "engine/ui/graphics/Masks.h"

#include "engine/render/Rects.h"

namespace Praxim {

void RectMask::Describe(TypeBuilder<RectMask>& type) {
    type.Base<Component>().Field("padding", &RectMask::padding);
}

Rect RectMask::Area() const {
    const Rect area = Rects::Shrunk(GetRectTransform().GetRect(), padding);
    // Padding of 30 on both sides of a width of 50 leaves nothing, and gives a plain `Rect()`.
    return area.IsEmpty() ? Rect() : area;
}

void ShapeMask::Describe(TypeBuilder<ShapeMask>& type) {
    type.Base<Component>().Field("showGraphic", &ShapeMask::showGraphic, &ShapeMask::SetShowGraphic);
}

void ShapeMask::SetShowGraphic(bool value) {
    if (std::exchange(showGraphic, value) != value) Object().MarkChanged();
}

}  // namespace Praxim
