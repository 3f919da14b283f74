#pragma once

#include <string>
#include <string_view>

#include "framework/ui/theme/ThemeProvider.h"

namespace Praxim {

/// Names one element of the scene's theme. An empty name selects nothing.
struct ThemeElementSelectorBase {
    const std::string& ElementName() const { return elementName; }
    void SetElementName(std::string value) { elementName = std::move(value); }

    std::string elementName;
};

template <class T>
struct ThemeElementSelector : ThemeElementSelectorBase {
    /// Through the scene's provider, which this makes if there is none; null when nothing matches.
    const T* GetThemeElement() const { return ThemeProvider::Instance().GetThemeElement<T>(elementName); }
};

/// In markup, just the element's name: `style="Primary Color"`.
struct ThemeColorSelector final : ThemeElementSelector<ThemeColor> {
    static void Describe(TypeBuilder<ThemeColorSelector>& type);
    /// Clear when nothing matches.
    Color GetColor() const { return ThemeColor::ValueOf(GetThemeElement()); }
};

struct ThemeIntegerSelector final : ThemeElementSelector<ThemeInteger> {
    static void Describe(TypeBuilder<ThemeIntegerSelector>& type);
    /// 0 when nothing matches.
    int GetInt() const { return ThemeInteger::ValueOf(GetThemeElement()); }
};

/// The theme's colours for a control's normal, highlighted, pressed and switched-off looks.
struct ColorBlockThemeSelector {
    static void Describe(TypeBuilder<ColorBlockThemeSelector>& type);

    ThemeColorSelector NormalColor, HighlightedColor, PressedColor, DisabledColor;
};

}  // namespace Praxim
