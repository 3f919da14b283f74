#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace Praxim {

template <class T>
class TypeBuilder;

/// A named value of a theme.
template <class T>
struct ThemeElement {
    static void Describe(TypeBuilder<ThemeElement>& type) {
        type.Field("name", &ThemeElement::Name).Field("value", &ThemeElement::Value);
    }

    std::string Name = "Unnamed";
    T Value{};
};

using ThemeColor = ThemeElement<Color>;
using ThemeInteger = ThemeElement<int>;

/// The colours that every theme has.
struct ThemeDefaultColors {
    static void Describe(TypeBuilder<ThemeDefaultColors>& type);

    std::vector<const ThemeColor*> GetColors() const;

    ThemeColor PrimaryColor{"Primary Color", Color::White()};
    ThemeColor SecondaryColor{"Secondary Color", {0.5f, 0.5f, 0.5f}};
    ThemeColor AccentColor{"Accent Color", {0.5f, 0.5f, 0.5f}};
    ThemeColor HeaderColor{"Header Color", {0, 0, 0, 0.75f}};
    ThemeColor BannerColor{"Banner Color", {0, 0, 0, 0.75f}};
    ThemeColor BannerTextColor{"Banner Text Color", {0, 0, 0, 0.75f}};
    ThemeColor TextColor{"Text Color", Color::FromBytes(20, 20, 20, 180)};
    ThemeColor PositiveColor{"Positive", Color::FromBytes(76, 215, 0)};
    ThemeColor NegativeColor{"Negative", Color::FromBytes(212, 28, 28)};
    ThemeColor InteractableColor{"Interactable", Color::FromBytes(10, 180, 255)};
};

/// The text sizes that every theme has.
struct ThemeDefaultIntegers {
    static void Describe(TypeBuilder<ThemeDefaultIntegers>& type);

    std::vector<const ThemeInteger*> GetIntegers() const;

    ThemeInteger TextTitleSize{"Title", 32};
    ThemeInteger TextHeaderSize{"Header Base", 22};
    ThemeInteger TextHeaderIncrement{"Header Size Increment", 2};
    ThemeInteger TextNormalSize{"Normal", 16};
    ThemeInteger TextSmallSize{"Small", 8};
};

/// A set of colours and text sizes: a file under resources/Themes/.
struct ThemeAsset {
    static constexpr std::string_view DefaultThemeName = "DefaultTheme";

    static void Describe(TypeBuilder<ThemeAsset>& type);
    /// The one of the default name, or else the first, or else the built-in values.
    static const std::shared_ptr<ThemeAsset>& Default();

    // The element of that name, spaces and case aside, or null. A built-in one comes before a custom one.
    const ThemeColor* FindColor(std::string_view name) const;
    const ThemeInteger* FindInteger(std::string_view name) const;

    /// Among the packaged themes, it defaults to the file's name.
    std::string ThemeName;
    ThemeDefaultColors DefaultColors;
    std::vector<ThemeColor> CustomColors;
    ThemeDefaultIntegers DefaultIntegers;
    std::vector<ThemeInteger> CustomIntegers;
};

}  // namespace Praxim
