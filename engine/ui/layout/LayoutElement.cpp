/*
 * Describes the element's settings for markup, and fixes a size by way of the ordinary setters, so
 * that a change marks the layout dirty.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
    type.Base<Component>()
        .Field("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
        .Field("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::SetFlexibleHeight)
        .Field("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
        .Field("priority", &LayoutElement::priority, &LayoutElement::SetLayoutPriority)
        .Alias("width", &LayoutElement::FixWidth)
        .Alias("height", &LayoutElement::FixHeight)
        .Alias("size", &LayoutElement::FixSize);
}

// For 80, min and preferred are both 80, so a group neither squeezes it below 80 nor grants it
// spare room. The flexible 0 has to be explicit: if it were unset, a group with
// LayoutAlign::Stretch would still stretch it across.
void LayoutElement::FixWidth(float width) {
    SetMinWidth(width);
    SetPreferredWidth(width);
    SetFlexibleWidth(0);
}

void LayoutElement::FixHeight(float height) {
    SetMinHeight(height);
    SetPreferredHeight(height);
    SetFlexibleHeight(0);
}

void LayoutElement::FixSize(Vector2 size) {
    FixWidth(size.x);
    FixHeight(size.y);
}

}  // namespace Praxim
