#include "framework/ui/theme/ThemeProvider.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

void ThemeProvider::Describe(TypeBuilder<ThemeProvider>& type) {
    type.Base<ObservableBehaviour>()
        .Field("themeAsset", &ThemeProvider::themeAsset)
        .Method("RefreshTheme", &ThemeProvider::RefreshTheme)
        .Method("ForceRefreshTheme", &ThemeProvider::ForceRefreshTheme);
}

void ThemeProvider::UseTheme(std::shared_ptr<ThemeAsset> theme) {
    Instance().themeAsset = std::move(theme);
    Instance().RefreshTheme();
}

void ThemeProvider::ThemeUpdated(const ThemeAsset& theme) {
    if (Exists() && Instance().themeAsset.get() == &theme) Instance().RefreshTheme();
}

Color ThemeProvider::GetColor(std::string_view colorName) {
    const ThemeColor* element = Instance().GetThemeAsset().FindColor(colorName);
    return element ? element->Value : Color::Clear();
}

int ThemeProvider::GetInt(std::string_view intName) {
    const ThemeInteger* element = Instance().GetThemeAsset().FindInteger(intName);
    return element ? element->Value : 0;
}

const ThemeAsset& ThemeProvider::GetThemeAsset() {
    if (!themeAsset) {
        themeAsset = ThemeAsset::Default();
        Log::Write(this, "Using " + themeAsset->ThemeName, LogKind::Warning);
    }
    return *themeAsset;
}

void ThemeProvider::RegisterElement(const Ref<IElementThemer>& element) {
    if (std::ranges::count(elementThemers, element)) return;
    elementThemers.push_back(element);
    element->RefreshTheme();
}

void ThemeProvider::RefreshTheme() {
    if (Allow(DebugFilter(), DebugLevel::Verbose)) {
        Logger::Info(fmt::format("Refreshing Theme - Elements: {}", elementThemers.size()));
    }
    for (const auto& themer : std::vector(elementThemers)) {
        if (themer) themer->RefreshTheme();
    }
}

void ThemeProvider::ForceRefreshTheme() {
    for (const Ref<SceneObject>& root : Require(Object().GetScene()).Roots()) {
        if (!root || !root->ActiveSelf()) continue;
        for (const auto& themer : root->GetComponentsInChildren<IElementThemer>()) {
            if (themer) themer->RefreshTheme();
        }
    }
}

}  // namespace Praxim
