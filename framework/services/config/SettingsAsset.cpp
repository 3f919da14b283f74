#include "framework/services/config/SettingsAsset.h"

#include "engine/core/ClassName.h"
#include "engine/core/Strings.h"
#include "framework/services/config/Settings.h"

namespace Praxim {
namespace {

std::string_view WithoutEnding(std::string_view name) {
    for (const std::string_view ending : {"Settings", "Setting"}) {
        if (name.ends_with(ending)) return name.substr(0, name.size() - ending.size());
    }
    return name;
}

}  // namespace

std::string SettingsAsset::Category() const {
    return std::string(WithoutEnding(ShortClassName(typeid(*this))));
}

bool SettingsAsset::CompareCategory(std::string_view name) const {
    return Strings::EqualsIgnoringAsciiCase(WithoutEnding(name), Category());
}

void SettingsAsset::NotifyModified() {
    Settings::NotifyModified(*this);
}

}  // namespace Praxim
