/*
 * Maps the start-up records to their serialized names and loads the build's own record from the
 * program's resources. The Describe methods are the single place where members and stored names
 * meet, so a change to a name there changes what existing data is read into.
 */
#include "app/startup/BuildRecords.h"

#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/services/config/App.h"

namespace Praxim {

// The names follow the resource as it is written, mostly camel case but with an underscore in
// prebuilt_characters, so they cannot be derived from the members.
void PraximBuildConfig::Describe(TypeBuilder<PraximBuildConfig>& type) {
    type.Field("IsPickerApp", &PraximBuildConfig::IsPickerApp, Json::Name{"isPickerApp"})
        .Field("AppName", &PraximBuildConfig::AppName, Json::Name{"appName"})
        .Field("CompanyName", &PraximBuildConfig::CompanyName, Json::Name{"companyName"})
        .Field("ModuleName", &PraximBuildConfig::ModuleName, Json::Name{"moduleName"})
        .Field("BundleIdentifier", &PraximBuildConfig::BundleIdentifier, Json::Name{"bundleIdentifier"})
        .Field("VersionNumber", &PraximBuildConfig::VersionNumber, Json::Name{"versionNumber"})
        .Field("VersionCode", &PraximBuildConfig::VersionCode, Json::Name{"versionCode"})
        .Field("Server", &PraximBuildConfig::Server, Json::Name{"server"})
        .Field("PrebuiltCharacters", &PraximBuildConfig::PrebuiltCharacters, Json::Name{"prebuilt_characters"});
}

// For a module named Sales, the resource read is Sales/Config/PraximBuildConfig. A missing
// resource gives nothing without a log entry, while one that fails to parse is logged first;
// callers see the same empty result for both.
std::optional<PraximBuildConfig> PraximBuildConfig::Load() {
    const std::optional<std::string> text =
        Resources::TryReadText(App::Info::ModuleName() + "/Config/PraximBuildConfig");
    if (!text) return std::nullopt;
    try {
        return JsonConverter::Deserialize<PraximBuildConfig>(*text);
    } catch (...) {
        Logger::Exception(Error::Current());
        return std::nullopt;
    }
}

void PickProjectData::Describe(TypeBuilder<PickProjectData>& type) {
    type.Field("ModuleName", &PickProjectData::ModuleName, Json::Name{"module_name"})
        .Field("CompanyName", &PickProjectData::CompanyName, Json::Name{"company_name"})
        .Field("AccessToken", &PickProjectData::AccessToken, Json::Name{"access_token"})
        .Field("ApiToken", &PickProjectData::ApiToken, Json::Name{"api_token"})
        .Field("ScenarioCategory", &PickProjectData::ScenarioCategory, Json::Name{"scenario_category"});
}

// No JSON names are given here or in LocalProgress, unlike in the records above, so renaming a
// field string affects progress already kept on devices.
void LocalScenarioData::Describe(TypeBuilder<LocalScenarioData>& type) {
    type.Field("ScenarioId", &LocalScenarioData::ScenarioId).Field("PlayerData", &LocalScenarioData::PlayerData);
}

void LocalProgress::Describe(TypeBuilder<LocalProgress>& type) {
    type.Field("Username", &LocalProgress::Username)
        .Field("ModuleName", &LocalProgress::ModuleName)
        .Field("Scenarios", &LocalProgress::Scenarios);
}

// The stored field and the public property differ only in the case of their first letter, and both
// names are registered.
void PraximSettings::Describe(TypeBuilder<PraximSettings>& type) {
    type.Base<SettingsAsset>()
        .Field("praximVersion", &PraximSettings::praximVersion)
        .Property("PraximVersion", &PraximSettings::PraximVersion, &PraximSettings::SetPraximVersion);
}

}  // namespace Praxim
