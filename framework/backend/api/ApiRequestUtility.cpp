/*
 * Sends a definition as a web request and sorts what goes wrong into errors that callers can catch
 * by type. `Send` covers the transfer, and the template in the header chains `ReadAnswer` onto it,
 * so an answer that does not fit rejects the same chain.
 */
#include "framework/backend/api/ApiRequestUtility.h"

#include "framework/backend/api/ResponseHelper.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/services/web/WebRequestPromise.h"

namespace Praxim::ApiRequestUtility {
namespace {

constexpr int Unauthorized = 401;

bool MayBeEmpty(const Type& answer) {
    return answer.Kind() == TypeKind::Optional || answer == TypeOf<ResponseHelper::Default>() ||
           (answer.Kind() == TypeKind::Record && answer.Members().empty());
}

}  // namespace

WebRequestPromise Erased::Send(const ApiWebRequestFactory& factory,
                               const std::shared_ptr<const ApiRequestDefinition>& definition, int timeoutSeconds,
                               FailureMaker makeFailure, std::shared_ptr<WebRequest>* sent) {
    // Cleared first, so that a rejection before sending does not leave the caller with the request
    // of an earlier call.
    if (sent) sent->reset();
    std::shared_ptr<WebRequest> request;
    try {
        request = factory.BuildRequest(definition);
    } catch (const ApiRequestException&) {
        return WebRequestPromise::Rejected(Error::Current());
    } catch (const MissingRequiredUrlParameterException&) {
        return WebRequestPromise::Rejected(Error::Current());
    }
    if (sent) *sent = request;
    request->SetTimeout(static_cast<float>(timeoutSeconds));

    // Runs after `Send` has returned, so it holds its own share of the definition.
    const auto reject = [definition, makeFailure = std::move(makeFailure)](const Error& failure) {
        const auto* web = failure.As<WebRequestException>();
        if (!web) return WebRequestPromise::Rejected(failure);
        const ApiRequestPathAttribute& path = definition->RequestPath();
        // With both tokens on the request, a 401 does not tell which one was refused. The API
        // token is blamed only when it was the sole one required; otherwise the 401 goes to
        // `makeFailure`.
        const bool apiTokenRefused =
            web->StatusCode() == Unauthorized && path.RequiresApiToken && !path.RequiresAuthorization;
        return WebRequestPromise::Rejected(apiTokenRefused ? InvalidApiTokenException(definition, failure)
                                                           : makeFailure(failure));
    };
    return WebRequestPromiseExtensions::Promise(request)
        .WithName(definition->Name() + "-WebRequest")
        .Catch(Detached(reject));
}

void Erased::ReadAnswer(const WebRequest& request, Instance response) {
    ReadAnswer(request.Body(), response);
}

void Erased::ReadAnswer(std::string_view body, Instance response) {
    const JsonValue json = JsonConverter::ParseDocument(body);
    // Checked before populating, so that an empty answer is an error and not a response full of
    // default values.
    if (json.IsNull() && !MayBeEmpty(response.GetType())) throw JsonException("The answer is empty");
    JsonConverter::Populate(json, response);
}

}  // namespace Praxim::ApiRequestUtility
