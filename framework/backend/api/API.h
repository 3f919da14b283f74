#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/backend/api/ApiRequestUtility.h"

namespace Praxim {

enum class ContentServer;

enum class BackendEnvironment { Staging, ReleaseCandidate, Production };

/// The backend: which one is in use, the application's token for it, and the way to send it a request.
namespace API {

inline constexpr int Version = 1;

namespace Env {

/// At first what the launch argument "env" says, else `Production`.
BackendEnvironment Current();
/// Leaves the shared factory as it is; `SetEnvironment` does not.
void SetCurrent(BackendEnvironment environment);
std::string BaseUrl();

}  // namespace Env

inline BackendEnvironment Environment() {
    return Env::Current();
}
/// Later requests go to that environment. The promise is already resolved.
Promise SetEnvironment(BackendEnvironment environment);
/// What to chain on before the first request. Already resolved.
Promise Validated();

/// The versioned address of the current environment, or of a given one.
std::string Url();
std::string Url(BackendEnvironment environment);

/// The first there is of: what `SetToken` was given, the launch argument "apiToken", the deployment's token, and the
/// one in the resource "Config/api_tokens".
std::string Token();
void SetToken(std::string token);

/// Valid until the next `SetEnvironment`.
ApiWebRequestFactory& GetRequestFactory();

/// Sends a request for whoever is signed in now. `ApiRequestUtility::Request` says how it can end.
///
///     API::Request(UserStateRequest(), 15).Then(this, &Page::ShowStatus).Catch(this, &Page::ShowError).Done();
template <std::derived_from<ApiRequestDefinition> TDef>
ApiPromise<TDef> Request(TDef definition, int timeoutSeconds, std::shared_ptr<WebRequest>* sent = nullptr) {
    return ApiRequestUtility::Request(GetRequestFactory(), std::move(definition), timeoutSeconds, sent);
}

/// Sends a request for the owner of an access token, whoever is signed in. Work of several steps, such as reporting a
/// result, takes `User::AccessToken()` when it begins and uses this, so that it cannot end in the next user's account.
template <std::derived_from<ApiRequestDefinition> TDef>
ApiPromise<TDef> RequestAs(std::string accessToken, TDef definition, int timeoutSeconds,
                           std::shared_ptr<WebRequest>* sent = nullptr) {
    ApiWebRequestFactory factory = GetRequestFactory();
    factory.AccessToken = std::move(accessToken);
    return ApiRequestUtility::Request(factory, std::move(definition), timeoutSeconds, sent);
}

/// Where content is downloaded from.
namespace DataStore {

/// `Local` whenever the project's content is; else what was set, at first by the developer settings or the build.
ContentServer Server();
void SetServer(ContentServer server);

std::string BaseUrl();
/// Throws `ArgumentOutOfRangeException` for local content, as does `DataUrl`.
std::string RelativeDataRoot();
std::string DataUrl();

}  // namespace DataStore
}  // namespace API
}  // namespace Praxim
