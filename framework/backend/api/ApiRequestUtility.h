#pragma once

#include <concepts>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/Promise.h"
#include "framework/backend/api/ApiRequestException.h"
#include "framework/backend/api/ApiWebRequestFactory.h"

namespace Praxim {

/// An answer, and the exchange that brought it.
template <class TResponse>
struct ApiRequestResponse {
    operator const TResponse&() const { return Response; }

    TResponse Response{};
    std::shared_ptr<WebRequest> Request;
};

/// The promise of a request's answer. A step may take the `ApiRequestResponse`, or just the answer.
template <class TDef>
using ApiPromise = PromiseOf<ApiRequestResponse<typename TDef::ResponseType>>;

namespace ApiRequestUtility {
namespace Erased {

using FailureMaker = Delegate<Error(const Error& webFailure)>;

PromiseOf<std::shared_ptr<WebRequest>> Send(const ApiWebRequestFactory& factory,
                                            const std::shared_ptr<const ApiRequestDefinition>& definition,
                                            int timeoutSeconds, FailureMaker makeFailure,
                                            std::shared_ptr<WebRequest>* sent);
void ReadAnswer(const WebRequest& request, Instance response);
/// Reads an answer's body into its type; throws `JsonException` when it does not fit.
void ReadAnswer(std::string_view body, Instance response);

}  // namespace Erased

/// Sends a copy of the definition, with the tokens as they are now. The transfer ends whatever becomes of the caller.
///
/// Rejected before anything is sent with `MissingApiTokenException`, `NoAccessTokenException` or
/// `MissingRequiredUrlParameterException`; afterwards with `InvalidApiTokenException`, `TDef::Failure`, or
/// `JsonException` for an answer that does not fit. An empty answer fits only `ResponseHelper::Default`, an optional
/// and a class without members. `sent` is given the web request, or null.
template <std::derived_from<ApiRequestDefinition> TDef>
ApiPromise<TDef> Request(const ApiWebRequestFactory& factory, TDef definition, int timeoutSeconds,
                         std::shared_ptr<WebRequest>* sent = nullptr) {
    const auto kept = std::make_shared<const TDef>(std::move(definition));
    const auto makeFailure = [kept](const Error& webFailure) -> Error {
        return ApiRequestExceptionOf<TDef, typename TDef::ResponseType>(kept, webFailure);
    };
    return Erased::Send(factory, kept, timeoutSeconds, Detached(makeFailure), sent)
        .Then([](const std::shared_ptr<WebRequest>& request) {
            ApiRequestResponse<typename TDef::ResponseType> answer{.Request = request};
            Erased::ReadAnswer(*request, Instance::Of(answer.Response));
            return answer;
        })
        .WithName(kept->Name());
}

}  // namespace ApiRequestUtility
}  // namespace Praxim
