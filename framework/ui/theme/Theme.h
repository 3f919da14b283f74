#pragma once

#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

enum class ThemeElementType {
    PrimaryColor,
    PrimaryContentColor,
    SecondaryColor,
    SecondaryContentColor,
    AccentColor,
    AccentContentColor,
    TextColor,
    LightTextColor,
    BannerColor,
    HeaderColor,
    StarColor,
    BottomBarColor,
    HamburgerBarColor,
    PositiveColor,
    NeutralColor,
    NegativeColor,
};

enum class Brightness { Lightest, Light, Normal, Dark, Darkest };

struct ElementTypeTheme {
    static void Describe(TypeBuilder<ElementTypeTheme>& type);

    /// Each step adds or takes 0.2 of red, green and blue, with no limit.
    Praxim::Color GetColorFromBrightness(Brightness brightness) const;

    ThemeElementType Type = ThemeElementType::PrimaryColor;
    Praxim::Color Color = Praxim::Color::White();
};

/// Colours the graphic on its object, or the gradient there, as the `Theme` colours its type of element.
class ThemedElement : public Component {
public:
    static void Describe(TypeBuilder<ThemedElement>& type);

    virtual void UpdateTheme();
    void SetAlpha();

protected:
    void OnFirstFrame() override;

private:
    ThemeElementType themeType = ThemeElementType::PrimaryColor;
    Brightness brightness = Brightness::Normal;
    float alpha = 1;
};

/// One colour for each type of element. It is independent of the `ThemeProvider`.
class Theme final : public Highlander<Theme> {
public:
    static void Describe(TypeBuilder<Theme>& type);

    std::vector<ElementTypeTheme>& GetElements() { return elements; }
    /// Null when the theme has no colour for it.
    ElementTypeTheme* GetElement(ThemeElementType type);
    void RegisterElement(Ref<ThemedElement> element) { allElements.push_back(std::move(element)); }
    void UpdateTheme();

private:
    std::vector<ElementTypeTheme> elements;
    std::vector<Ref<ThemedElement>> allElements;
};

}  // namespace Praxim
