#pragma once

#include <string>

namespace Praxim {

/// The scene configuration of the older module format.
class Config {
public:
    static Config& Instance();

    const std::string& ConfigResource() const { return configResource; }
    /// Reads the values that the XML text names, wherever they stand in it. Throws `XmlException`.
    void SetConfigResource(std::string text);

    std::string SceneName;
    std::string RequiredFinishedSchedule;
    std::string SurveyLink;
    std::string AlternativeSurveyLink;
    bool SupportsRecovery = true;
    bool SupportsFullscreen = true;
    bool ForceFullscreen = false;
    bool Loaded = false;

private:
    void LoadConfig();

    std::string configResource;
};

}  // namespace Praxim
