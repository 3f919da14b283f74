/*
 * Describes theme assets to markup, finds the default one and lists the named colours and integers
 * of a theme. Built-in elements are fixed members, and custom ones sit in vectors; Elements joins
 * the two as pointers to their common base. The default theme is searched for among the theme
 * files and held in the engine's state, where the check for built-in names reads it too.
 */
#include "framework/ui/theme/ThemeAsset.h"

#include <algorithm>
#include <ranges>

#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "framework/ui/theme/ThemeProvider.h"

namespace Praxim {

namespace {

/// Lets markup write just the value of a built-in element.
template <auto Element, class Set>
void AddValue(TypeBuilder<Set>& type, std::string_view name) {
    using Number = decltype((std::declval<Set>().*Element).Value);
    // Only the Value is written, so the built-in element keeps its Name. The type of the value is
    // taken from the member, which lets one template serve colours and integers.
    type.Alias(name, [](Set& set, Number value) { (set.*Element).Value = value; });
}

// A theme with the default name wins wherever it is in the list. Failing that, the first one that
// loads is used, with a warning, and with none at all an empty asset, so the result is never null.
std::shared_ptr<ThemeAsset> LoadDefault() {
    std::shared_ptr<ThemeAsset> first;
    for (const std::string& file : Resources::List("Themes", ".xml")) {
        const auto theme = Resources::TryLoad<ThemeAsset>(file);
        if (!theme) continue;
        // "Themes/Dark" gives "Dark". Without a slash, rfind returns npos, which wraps to 0 when 1
        // is added, and the whole name is used.
        if (theme->ThemeName.empty()) theme->ThemeName = file.substr(file.rfind('/') + 1);
        if (theme->ThemeName == ThemeAsset::DefaultThemeName) return theme;
        if (!first) first = theme;
    }
    if (!first) return std::make_shared<ThemeAsset>();
    Logger::Warning("No 'DefaultTheme' theme defined, but found theme " + first->ThemeName + " using as fallback.");
    return first;
}

}  // namespace

void ThemeColor::Describe(TypeBuilder<ThemeColor>& type) {
    type.Field("name", &ThemeColor::Name).Field("value", &ThemeColor::Value);
}

void ThemeInteger::Describe(TypeBuilder<ThemeInteger>& type) {
    type.Field("name", &ThemeInteger::Name).Field("value", &ThemeInteger::Value);
}

// Compares with the names in the default theme, not with those of the theme being checked. Custom
// elements are left out.
bool ThemeElement::Validation::IsNameDefaultName(std::string_view name) {
    const ThemeAsset& theme = *ThemeAsset::Default();
    const auto named = [&](const ThemeElement* element) { return element->Name == name; };
    return std::ranges::any_of(theme.DefaultThemeIntegers(), named) ||
           std::ranges::any_of(theme.DefaultThemeColors(), named);
}

void ThemeDefaultColors::Describe(TypeBuilder<ThemeDefaultColors>& type) {
    AddValue<&ThemeDefaultColors::PrimaryColor>(type, "primaryColor");
    AddValue<&ThemeDefaultColors::SecondaryColor>(type, "secondaryColor");
    AddValue<&ThemeDefaultColors::AccentColor>(type, "accentColor");
    AddValue<&ThemeDefaultColors::HeaderColor>(type, "headerColor");
    AddValue<&ThemeDefaultColors::BannerColor>(type, "bannerColor");
    AddValue<&ThemeDefaultColors::BannerTextColor>(type, "bannerTextColor");
    AddValue<&ThemeDefaultColors::TextColor>(type, "textColor");
    AddValue<&ThemeDefaultColors::PositiveColor>(type, "positiveColor");
    AddValue<&ThemeDefaultColors::NegativeColor>(type, "negativeColor");
    AddValue<&ThemeDefaultColors::InteractableColor>(type, "interactableColor");
}

// The pointers lead into this object and must not outlive it. A new built-in colour has to be
// added here as well as in Describe, or lookups by name will miss it.
std::vector<const ThemeColor*> ThemeDefaultColors::GetColors() const {
    return {&PrimaryColor,    &SecondaryColor, &AccentColor,   &HeaderColor,   &BannerColor,
            &BannerTextColor, &TextColor,      &PositiveColor, &NegativeColor, &InteractableColor};
}

void ThemeDefaultIntegers::Describe(TypeBuilder<ThemeDefaultIntegers>& type) {
    AddValue<&ThemeDefaultIntegers::TextTitleSize>(type, "textTitleSize");
    AddValue<&ThemeDefaultIntegers::TextHeaderSize>(type, "textHeaderSize");
    AddValue<&ThemeDefaultIntegers::TextHeaderIncrement>(type, "textHeaderIncrement");
    AddValue<&ThemeDefaultIntegers::TextNormalSize>(type, "textNormalSize");
    AddValue<&ThemeDefaultIntegers::TextSmallSize>(type, "textSmallSize");
}

std::vector<const ThemeInteger*> ThemeDefaultIntegers::GetIntegers() const {
    return {&TextTitleSize, &TextHeaderSize, &TextHeaderIncrement, &TextNormalSize, &TextSmallSize};
}

void ThemeAsset::Describe(TypeBuilder<ThemeAsset>& type) {
    type.Field("themeName", &ThemeAsset::ThemeName)
        .Field("defaultColors", &ThemeAsset::DefaultColors)
        .Field("customColors", &ThemeAsset::CustomColors)
        .Field("defaultIntegers", &ThemeAsset::DefaultIntegers)
        .Field("customIntegers", &ThemeAsset::CustomIntegers);
}

// The search through the files runs when the Cache is created. Being part of the engine's state
// and not a static, the theme belongs to the current engine.
const std::shared_ptr<ThemeAsset>& ThemeAsset::Default() {
    struct Cache {
        std::shared_ptr<ThemeAsset> theme = LoadDefault();
    };
    return Engine::Current().State<Cache>().theme;
}

// The order is built-in colours, custom colours, built-in integers, custom integers. Adding to a
// custom vector may move its elements and leave these pointers dangling, so take a new list after
// a change.
std::vector<const ThemeElement*> ThemeAsset::Elements() const {
    std::vector<const ThemeElement*> elements;
    std::ranges::copy(DefaultThemeColors(), std::back_inserter(elements));
    for (const ThemeColor& color : CustomColors) elements.push_back(&color);
    std::ranges::copy(DefaultThemeIntegers(), std::back_inserter(elements));
    for (const ThemeInteger& integer : CustomIntegers) elements.push_back(&integer);
    return elements;
}

void ThemeAsset::UseTheme() {
    // Does nothing without a provider. With one, the asset must already be owned by a shared_ptr,
    // or shared_from_this throws std::bad_weak_ptr.
    if (ThemeProvider::Exists()) ThemeProvider::UseTheme(shared_from_this());
}

}  // namespace Praxim
