#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace Praxim {

template <class T>
class TypeBuilder;

/// A named value of a theme, found by its name.
struct ThemeElement {
    /// Whether a theme has that element among those every theme has.
    struct Validation {
        static bool IsNameDefaultName(std::string_view name);
    };

    ThemeElement() = default;
    explicit ThemeElement(std::string name) : Name(std::move(name)) {}
    ThemeElement(const ThemeElement&) = default;
    ThemeElement& operator=(const ThemeElement&) = default;
    virtual ~ThemeElement() = default;

    /// Marks one of the elements that every theme has.
    template <class T>
    static T MakeDefault(T themeElement) {
        themeElement.IsDefault = true;
        return themeElement;
    }

    bool IsDefault = false;
    std::string Name = "Unnamed";
};

template <class T>
struct ThemeElementOf : ThemeElement {
    ThemeElementOf() = default;
    ThemeElementOf(std::string name, T value) : ThemeElement(std::move(name)), Value(value) {}

    /// What an element of this kind holds before a theme gives it a value.
    virtual T GetDefaultValue() const = 0;

    /// A missing element is zero.
    static T ValueOf(const ThemeElementOf* element) { return element ? element->Value : T{}; }

    T Value{};
};

struct ThemeColor final : ThemeElementOf<Color> {
    static void Describe(TypeBuilder<ThemeColor>& type);
    using ThemeElementOf::ThemeElementOf;
    Color GetDefaultValue() const override { return Color::White(); }
};

struct ThemeInteger final : ThemeElementOf<int> {
    static void Describe(TypeBuilder<ThemeInteger>& type);
    using ThemeElementOf::ThemeElementOf;
    int GetDefaultValue() const override { return 16; }
};

/// The colours that every theme has.
struct ThemeDefaultColors {
    static void Describe(TypeBuilder<ThemeDefaultColors>& type);

    /// The header comes before the two banner colours.
    std::vector<const ThemeColor*> GetColors() const;

    ThemeColor PrimaryColor = ThemeElement::MakeDefault(ThemeColor("Primary Color", Color::White()));
    ThemeColor SecondaryColor = ThemeElement::MakeDefault(ThemeColor("Secondary Color", {0.5f, 0.5f, 0.5f}));
    ThemeColor AccentColor = ThemeElement::MakeDefault(ThemeColor("Accent Color", {0.5f, 0.5f, 0.5f}));
    ThemeColor BannerColor = ThemeElement::MakeDefault(ThemeColor("Banner Color", {0, 0, 0, 0.75f}));
    ThemeColor BannerTextColor = ThemeElement::MakeDefault(ThemeColor("Banner Text Color", {0, 0, 0, 0.75f}));
    ThemeColor HeaderColor = ThemeElement::MakeDefault(ThemeColor("Header Color", {0, 0, 0, 0.75f}));
    ThemeColor TextColor = ThemeElement::MakeDefault(ThemeColor("Text Color", Color::FromBytes(20, 20, 20, 180)));
    ThemeColor PositiveColor = ThemeElement::MakeDefault(ThemeColor("Positive", Color::FromBytes(76, 215, 0)));
    ThemeColor NegativeColor = ThemeElement::MakeDefault(ThemeColor("Negative", Color::FromBytes(212, 28, 28)));
    ThemeColor InteractableColor =
        ThemeElement::MakeDefault(ThemeColor("Interactable", Color::FromBytes(10, 180, 255)));
};

/// The text sizes that every theme has.
struct ThemeDefaultIntegers {
    static void Describe(TypeBuilder<ThemeDefaultIntegers>& type);

    std::vector<const ThemeInteger*> GetIntegers() const;

    ThemeInteger TextTitleSize = ThemeElement::MakeDefault(ThemeInteger("Title", 32));
    ThemeInteger TextHeaderSize = ThemeElement::MakeDefault(ThemeInteger("Header Base", 22));
    ThemeInteger TextHeaderIncrement = ThemeElement::MakeDefault(ThemeInteger("Header Size Increment", 2));
    ThemeInteger TextNormalSize = ThemeElement::MakeDefault(ThemeInteger("Normal", 16));
    ThemeInteger TextSmallSize = ThemeElement::MakeDefault(ThemeInteger("Small", 8));
};

/// A set of colours and text sizes: a file under resources/Themes/.
struct ThemeAsset : std::enable_shared_from_this<ThemeAsset> {
    static constexpr std::string_view DefaultThemeName = "DefaultTheme";

    static void Describe(TypeBuilder<ThemeAsset>& type);
    /// The one of the default name, or else the first, or else the built-in values.
    static const std::shared_ptr<ThemeAsset>& Default();

    std::vector<const ThemeColor*> DefaultThemeColors() const { return DefaultColors.GetColors(); }
    std::vector<const ThemeInteger*> DefaultThemeIntegers() const { return DefaultIntegers.GetIntegers(); }
    /// The built-in colours, the custom ones, the built-in integers and the custom ones, in that order.
    std::vector<const ThemeElement*> Elements() const;
    /// Makes this the theme of the scene's provider, if there is one.
    void UseTheme();

    /// Among the packaged themes, it defaults to the file's name.
    std::string ThemeName;
    ThemeDefaultColors DefaultColors;
    std::vector<ThemeColor> CustomColors;
    ThemeDefaultIntegers DefaultIntegers;
    std::vector<ThemeInteger> CustomIntegers;
};

}  // namespace Praxim
