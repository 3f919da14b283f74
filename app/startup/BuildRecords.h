#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/minigames/scenarios/ScenarioPlayerData.h"
#include "framework/services/config/SettingsAsset.h"

namespace Praxim {

enum class DataServers { Prod, Test };

/// What kind of application this build is: the resource MODULE/Config/PraximBuildConfig among the program's own.
struct PraximBuildConfig {
    static void Describe(TypeBuilder<PraximBuildConfig>& type);

    /// The current module's record; none when the resource is missing or gives none, which is logged if it is broken.
    static std::optional<PraximBuildConfig> Load();

    /// The user picks company and module when signing in.
    bool IsPickerApp = false;
    std::string AppName;
    std::string CompanyName;
    std::string ModuleName;
    std::string BundleIdentifier;
    std::string VersionNumber;
    std::string VersionCode;
    DataServers Server = DataServers::Prod;
    /// The actors built into the program, by number.
    std::vector<int> PrebuiltCharacters;
};

/// The company, module and tokens that the user picked when signing in, or that the launch arguments gave.
struct PickProjectData {
    static void Describe(TypeBuilder<PickProjectData>& type);

    std::string ModuleName;
    std::string CompanyName;
    std::string AccessToken;
    std::string ApiToken;
    /// The category to open first.
    std::optional<std::string> ScenarioCategory;
};

/// One scenario's progress, kept on the device for an offline sign-in.
struct LocalScenarioData {
    static void Describe(TypeBuilder<LocalScenarioData>& type);

    /// The scenario's resource id.
    std::string ScenarioId;
    ScenarioPlayerData PlayerData;
};

/// The progress of the learner who last completed a sign-in, on every scenario of the module's catalogue. It names
/// them, so that nobody else's progress is ever restored.
struct LocalProgress {
    static void Describe(TypeBuilder<LocalProgress>& type);

    std::string Username;
    std::string ModuleName;
    std::vector<LocalScenarioData> Scenarios;
};

/// The version of the framework, shown in the settings and the drawer.
class PraximSettings final : public SettingsAsset {
public:
    static void Describe(TypeBuilder<PraximSettings>& type);

    const std::string& PraximVersion() const { return praximVersion; }
    void SetPraximVersion(std::string version) { praximVersion = std::move(version); }

private:
    std::string praximVersion = "1.0.0";
};

}  // namespace Praxim
