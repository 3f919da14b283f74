#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/components/Highlander.h"
#include "framework/ui/theme/ThemeAsset.h"

namespace Praxim {

class IElementThemer {
public:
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

    /// Unless it was given one, the default theme.
    const ThemeAsset& GetThemeAsset();
    const std::string& Name() { return GetThemeAsset().ThemeName; }

    /// A new one is refreshed at once.
    void RegisterElement(const Ref<IElementThemer>& element);
    void UnregisterElement(const Ref<IElementThemer>& element) { std::erase(elementThemers, element); }
    void RefreshTheme();
    /// Reaches every active themer of its scene, registered or not.
    void ForceRefreshTheme();

private:
    /// Ahead of the themers of its scene, which register only with a provider that exists.
    int ExecutionOrder() const override { return -100; }

    std::shared_ptr<ThemeAsset> themeAsset;
    std::vector<Ref<IElementThemer>> elementThemers;
};

}  // namespace Praxim
