/*
 * Assembles the web request for a definition and returns it unsent. Tokens are checked and the
 * address is composed before the request is created, so a missing token or segment value ends the
 * work early. The modifier then has its turn, and the headers for tokens and defaults follow.
 * Tokens are looked up on every call, so each request carries those in force when it is built.
 */
#include "framework/backend/api/ApiWebRequestFactory.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "framework/backend/api/API.h"
#include "framework/backend/api/UrlUtils.h"
#include "framework/backend/user/User.h"
#include "framework/services/web/HttpRequestHelper.h"

namespace Praxim {
namespace {

/// How the entry of a token file that nobody has filled in begins.
constexpr std::string_view TokenPlaceholder = "<-";

// The body is written only for the methods that carry one; `Get` and `Delete` leave the
// definition's other members unread.
std::shared_ptr<WebRequest> NewRequest(const ApiRequestDefinition& definition, const std::string& url) {
    const HttpMethod method = definition.RequestPath().HttpMethod;
    switch (method) {
        case HttpMethod::Create: return HttpRequestHelper::Create(url, definition.GetRequestBody());
        case HttpMethod::Get: return WebRequest::Get(url);
        case HttpMethod::Post: return HttpRequestHelper::Post(url, definition.GetRequestBody());
        case HttpMethod::Put: return HttpRequestHelper::Put(url, definition.GetRequestBody());
        case HttpMethod::Patch: return HttpRequestHelper::Patch(url, definition.GetRequestBody());
        case HttpMethod::Delete: return HttpRequestHelper::Delete(url);
    }
    // Reached only by a value outside the enumeration, since every enumerator returns above.
    throw ArgumentOutOfRangeException(fmt::format("Unknown HttpMethod: {}", static_cast<int>(method)));
}

}  // namespace

ApiWebRequestFactory::ApiWebRequestFactory(std::string baseUrl, std::shared_ptr<IWebRequestModifier> modifier)
    : ApiWebRequestFactory(std::move(baseUrl), {}, std::move(modifier)) {}

ApiWebRequestFactory::ApiWebRequestFactory(std::string baseUrl, std::string urlPostfix,
                                           std::shared_ptr<IWebRequestModifier> modifier)
    : BaseUrl(std::move(baseUrl)), UrlPostfix(std::move(urlPostfix)), modifier(std::move(modifier)) {}

std::shared_ptr<WebRequest> ApiWebRequestFactory::BuildRequest(
    const std::shared_ptr<const ApiRequestDefinition>& definition) const {
    const ApiRequestPathAttribute& path = Require(definition).RequestPath();
    const std::string apiToken = path.RequiresApiToken ? API::Token() : std::string();
    // An entry that still holds the placeholder counts as no token, so it is reported here and not
    // sent to the backend.
    if (path.RequiresApiToken && (apiToken.empty() || apiToken.starts_with(TokenPlaceholder))) {
        throw MissingApiTokenException(definition);
    }
    // A token set on the factory wins even when it is empty. Work begun with an empty token
    // through `API::RequestAs` therefore fails on the next line, and does not fall back to whoever
    // is signed in.
    const std::string accessToken = AccessToken.value_or(User::AccessToken());
    if (path.RequiresAuthorization && accessToken.empty()) throw NoAccessTokenException(definition);

    const std::string relativeUrl = definition->GetPopulatedRequestUrl();
    if (Allow(TraceLevel, DebugLevel::Info)) {
        Logger::Info(fmt::format("{} Url -> {}", definition->Name(), UrlUtils::WithoutQueryValues(relativeUrl)));
    }
    // An override replaces the base address only. The postfix is still added, and comes after the
    // query if there is one.
    auto request = NewRequest(*definition, path.BaseUrlOverride.value_or(BaseUrl) + relativeUrl + UrlPostfix);

    if (modifier) modifier->ModifyRequest(*definition, *request);
    // The headers below still have to go onto the request, which is too late once it is sent.
    if (request->IsSent()) {
        throw InvalidOperationException("A IWebRequestModifier may only modify a request before it is sent.");
    }
    // Tokens and default headers are added after the modifier has run, so it does not find them on
    // the request.
    if (path.RequiresApiToken) HttpRequestHelper::SetApiToken(*request, apiToken);
    if (path.RequiresAuthorization) HttpRequestHelper::SetAuthorization(*request, accessToken);
    for (const auto& [name, value] : DefaultHeaders) request->SetHeader(name, value);
    return request;
}

}  // namespace Praxim
