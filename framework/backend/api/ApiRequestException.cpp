/*
 * Builds the errors that a failed request is rejected with, and answers what a handler asks of
 * them. Status, web request and refusal body are all reached through the stored web failure, so an
 * error raised before sending reports null or -1. For a failed transfer, the message is composed
 * by comparing the backend's answer with the secrets collected from the request.
 */
#include "framework/backend/api/ApiRequestException.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/net/Url.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/services/web/WebRequestPromise.h"

namespace Praxim {
namespace {

// "newpassword" and "refresh_token" match, but "token_type" does not, since "token" has to come
// last. "code" has to be the whole name, so "postcode" does not match.
bool NamesSecret(std::string_view name) {
    return name.find("password") != name.npos || name.ends_with("token") || name == "code" ||
           name == "authorization_code";
}

/// The tokens and passwords that a request carries, and the values of its query.
std::vector<std::string> SecretsOf(const WebRequest& request) {
    std::vector<std::string> secrets{request.Header("API-Token").value_or(""),
                                     Strings::Replace(request.Header("Authorization").value_or(""), "Bearer ", "")};
    const std::string query = Url::Parse(request.Url()).value_or(Url()).Query;
    for (const std::string_view entry : Strings::Words(query, "&")) {
        // For an entry without '=', `find` gives `npos`, and adding 1 wraps to 0, so the whole
        // entry is taken as the value.
        const std::string_view value = entry.substr(entry.find('=') + 1);
        // Both spellings are kept, since an answer may quote either: "a%2Fb" as sent, or "a/b" as
        // decoded.
        secrets.insert(secrets.end(), {std::string(value), Url::Unescape(value)});
    }
    const std::optional<WebBody>& upload = request.Upload();
    // A form is not JSON, so this branch returns before the body would be parsed as a document.
    if (upload && upload->ContentType.starts_with("application/x-www-form-urlencoded")) {
        for (const std::string_view entry : Strings::Words(upload->Bytes, "&")) {
            const size_t equals = entry.find('=');
            if (equals != entry.npos && NamesSecret(Strings::ToLowerAscii(Url::Unescape(entry.substr(0, equals))))) {
                secrets.push_back(Url::Unescape(entry.substr(equals + 1)));
            }
        }
        return secrets;
    }
    const JsonValue body = JsonConverter::ParseDocument(upload ? upload->Bytes : "");
    if (const auto* members = body.As<JsonValue::Object>()) {
        for (const auto& [name, value] : *members) {
            if (const auto* text = value.As<std::string>(); text && NamesSecret(name)) secrets.push_back(*text);
        }
    }
    return secrets;
}

}  // namespace

ApiRequestException::ApiRequestException(const std::string& description, DefinitionPointer definition, Error webFailure)
    : OrvaneException(description), definition(std::move(definition)), webFailure(std::move(webFailure)) {
    // `this->` matters: the parameter of the same name has been moved from and is null by now.
    if (!this->definition) throw ArgumentNullException("definition");
}

const WebRequestException* ApiRequestException::WebException() const {
    return webFailure.As<WebRequestException>();
}

const WebRequest* ApiRequestException::WebRequest() const {
    return WebException() ? &WebException()->Request() : nullptr;
}

int ApiRequestException::StatusCode() const {
    return WebException() ? WebException()->StatusCode() : -1;
}

std::string ApiRequestException::DiscreetMessage(const Error& webFailure) {
    // The type is written with its namespace because inside the class `WebRequest` names the
    // method.
    const Praxim::WebRequest& request = Require(webFailure.As<WebRequestException>()).Request();
    const std::string message = webFailure.Message();
    const std::string& body = request.Body();
    // An empty body ends every message and can quote no secret, so such a message comes back
    // unchanged.
    if (!message.ends_with(body)) return message;
    // An answer that quotes a secret is left out whole, since the gaps in it would give a short one away.
    const bool quotes = std::ranges::any_of(SecretsOf(request), [&](const std::string& secret) {
        // Headers that the request lacks were collected as empty strings. `find` would locate
        // those in any body, and every answer would be withheld.
        return !secret.empty() && body.find(secret) != body.npos;
    });
    // Only the answer is cut off: of a message of 60 characters that ends in a body of 20, the
    // first 40 stay.
    return quotes ? message.substr(0, message.size() - body.size()) + "(withheld)" : message;
}

// Without a web request there is no body to read, hence the order of the two conditions. A failure
// may leave the response partly filled; `TryGetResponse` discards it when this returns false.
bool ApiRequestException::TryRead(Instance response) const {
    return WebRequest() &&
           Guarded([&] { JsonConverter::Populate(JsonConverter::ParseDocument(WebRequest()->Body()), response); });
}

// No web failure is passed on, so the status is -1, as it is for `NoAccessTokenException`.
MissingApiTokenException::MissingApiTokenException(DefinitionPointer definition)
    : ApiRequestException("You must obtain an API key before you can do this request.", std::move(definition)) {}

NoAccessTokenException::NoAccessTokenException(DefinitionPointer definition)
    : ApiRequestException("You must obtain an access token before you can do this request.", std::move(definition)) {}

InvalidApiTokenException::InvalidApiTokenException(DefinitionPointer definition, Error webFailure)
    : ApiRequestException("Invalid api-token", std::move(definition), std::move(webFailure)) {}

}  // namespace Praxim
