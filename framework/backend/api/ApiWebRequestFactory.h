#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

class ApiRequestDefinition;
class WebRequest;

/// Changes every request of a factory before its tokens and default headers are set.
class IWebRequestModifier {
public:
    virtual ~IWebRequestModifier() = default;
    virtual void ModifyRequest(const ApiRequestDefinition& definition, WebRequest& request) = 0;
};

/// Makes the web requests for one backend. `API::GetRequestFactory` has the one for the current environment.
class ApiWebRequestFactory {
public:
    explicit ApiWebRequestFactory(std::string baseUrl, std::shared_ptr<IWebRequestModifier> modifier = nullptr);
    ApiWebRequestFactory(std::string baseUrl, std::string urlPostfix, std::shared_ptr<IWebRequestModifier> modifier);

    /// Not yet sent. Throws `MissingApiTokenException`, `NoAccessTokenException`, and what the definition's address
    /// does.
    std::shared_ptr<WebRequest> BuildRequest(const std::shared_ptr<const ApiRequestDefinition>& definition) const;

    std::string BaseUrl;
    /// Ends every address.
    std::string UrlPostfix;
    /// From `Info` on, each address is logged.
    DebugLevel TraceLevel = DebugLevel::Off;
    std::map<std::string, std::string> DefaultHeaders;
    /// Whose requests these are. When absent, they are those of whoever is signed in as each is built.
    std::optional<std::string> AccessToken;

private:
    std::shared_ptr<IWebRequestModifier> modifier;
};

}  // namespace Praxim
