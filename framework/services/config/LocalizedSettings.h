#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/data/OptionalData.h"

namespace Praxim {

/// A downloaded setting's value for one language, or for "default".
struct LocalizedSetting {
    static void Describe(TypeBuilder<LocalizedSetting>& type);

    std::string Language;
    std::shared_ptr<Praxim::OptionalData> OptionalData;
};

struct LocalizedSettings {
    static void Describe(TypeBuilder<LocalizedSettings>& type);

    /// The last entry that is for the language (the current one if empty) or is the default; null when there is none.
    const LocalizedSetting* Get(std::string_view language = {}) const;

    std::string Name;
    std::vector<LocalizedSetting> Languages;
};

/// The resource "Settings" is a list of these. `Settings::TryGetValue` reads it.
struct LocalizedSettingsCategory {
    static void Describe(TypeBuilder<LocalizedSettingsCategory>& type);

    std::string Name;
    std::vector<LocalizedSettings> Settings;
};

}  // namespace Praxim
