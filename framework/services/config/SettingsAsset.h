#pragma once

#include <string>
#include <string_view>

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

/// Tunable values that ship as a file under resources/Config/, whose root element is named after the class. A subclass
/// describes `Base<SettingsAsset>()` and its fields, and is fetched with `Settings::Get`.
class SettingsAsset {
public:
    static void Describe(TypeBuilder<SettingsAsset>&) {}

    SettingsAsset() = default;
    SettingsAsset(const SettingsAsset&) = default;
    SettingsAsset& operator=(const SettingsAsset&) = default;
    virtual ~SettingsAsset() = default;

    /// Where it stands in a list of settings; higher comes first.
    virtual int Priority() const { return 0; }
    /// The class's name without a closing "Settings" or "Setting".
    virtual std::string Category() const;
    /// Whether the name, with or without such an ending and in any case, is that of its category.
    bool CompareCategory(std::string_view name) const;

protected:
    void NotifyModified();
};

}  // namespace Praxim
