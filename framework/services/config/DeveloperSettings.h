#pragma once

#include <string>

#include "framework/foundation/log/DebugLevel.h"
#include "framework/services/config/App.h"
#include "framework/services/config/SettingsAsset.h"

namespace Praxim {

enum class ContentServer { Local, Test, Production };

/// Overrides for those who work on the application.
struct DeveloperSettings final : SettingsAsset {
    /// Its JSON form is that of the backend's user record.
    struct SimulatedUserInfoData {
        static void Describe(TypeBuilder<SimulatedUserInfoData>& type);

        int Id = 9519;
        std::string Username = "appletester";
        std::string FirstName = "Halvard";
        std::string LastName = "Quillbrook";
        std::string Locale = "en-US";
    };

    static void Describe(TypeBuilder<DeveloperSettings>& type);

    int Priority() const override { return 999; }
    bool InstanciateAsCopyAtRuntime() const override { return false; }

    /// Whether a simulated user counts as signed in, which only ever happens in a developer build.
    static bool SimulatesSignedInUser();

    bool OverrideContentServer = false;
    ContentServer ContentServerOverride = ContentServer::Production;
    DebugLevel GlobalDebugLevelOverride = DebugLevel::Warning;
    bool SimulateOfflineMode = false;
    bool SimulateNoInternetConnection = false;
    bool AutoLoginWithAccessToken = false;
    /// Not a stored field, so that no token can ship in the file.
    std::string AccessToken;
    bool SimulateUserLoggedIn = false;
    SimulatedUserInfoData SimulatedUser;
    bool IgnoreScenarioAccess = false;
};

struct ProjectSettings final : SettingsAsset {
    static void Describe(TypeBuilder<ProjectSettings>& type);

    int Priority() const override { return 1000; }
    bool InstanciateAsCopyAtRuntime() const override { return false; }

    Praxim::ContentSource ContentSource = Praxim::ContentSource::Server;
};

}  // namespace Praxim
