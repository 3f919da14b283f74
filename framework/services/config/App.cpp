/*
 * Answers questions about the application's configuration, identity, language and network from one
 * state object kept by the current engine. The configuration is parsed on first need and then held
 * there, so the setters for company and module name change that copy and not the resource.
 * Language changes go out through an event in the same state, and network reachability is cached
 * between polls.
 */
#include "framework/services/config/App.h"

#include <optional>

#include "engine/core/Strings.h"
#include "engine/net/Network.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"
#include "framework/services/content/ContentPaths.h"
#include "framework/services/launch/CommandLineUtility.h"
#include "framework/services/resources/ResourceException.h"

namespace Praxim {
namespace {

constexpr auto ConfigurationResource = "Config/ApplicationConfiguration";
constexpr double ReachabilityPollSeconds = 1.33;
constexpr auto ChosenLanguageKey = "Language";

// Belongs to the engine rather than to the process, so another engine starts with these defaults.
struct AppState {
    std::optional<App::AppConfig> config;
    int companyId = 0, productId = 0, scheduleId = 0;
    std::optional<std::string> language;
    InterfacedEngineEventOf<std::string> languageChanged;
    bool testMode = false;
    bool simulationRunning = false;
    bool reachable = false;
    // Lies below a clock that starts at zero, so the first question asks the network.
    double nextReachabilityQuery = -1;
};

AppState& Current() {
    return Engine::Current().State<AppState>();
}

App::AppConfig LoadConfiguration() {
    const std::optional<std::string> text = Resources::TryReadText(ConfigurationResource);
    if (!text) {
        Logger::Error("Missing application configuration!");
        throw MissingResourceException(ConfigurationResource);
    }
    try {
        const std::optional<App::AppConfig> config = JsonConverter::Deserialize<App::AppConfig>(*text);
        // A document can parse and still hold no value; throwing here sends that case through the
        // same log line as a malformed one.
        if (!config) throw JsonException("The document is empty.");
        // Both names become folder names, so a bad one is refused before the configuration is
        // kept.
        ContentPaths::RequireSafeName(config->ClientCompanyName);
        ContentPaths::RequireSafeName(config->ModuleName);
        return *config;
    } catch (const Exception&) {
        Logger::Error("ApplicationConfiguration is invalid or corrupt.");
        throw;
    }
}

}  // namespace

namespace App {

void AppConfig::Describe(TypeBuilder<AppConfig>& type) {
    // The last two fields are not required, so a document may leave them out; their members start
    // as false.
    type.Field("ClientCompanyName", &AppConfig::ClientCompanyName, Json::Required{})
        .Field("ModuleName", &AppConfig::ModuleName, Json::Required{})
        .Field("FallbackLanguage", &AppConfig::FallbackLanguage, Json::Required{})
        .Field("IsOfflineApp", &AppConfig::IsOfflineApp, Json::Required{})
        .Field("SuppressMissingResourceErrors", &AppConfig::SuppressMissingResourceErrors, Json::Required{})
        .Field("IsLegacyApplication", &AppConfig::IsLegacyApplication)
        .Field("UsesSignInScene", &AppConfig::UsesSignInScene);
}

AppConfig& AppConfig::Get() {
    std::optional<AppConfig>& config = Current().config;
    // If loading throws, nothing has been assigned and the state stays empty.
    if (!config) config = LoadConfiguration();
    return *config;
}

Praxim::DebugLevel DebugLevel() {
    return Settings::Get<DeveloperSettings>().GlobalDebugLevelOverride;
}

void LogAt(Praxim::DebugLevel level, std::string_view text) {
    using enum Praxim::DebugLevel;
    if (!Allow(DebugLevel(), level)) return;
    // Levels other than Error and Warning are all written as Info.
    Logger::Write(level == Error ? LogKind::Error : level == Warning ? LogKind::Warning : LogKind::Info, text);
}

bool Config::IsOfflineApp() {
    return AppConfig::Get().IsOfflineApp;
}

std::string Config::FallbackLanguage() {
    return AppConfig::Get().FallbackLanguage;
}

bool Config::IsLegacyApplication() {
    return AppConfig::Get().IsLegacyApplication;
}

ContentSource Config::ContentSource() {
    return Settings::Get<ProjectSettings>().ContentSource;
}

bool Config::MissingResourceIsCriticalError() {
    // An offline app ignores the suppress flag. An online one with the flag set gets false, and
    // without it true.
    return IsOfflineApp() || !AppConfig::Get().SuppressMissingResourceErrors;
}

int Info::CompanyId() {
    return Current().companyId;
}

void Info::SetCompanyId(int id) {
    Current().companyId = id;
}

int Info::ProductId() {
    return Current().productId;
}

void Info::SetProductId(int id) {
    Current().productId = id;
}

int Info::ScheduleId() {
    return Current().scheduleId;
}

void Info::SetScheduleId(int id) {
    Current().scheduleId = id;
}

std::string Info::ClientCompanyName() {
    return AppConfig::Get().ClientCompanyName;
}

void Info::SetClientCompanyName(std::string name) {
    // Checked before the assignment, so a refused name leaves the old one standing.
    ContentPaths::RequireSafeName(name);
    AppConfig::Get().ClientCompanyName = std::move(name);
}

std::string Info::ModuleName() {
    return AppConfig::Get().ModuleName;
}

void Info::SetModuleName(std::string name) {
    ContentPaths::RequireSafeName(name);
    AppConfig::Get().ModuleName = std::move(name);
}

std::string Info::TermsOfServiceUrl() {
    return Deployment::Require(&Deployment::WebsiteUrl) + "/tos.html";
}

bool Info::IsTest() {
    // Case and surrounding blanks do not matter, so "TRUE" counts; a missing argument becomes an
    // empty text and gives false, as does "1".
    return Strings::EqualsIgnoringAsciiCase(Strings::Trim(CommandLineUtility::TryGetArg("test").value_or("")), "true");
}

std::string State::Language() {
    const std::optional<std::string>& language = Current().language;
    // An empty stored language counts as none.
    return language && !language->empty() ? *language : Config::FallbackLanguage();
}

void State::SetLanguage(std::string language) {
    AppState& state = Current();
    // Compares with the stored value, not the effective one: while none is set, choosing the
    // fallback language still raises the event.
    if (state.language == language) return;
    state.language = std::move(language);
    // Sends the effective language: after setting an empty text with "english" as fallback,
    // subscribers receive "english". The new value is stored first, so a subscriber that calls
    // Language sees it too.
    state.languageChanged.Invoke(Language());
}

std::optional<std::string> State::ChosenLanguage() {
    // Lower-cased to fit the form in which Language gives its names; an empty reading means that
    // no choice was made.
    const std::string chosen = Strings::ToLowerAscii(Preferences::Current().GetString(ChosenLanguageKey));
    return chosen.empty() ? std::nullopt : std::optional(chosen);
}

void State::RestoreChosenLanguage() {
    if (const auto chosen = ChosenLanguage()) SetLanguage(*chosen);
}

bool State::IsOffline() {
    // Tells of the network at present, unlike Config::IsOfflineApp, which is a fixed trait of the
    // product.
    return !Internet::IsReachable();
}

bool State::IsTestModeEnabled() {
    return Current().testMode;
}

void State::SetIsTestModeEnabled(bool enabled) {
    Current().testMode = enabled;
}

IEngineEventOf<std::string>& State::Events::OnLanguageChanged() {
    return Current().languageChanged;
}

bool State::Internet::IsReachable() {
    AppState& state = Current();
    // After a query at 10.00 seconds the answer is reused up to 11.33. Unscaled time keeps that
    // interval the same when the game is slowed or paused.
    if (Time::UnscaledNow() > state.nextReachabilityQuery) {
        state.nextReachabilityQuery = Time::UnscaledNow() + ReachabilityPollSeconds;
        state.reachable = Network::CurrentReachability() != Reachability::None;
    }
    return state.reachable;
}

}  // namespace App

bool Simulation::IsRunning() {
    return Current().simulationRunning;
}

void Simulation::SetIsRunning(bool running) {
    Current().simulationRunning = running;
}

}  // namespace Praxim
