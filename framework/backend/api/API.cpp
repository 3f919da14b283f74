/*
 * Decides which backend, which token and which content folder the program uses, from launch
 * arguments, developer settings and the deployment. Three objects in the engine's state hold the
 * choices: the connection with its request factory, the token, and the content server. Addresses
 * are put together anew at each call, but the request factory keeps the one it was built with
 * until `SetEnvironment` drops it.
 */
#include "framework/backend/api/API.h"

#include <map>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"
#include "framework/services/launch/CommandLineUtility.h"

namespace Praxim::API {
namespace {

constexpr size_t TokenLength = 64;
constexpr std::string_view TokenResource = "Config/api_tokens";

template <class Enum>
std::string NameOf(Enum value) {
    return Instance::Of(value).Print();
}

// Values without a case of their own, undefined ones included, get the production address.
std::string BaseUrlOf(BackendEnvironment environment) {
    const Deployment& deployment = Deployment::Current();
    switch (environment) {
        case BackendEnvironment::Staging: return deployment.StagingBackendUrl;
        case BackendEnvironment::ReleaseCandidate: return deployment.ReleaseCandidateBackendUrl;
        default: return deployment.BackendUrl;
    }
}

// Case doesn't matter, so "RC" works like "rc". A missing or unknown name gives no value, and the
// connection keeps its default.
std::optional<BackendEnvironment> LaunchEnvironment() {
    const std::string name = Strings::ToLowerAscii(CommandLineUtility::TryGetArg("env").value_or(""));
    if (name == "rc") return BackendEnvironment::ReleaseCandidate;
    if (name == "staging") return BackendEnvironment::Staging;
    if (name == "production") return BackendEnvironment::Production;
    return std::nullopt;
}

struct Connection {
    // `Current` already holds its default when this body runs, so `Change` has something to
    // compare with. `Url` is given the environment here, since the overload without one would ask
    // for the connection that is still being built.
    Connection() {
        if (const auto launched = LaunchEnvironment()) {
            Change(*launched);
            Logger::Warning(fmt::format("Environment set from command-line: {} : {}", NameOf(Current), Url(Current)));
        }
    }

    void Change(BackendEnvironment environment) {
        if (environment == Current) return;
        Logger::Warning(fmt::format("API => Changing Environment: {} -> {}", NameOf(Current), NameOf(environment)));
        Current = environment;
        Logger::Warning("Environment Changed to " + NameOf(Current));
        // An undefined value is kept and only warned about; `BaseUrlOf` then turns it into the
        // production address.
        if (Current < BackendEnvironment::Staging || Current > BackendEnvironment::Production) {
            Logger::Warning(fmt::format("Undefined environment: {}, fallback to default. Production", NameOf(Current)));
        }
    }

    BackendEnvironment Current = BackendEnvironment::Production;
    std::optional<ApiWebRequestFactory> Factory;
};

class ApiTokens {
public:
    void SetOverrideApiToken(std::string token) { overrideToken = std::move(token); }

    // The first token that isn't empty wins: the one set by code or by an earlier launch argument,
    // then the launch argument, the deployment's, and last the file's. An empty override counts as
    // none, so `SetToken` with an empty string brings the other sources back.
    std::string Token() {
        if (overrideToken.empty()) TakeLaunchArgument();
        if (!overrideToken.empty()) return overrideToken;
        const std::string& deployed = Deployment::Current().ApiToken;
        return deployed.empty() ? TokenFromFile() : deployed;
    }

private:
    using TokenFile = std::map<std::string, std::string>;

    void TakeLaunchArgument() {
        overrideToken = CommandLineUtility::TryGetArg("apiToken").value_or("");
        // A token of another length, say 40 characters, is still used after the warning.
        if (!overrideToken.empty() && overrideToken.size() != TokenLength) {
            Logger::Warning(fmt::format("Supplied API-Token has unexpected length: {}", overrideToken.size()));
        }
    }

    std::string TokenFromFile() {
        if (!file) LoadFile();
        // The subscript adds an empty entry if the key is missing, so the result is then an empty
        // token and not an exception.
        return file ? (*file)["ANDROID"] : std::string();
    }

