/*
 * Keeps the scene's current theme, finds elements in it by name, and pushes changes to the themers
 * registered with it. Changing the theme, or reporting that the current one's values changed, ends
 * in RefreshTheme, where each themer reads its own element back through the provider. The theme is
 * settled lazily: the first lookup without one adopts the default. ForceRefreshTheme bypasses the
 * registered list and walks the scene instead.
 */
#include "framework/ui/theme/ThemeProvider.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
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
    // Null is accepted: the next lookup then falls back to the default theme.
    Instance().themeAsset = std::move(theme);
    Instance().RefreshTheme();
}

void ThemeProvider::ThemeUpdated(const ThemeAsset& theme) {
    // Compared by address, so another asset with equal values does not cause a refresh.
    if (Exists() && Instance().themeAsset.get() == &theme) Instance().RefreshTheme();
}

Color ThemeProvider::GetColor(std::string_view colorName) {
    return ThemeColor::ValueOf(Instance().GetThemeElement<ThemeColor>(colorName));
}

int ThemeProvider::GetInt(std::string_view intName) {
    return ThemeInteger::ValueOf(Instance().GetThemeElement<ThemeInteger>(intName));
}

DebugLevel ThemeProvider::DebugLevel() {
    // Asking for the level does not create a provider.
    return Exists() ? Instance().DebugFilter() : Praxim::DebugLevel::Info;
}

const ThemeElement* ThemeProvider::FindElement(std::string_view elementName, bool (*ofKind)(const ThemeElement&)) {
    if (elementName.empty()) return nullptr;
    // Both sides go through the same key: "Primary Color" and "primarycolor" match each other.
    const auto keyOf = [](std::string_view name) { return Unicode::FoldCase(Strings::Replace(name, " ", "")); };
    const std::string wanted = keyOf(elementName);
    for (const ThemeElement* element : Elements()) {
        if (ofKind(*element) && keyOf(element->Name) == wanted) return element;
    }
    return nullptr;
}

const ThemeAsset& ThemeProvider::GetThemeAsset() {
    if (!themeAsset) {
        // The fallback is stored, so the warning comes once and not at each lookup.
        themeAsset = ThemeAsset::Default();
        Log::Write(this, "Using " + themeAsset->ThemeName, LogKind::Warning);
    }
    return *themeAsset;
}

void ThemeProvider::RegisterElement(const Ref<IElementThemer>& element) {
    const int64_t id = element->InstanceId();
    // An object registers once, however often it asks; emptied entries are skipped in the
    // comparison.
    if (std::ranges::any_of(elementThemers, [&](const auto& themer) { return themer && themer->InstanceId() == id; })) {
        return;
    }
    elementThemers.push_back(element);
    element->RefreshTheme();
}

void ThemeProvider::RefreshTheme() {
    if (Allow(DebugLevel(), Praxim::DebugLevel::Verbose)) {
        Logger::Info(fmt::format("Refreshing Theme - Elements: {}", elementThemers.size()));
    }
    // Walks a copy, because erasing here, or a themer that registers or unregisters during its
    // refresh, changes the list itself.
    for (const auto& themer : std::vector(elementThemers)) {
        // One that is gone without having unregistered leaves at the next refresh.
        if (!themer) {
            std::erase(elementThemers, themer);
        } else {
            themer->RefreshTheme();
        }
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
