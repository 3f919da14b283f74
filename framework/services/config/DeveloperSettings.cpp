/*
 * Maps the developer and project settings to their names in stored form, and answers whether a
 * simulated user stands in for a signed-in one. The settings lookup fills an asset through its
 * Describe function, so a new member needs a line there before a file can set it.
 */
#include "framework/services/config/DeveloperSettings.h"

#include "engine/scene/Engine.h"
#include "framework/foundation/serialization/JsonAnnotations.h"
#include "framework/services/config/Settings.h"

namespace Praxim {

void DeveloperSettings::SimulatedUserInfoData::Describe(TypeBuilder<SimulatedUserInfoData>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Id", &SimulatedUserInfoData::Id)
        .Field("Username", &SimulatedUserInfoData::Username)
        .Field("FirstName", &SimulatedUserInfoData::FirstName)
        .Field("LastName", &SimulatedUserInfoData::LastName)
        .Field("Locale", &SimulatedUserInfoData::Locale);
}

// Settings::TryGet throws for a stored asset that does not describe SettingsAsset as its base. The
// names are those of the file and can differ from the member's, as simulateNoInternetConnectivity
// does.
void DeveloperSettings::Describe(TypeBuilder<DeveloperSettings>& type) {
    type.Base<SettingsAsset>()
        .Field("overrideContentServer", &DeveloperSettings::OverrideContentServer)
        .Field("contentServerOverride", &DeveloperSettings::ContentServerOverride)
        .Field("globalDebugLevelOverride", &DeveloperSettings::GlobalDebugLevelOverride)
        .Field("simulateOfflineMode", &DeveloperSettings::SimulateOfflineMode)
        .Field("simulateNoInternetConnectivity", &DeveloperSettings::SimulateNoInternetConnection)
        .Field("autoLoginWithAccessToken", &DeveloperSettings::AutoLoginWithAccessToken)
        .Field("simulateUserLoggedIn", &DeveloperSettings::SimulateUserLoggedIn)
        .Field("simulatedUser", &DeveloperSettings::SimulatedUser)
        .Field("ignoreScenarioAccess", &DeveloperSettings::IgnoreScenarioAccess);
}

bool DeveloperSettings::SimulatesSignedInUser() {
    // Checked first, so that other builds never look the asset up, whatever its file says.
    if (!Engine::Current().Options().developerBuild) return false;
    const auto developer = Settings::TryGet<DeveloperSettings>();
    return developer && developer->SimulateUserLoggedIn;
}

void ProjectSettings::Describe(TypeBuilder<ProjectSettings>& type) {
    type.Base<SettingsAsset>().Field("contentSource", &ProjectSettings::ContentSource);
}

}  // namespace Praxim
