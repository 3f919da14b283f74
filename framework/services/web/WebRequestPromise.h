#pragma once

#include <memory>
#include <string>

#include "engine/core/Promise.h"
#include "engine/net/WebRequest.h"

namespace Praxim {

/// A request got no answer, or an error status. The message leaves out the address's query, which can hold tokens.
class WebRequestException : public Exception {
public:
    explicit WebRequestException(std::shared_ptr<WebRequest> request);

    const WebRequest& Request() const { return *request; }
    /// -1 when there was no answer.
    int StatusCode() const;

    /// "404 NotFound".
    static std::string StatusCodeToString(int code);

private:
    std::shared_ptr<WebRequest> request;
};

using WebRequestPromise = PromiseOf<std::shared_ptr<WebRequest>>;

namespace WebRequestPromiseExtensions {

bool IsTimedOut(const WebRequest& request);

/// Sends the request, unless it is already done, and reports its progress. Rejected with `WebRequestException`.
WebRequestPromise Promise(const std::shared_ptr<WebRequest>& request);

}  // namespace WebRequestPromiseExtensions
}  // namespace Praxim
