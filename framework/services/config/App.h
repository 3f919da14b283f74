#pragma once

#include <optional>
#include <string>

#include "framework/foundation/components/InterfacedEngineEvent.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

enum class ContentSource { Local, Server };

/// The application's configuration, identity and state, for the current run.
namespace App {

/// The resource "Config/ApplicationConfiguration".
struct AppConfig {
    static void Describe(TypeBuilder<AppConfig>& type);

    /// Read on first use. A missing or invalid document is logged and thrown, and the next use tries again.
    static AppConfig& Get();

    std::string ClientCompanyName;
    std::string ModuleName;
    std::string FallbackLanguage;
    bool IsOfflineApp = false;
    bool SuppressMissingResourceErrors = false;
    bool IsLegacyApplication = false;
    /// Whether the product begins on the framework's own sign-in scene, rather than on the application's.
    bool UsesSignInScene = false;
};

/// The developer settings' level.
Praxim::DebugLevel DebugLevel();

/// Writes a line to the log if `DebugLevel` allows its level.
void LogAt(Praxim::DebugLevel level, std::string_view text);

namespace Config {

bool IsOfflineApp();
std::string FallbackLanguage();
bool IsLegacyApplication();
Praxim::ContentSource ContentSource();
/// Whether a resource that is missing or empty fails its access moment.
bool MissingResourceIsCriticalError();

}  // namespace Config

namespace Info {

// The backend's ids: 0 until signing in has stored them.
int CompanyId();
void SetCompanyId(int id);
int ProductId();
void SetProductId(int id);
int ScheduleId();
void SetScheduleId(int id);

// These two name folders, so their setters throw `ArgumentException` for what `ContentPaths::IsSafeName` refuses.
std::string ClientCompanyName();
void SetClientCompanyName(std::string name);
std::string ModuleName();
void SetModuleName(std::string name);

std::string TermsOfServiceUrl();
/// Whether it was launched with "test=true".
bool IsTest();

}  // namespace Info

namespace State {

/// A lower-case name such as "english"; the fallback language while none is set.
std::string Language();
void SetLanguage(std::string language);
/// The language that the learner chose at a sign-in, kept on the device until they sign out; none before a choice.
std::optional<std::string> ChosenLanguage();
/// Takes the chosen language up, if there is one, so that the screens before the next sign-in speak it too.
void RestoreChosenLanguage();

bool IsOffline();

bool IsTestModeEnabled();
void SetIsTestModeEnabled(bool enabled);

namespace Events {
IEngineEventOf<std::string>& OnLanguageChanged();
}

namespace Internet {
/// Whether the device has a network. The answer can be up to 1.33 seconds old.
bool IsReachable();
}  // namespace Internet

}  // namespace State
}  // namespace App

/// Whether a 3D scenario is being played.
namespace Simulation {
bool IsRunning();
void SetIsRunning(bool running);
}  // namespace Simulation

}  // namespace Praxim
