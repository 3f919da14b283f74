#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/backend/api/ApiRequestDefinition.h"
#include "framework/foundation/OrvaneException.h"

namespace Praxim {

class WebRequest;
class WebRequestException;

/// A request to the backend failed. The message carries no token, password or value of the query.
class ApiRequestException : public OrvaneException {
public:
    const ApiRequestDefinition& Definition() const { return *definition; }
    /// Null, like `WebRequest`, when nothing was sent.
    const WebRequestException* WebException() const;
    const Praxim::WebRequest* WebRequest() const;
    /// The answer's status; -1 without an answer.
    int StatusCode() const;

    /// The refusal's body as a `T`, such as `ResponseHelper::Error`. One that does not fit is logged.
    template <class T>
    std::optional<T> TryGetResponse() const {
        std::optional<T> response;
        if (!TryRead(Instance::Of(response))) response.reset();
        return response;
    }

protected:
    using DefinitionPointer = std::shared_ptr<const ApiRequestDefinition>;

    ApiRequestException(const std::string& description, DefinitionPointer definition, Error webFailure = {});

    /// The message of a `WebRequestException`, without the answer if that quotes a secret of the request.
    static std::string DiscreetMessage(const Error& webFailure);

private:
    bool TryRead(Instance response) const;

    DefinitionPointer definition;
    Error webFailure;
};

struct MissingApiTokenException : ApiRequestException {
    explicit MissingApiTokenException(DefinitionPointer definition);
};

struct NoAccessTokenException : ApiRequestException {
    explicit NoAccessTokenException(DefinitionPointer definition);
};

/// The backend refused a request that carried the API token and no other.
struct InvalidApiTokenException : ApiRequestException {
    InvalidApiTokenException(DefinitionPointer definition, Error webFailure);
};

/// An error status, a network failure or a time-out of a `TDef`.
template <class TDef, class TResponse>
class ApiRequestExceptionOf : public ApiRequestException {
public:
    using ResponseType = TResponse;

    ApiRequestExceptionOf(std::shared_ptr<const TDef> definition, const Error& webFailure)
        : ApiRequestException(DiscreetMessage(webFailure), std::move(definition), webFailure) {}

    const TDef& Definition() const { return static_cast<const TDef&>(ApiRequestException::Definition()); }

    template <class T = TResponse>
    std::optional<T> TryGetResponse() const {
        return ApiRequestException::TryGetResponse<T>();
    }
};

}  // namespace Praxim
