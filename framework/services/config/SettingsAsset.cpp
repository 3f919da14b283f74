/*
 * Derives a settings asset's category from its class name, compares names with it, and passes on
 * word of a change to the listeners for the asset's exact class.
 */
#include "framework/services/config/SettingsAsset.h"

#include "engine/core/ClassName.h"
#include "engine/core/Strings.h"
#include "framework/services/config/Settings.h"

namespace Praxim {
namespace {

bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
    // The size check comes first because the subtraction would wrap round for a name shorter than
    // the ending.
    return name.size() >= ending.size() &&
           Strings::EqualsIgnoringAsciiCase(name.substr(name.size() - ending.size()), ending);
}

std::string_view WithoutEnding(std::string_view name, std::string_view ending) {
    return name.substr(0, name.size() - ending.size());
}

}  // namespace

std::string SettingsAsset::Category() const {
    // The type is that of the whole object, so a subclass gets its own name here.
    const std::string name = ShortClassName(typeid(*this));
    for (const std::string_view ending : {"Settings", "Setting"}) {
        if (EndsWithIgnoringCase(name, ending)) return std::string(WithoutEnding(name, ending));
    }
    return std::string(name);
}

bool SettingsAsset::CompareCategory(std::string_view name) const {
    // A name may carry both endings, which go one after the other: "DialogSettingSettings" is of "Dialog".
    for (const std::string_view ending : {"Settings", "Setting"}) {
        // The order of the endings matters: with "Setting" tried first, "DialogSettingSettings"
        // would lose only "Settings" and stay "DialogSetting".
        if (name.ends_with(ending)) name = WithoutEnding(name, ending);
    }
    return Strings::EqualsIgnoringAsciiCase(name, Category());
}

std::optional<std::string> SettingsAsset::GetCategory(const SettingsAsset* asset) {
    if (!asset) return std::nullopt;
    return asset->Category();
}

void SettingsAsset::NotifyModified() {
    Settings::NotifyModified(*this);
}

}  // namespace Praxim