    void LoadFile() {
        if (const auto text = Resources::TryReadText(TokenResource)) {
            // `file` is assigned only after the whole text was converted. If that fails it stays
            // unset, and the next call that gets as far as the file reads it again.
            Guarded([&] { file = JsonConverter::Deserialize<TokenFile>(*text); });
        } else {
            Logger::Error(fmt::format("ApiTokens: No file found at {} please go fetch one...", TokenResource));
        }
    }

    std::string overrideToken;
    std::optional<TokenFile> file;
};

struct ContentChoice {
    // The developer's override goes before the test build's default, so a test build can be
    // pointed at production content.
    ContentChoice() {
        const auto& developer = Settings::Get<DeveloperSettings>();
        if (developer.OverrideContentServer) {
            Logger::Info("Using content server override " + NameOf(developer.ContentServerOverride));
            Change(developer.ContentServerOverride);
        } else if (App::Info::IsTest()) {
            Change(ContentServer::Test);
        }
    }

    // Unlike `Connection::Change`, this refuses an undefined value, so `Server` stays within the
    // enum's range.
    void Change(ContentServer server) {
        if (server < ContentServer::Local || server > ContentServer::Production) {
            Logger::Warning("Tried to set undefined ContentServer value: " + NameOf(server));
        } else if (server != Server) {
            Logger::Warning(fmt::format("DataStore.ContentServer Set: {} -> {}", NameOf(Server), NameOf(server)));
            Server = server;
        }
    }

    ContentServer Server = ContentServer::Production;
};

template <class T>
T& Kept() {
    return Engine::Current().State<T>();
}

}  // namespace

BackendEnvironment Env::Current() {
    return Kept<Connection>().Current;
}

void Env::SetCurrent(BackendEnvironment environment) {
    Kept<Connection>().Change(environment);
}

std::string Env::BaseUrl() {
    return BaseUrlOf(Current());
}

Promise SetEnvironment(BackendEnvironment environment) {
    Env::SetCurrent(environment);
    // The old factory was made with the former environment's address; the next `GetRequestFactory`
    // builds one with the new. References handed out earlier are invalid from here on.
    Kept<Connection>().Factory.reset();
    return Promise::Resolved();
}

Promise Validated() {
    return Promise::Resolved();
}

std::string Url() {
    return Url(Environment());
}

std::string Url(BackendEnvironment environment) {
    return fmt::format("{}/v{}", BaseUrlOf(environment), Version);
}

std::string Token() {
    return Kept<ApiTokens>().Token();
}

void SetToken(std::string token) {
    Kept<ApiTokens>().SetOverrideApiToken(std::move(token));
}

ApiWebRequestFactory& GetRequestFactory() {
    auto& factory = Kept<Connection>().Factory;
    return factory ? *factory : factory.emplace(Url());
}

ContentServer DataStore::Server() {
    // A local content source overrules the chosen server, which is kept but not looked at.
    return App::Config::ContentSource() == ContentSource::Local ? ContentServer::Local : Kept<ContentChoice>().Server;
}

void DataStore::SetServer(ContentServer server) {
    Kept<ContentChoice>().Change(server);
}

std::string DataStore::BaseUrl() {
    return Deployment::Require(&Deployment::ContentUrl);
}

std::string DataStore::RelativeDataRoot() {
    switch (const ContentServer server = Server()) {
        case ContentServer::Production: return "/data-prod/";
        case ContentServer::Test: return "/data-test/";
        // `ContentServer::Local` ends up here too: local content has no folder on the server, so
        // callers have to check for it before they ask for an address.
        default: throw ArgumentOutOfRangeException("Invalid Data-Environment value: " + NameOf(server));
    }
}

std::string DataStore::DataUrl() {
    // The folder brings a slash at both ends: a base ending in "/content" gives
    // "/content/data-test/" for the test server, ready for a relative path.
    return BaseUrl() + RelativeDataRoot();
}

}  // namespace Praxim::API
