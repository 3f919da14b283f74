#include "framework/services/web/WebRequestPromise.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "engine/net/Url.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {
namespace {

struct Status {
    int code;
    std::string_view name;
};

// clang-format off
constexpr Status Statuses[] = {
    {100, "Continue"}, {101, "SwitchingProtocols"},
    {200, "OK"}, {201, "Created"}, {202, "Accepted"}, {203, "NonAuthoritativeInformation"}, {204, "NoContent"},
    {205, "ResetContent"}, {206, "PartialContent"},
    {300, "MultipleChoices"}, {301, "MovedPermanently"}, {302, "Found"}, {303, "SeeOther"}, {304, "NotModified"},
    {305, "UseProxy"}, {307, "TemporaryRedirect"},
    {400, "BadRequest"}, {401, "Unauthorized"}, {402, "PaymentRequired"}, {403, "Forbidden"}, {404, "NotFound"},
    {405, "MethodNotAllowed"}, {406, "NotAcceptable"}, {407, "ProxyAuthenticationRequired"}, {408, "RequestTimeout"},
    {409, "Conflict"}, {410, "Gone"}, {411, "LengthRequired"}, {412, "PreconditionFailed"},
    {413, "RequestEntityTooLarge"}, {414, "RequestUriTooLong"}, {415, "UnsupportedMediaType"},
    {416, "RequestedRangeNotSatisfiable"}, {417, "ExpectationFailed"}, {426, "UpgradeRequired"},
    {500, "InternalServerError"}, {501, "NotImplemented"}, {502, "BadGateway"}, {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"}, {505, "HttpVersionNotSupported"},
};
// clang-format on

std::string Describe(const WebRequest& request) {
    const bool answered = !request.IsNetworkError();
    const std::string what =
        answered ? WebRequestException::StatusCodeToString(request.StatusCode()) : request.ErrorText();
    const std::string detail = answered ? request.Body() : request.Upload() ? request.Upload()->ContentType : "";
    return fmt::format("[{}, ({})] ~> {} {}{}", what, request.Method(), Url::WithoutQuery(request.Url()),
                       detail.empty() ? "" : "|=> ", detail);
}

void Settle(const WebRequestPromise& promise, const std::shared_ptr<WebRequest>& request) {
    request->IsSuccess() ? promise.Resolve(request) : promise.Reject(WebRequestException(request));
}

}  // namespace

WebRequestException::WebRequestException(std::shared_ptr<WebRequest> request)
    : Exception(Describe(Require(request))), request(std::move(request)) {}

int WebRequestException::StatusCode() const {
    return request->IsNetworkError() ? -1 : request->StatusCode();
}

std::string WebRequestException::StatusCodeToString(int code) {
    const auto* status = std::ranges::find(Statuses, code, &Status::code);
    return status == std::end(Statuses) ? fmt::format("{0} {0}", code) : fmt::format("{} {}", code, status->name);
}

bool WebRequestPromiseExtensions::IsTimedOut(const WebRequest& request) {
    return request.Outcome() == WebOutcome::Timeout;
}

WebRequestPromise WebRequestPromiseExtensions::Promise(const std::shared_ptr<WebRequest>& request) {
    const WebRequestPromise promise;
    if (Require(request).IsDone()) {
        Settle(promise, request);
        return promise;
    }
    request->Send(Detached([promise](WebRequest& done) { Settle(promise, done.shared_from_this()); }));
    Execute::Until(Detached([promise] { return !promise.IsPending(); }),
                   Detached([promise, request, previous = 0.0f]() mutable {
                       if (request->Progress() != previous) promise.ReportProgress(previous = request->Progress());
                   }));
    return promise;
}

}  // namespace Praxim
