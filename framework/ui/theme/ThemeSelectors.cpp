/*
 * Describes the selectors to reflection so that markup can set them. A selector for one element
 * reads and writes as its bare name, while a colour block exposes four such selectors as separate
 * fields.
 */
#include "framework/ui/theme/ThemeSelectors.h"

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

namespace {

template <class Selector>
void DescribeSelector(TypeBuilder<Selector>& type) {
    // The two functions are inverses: "Title" becomes a selector whose elementName is "Title", and
    // that is written back as "Title".
    type.Field("elementName", &Selector::elementName)
        .TextForm(
            [](std::string_view name) {
                Selector selector;
                selector.elementName = name;
                return selector;
            },
            [](const Selector& selector) { return selector.elementName; });
}

}  // namespace

void ThemeColorSelector::Describe(TypeBuilder<ThemeColorSelector>& type) {
    DescribeSelector(type);
}

void ThemeIntegerSelector::Describe(TypeBuilder<ThemeIntegerSelector>& type) {
    DescribeSelector(type);
}

void ColorBlockThemeSelector::Describe(TypeBuilder<ColorBlockThemeSelector>& type) {
    type.Field("normalColor", &ColorBlockThemeSelector::NormalColor)
        .Field("highlightedColor", &ColorBlockThemeSelector::HighlightedColor)
        .Field("pressedColor", &ColorBlockThemeSelector::PressedColor)
        .Field("disabledColor", &ColorBlockThemeSelector::DisabledColor);
}

}  // namespace Praxim
