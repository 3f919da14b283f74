#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/components/Highlander.h"
#include "framework/ui/theme/ThemeAsset.h"

namespace Praxim {

/// What the provider refreshes when the theme changes.
class IElementThemer {
public:
    /// Its object's, by which it is registered.
    virtual int64_t InstanceId() const = 0;
    virtual void RefreshTheme() = 0;

protected:
    ~IElementThemer() = default;
};

/// Holds the scene's theme, and refreshes the themers when that changes.
class ThemeProvider final : public Highlander<ThemeProvider> {
public:
    static void Describe(TypeBuilder<ThemeProvider>& type);

    static void UseTheme(std::shared_ptr<ThemeAsset> theme);
    /// Says that a theme's values have changed, which matters if it is the current one.
    static void ThemeUpdated(const ThemeAsset& theme);

    static const ThemeDefaultColors& DefaultColors() { return Instance().GetThemeAsset().DefaultColors; }
    // These give zero for an unknown name.
    static Color GetColor(std::string_view colorName);
    static int GetInt(std::string_view intName);
    /// The scene's provider's filter, which also governs the themers' lines.
    static Praxim::DebugLevel DebugLevel();

    /// Unless it was given one, the default theme.
    const ThemeAsset& GetThemeAsset();
    const std::string& Name() { return GetThemeAsset().ThemeName; }
    std::vector<const ThemeElement*> Elements() { return GetThemeAsset().Elements(); }

    /// The first element of that kind whose name matches, spaces and case aside, or null. So a built-in element wins
    /// over a custom one of the same name, and a colour and an integer may share a name.
    template <class T>
    const T* GetThemeElement(std::string_view elementName) {
        return static_cast<const T*>(FindElement(
            elementName, [](const ThemeElement& element) { return dynamic_cast<const T*>(&element) != nullptr; }));
    }
    /// Of any kind.
    const ThemeElement* GetThemeElement(std::string_view elementName) {
        return FindElement(elementName, [](const ThemeElement&) { return true; });
    }

    /// A new one is refreshed at once.
    void RegisterElement(const Ref<IElementThemer>& element);
    void UnregisterElement(const Ref<IElementThemer>& element) { std::erase(elementThemers, element); }
    void RefreshTheme();
    /// Reaches every active themer of its scene, registered or not.
    void ForceRefreshTheme();

private:
    const ThemeElement* FindElement(std::string_view elementName, bool (*ofKind)(const ThemeElement&));

    /// Ahead of the themers of its scene, which register only with a provider that exists.
    int ExecutionOrder() const override { return -100; }

    std::shared_ptr<ThemeAsset> themeAsset;
    std::vector<Ref<IElementThemer>> elementThemers;
};

}  // namespace Praxim
