/*
 * Loads the service addresses, keys and tokens from one JSON document and hands them out as plain
 * strings. Keys pairs a JSON name with a member of Deployment, and both the loading and the error
 * text of Require go through it. The document is read when the engine's state is first asked for
 * LoadedDeployment. A failed read, a syntax error or a refused address is logged there and leaves
 * the setting empty, so a caller that needs a value learns of it through Require.
 */
#include "framework/services/config/Deployment.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/net/Url.h"
#include "engine/platform/Files.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "framework/foundation/serialization/JsonValue.h"

namespace Praxim {
namespace {

struct Key {
    std::string_view name;
    Deployment::Setting setting;
};

// A member without a row here is never filled, and Require would report it as "?". The ending of a
// name matters too: Take checks the address of those that end in "Url".
constexpr Key Keys[] = {
    {"backendUrl", &Deployment::BackendUrl},
    {"releaseCandidateBackendUrl", &Deployment::ReleaseCandidateBackendUrl},
    {"stagingBackendUrl", &Deployment::StagingBackendUrl},
    {"contentUrl", &Deployment::ContentUrl},
    {"loginUrl", &Deployment::LoginUrl},
    {"stagingLoginUrl", &Deployment::StagingLoginUrl},
    {"identityLoginUrl", &Deployment::IdentityLoginUrl},
    {"identityRedirectUrl", &Deployment::IdentityRedirectUrl},
    {"singleSignOnUrl", &Deployment::SingleSignOnUrl},
    {"legacyApiUrl", &Deployment::LegacyApiUrl},
    {"analyticsUrl", &Deployment::AnalyticsUrl},
    {"analyticsKey", &Deployment::AnalyticsKey},
    {"privacyPolicyUrl", &Deployment::PrivacyPolicyUrl},
    {"websiteUrl", &Deployment::WebsiteUrl},
    {"probeUrl", &Deployment::ProbeUrl},
    {"pingAddress", &Deployment::PingAddress},
    {"supportEmail", &Deployment::SupportEmail},
    {"apiToken", &Deployment::ApiToken},
    {"cipherKey", &Deployment::CipherKey},
    {"cipherIv", &Deployment::CipherIv},
    {"userHashSalt", &Deployment::UserHashSalt},
    {"makersUrl", &Deployment::MakersUrl},
    {"makersUserPagesUrl", &Deployment::MakersUserPagesUrl},
    {"bugReportEmail", &Deployment::BugReportEmail},
    {"consoleUnlockCode", &Deployment::ConsoleUnlockCode},
};

std::optional<std::string> ReadDocument() {
    const char* path = std::getenv("PRAXIM_DEPLOYMENT");
    // An empty variable counts as unset. Once a path is named, the packaged resource is no
    // fallback for it.
    if (path && *path) return Files::Read(path);
    return Resources::TryReadText("Config/Deployment");
}

bool IsSafeAddress(std::string_view address) {
    const std::optional<Url> url = Url::Parse(address);
    return url && (url->Scheme == "https" || (url->Scheme == "http" && url->IsLoopback()));
}

struct LoadedDeployment : Deployment {
    LoadedDeployment() {
        try {
            // Parsing finishes before Take stores anything, so a syntax error leaves every setting
            // empty, not just the later ones.
            if (const std::optional<std::string> text = ReadDocument()) Take(JsonValue::Parse(*text));
        } catch (const IoException& failure) {
            Logger::Error(fmt::format("The deployment settings cannot be read: {}", failure.what()));
        } catch (const FormatException&) {
            // The parser's message could quote a key.
            Logger::Error("The deployment settings are not valid JSON.");
        }
    }

    void Take(const JsonValue& document) {
        for (const auto& [name, setting] : Keys) {
            const auto* value = document[name].As<std::string>();
            // A value of another type or an empty text leaves the member empty, without a log
            // line.
            if (!value || value->empty()) continue;
            // Names such as pingAddress and supportEmail lack the ending and are taken as they
            // are.
            if (name.ends_with("Url") && !IsSafeAddress(*value)) {
                Logger::Error(fmt::format("The deployment setting '{}' is not an HTTPS address.", name));
            } else {
                this->*setting = *value;
            }
        }
    }
};

}  // namespace

const Deployment& Deployment::Current() {
    return Engine::Current().State<LoadedDeployment>();
}

const std::string& Deployment::Require(Setting setting) {
    const std::string& value = Current().*setting;
    if (!value.empty()) return value;
    const auto* key = std::ranges::find(Keys, setting, &Key::setting);
    throw DeploymentException(
        fmt::format("The deployment setting '{}' is missing.", key != std::end(Keys) ? key->name : "?"));
}

bool Deployment::IsLocal() const {
    const std::optional<Url> url = Url::Parse(BackendUrl);
    return url && url->IsLoopback();
}

}  // namespace Praxim
