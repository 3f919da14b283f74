#pragma once

#include <optional>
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

    /// Every asset is copied for the run, whatever it says for itself, so that the run never changes what ships.
    static bool ReturnCopyAtRuntime(const SettingsAsset&) { return true; }
    static int GetPriority(const SettingsAsset& asset) { return asset.Priority(); }
    /// Nothing without an asset.
    static std::optional<std::string> GetCategory(const SettingsAsset* asset);

protected:
    /// Whether the asset asks to be copied for the run.
    virtual bool InstanciateAsCopyAtRuntime() const { return true; }
    void NotifyModified();
};

}  // namespace Praxim
