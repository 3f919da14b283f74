/*
 * Builds a request, hands it to the HTTP client and turns the finished transfer into an outcome.
 * The method, header names and header values are checked as they are given, so a bad one throws at
 * the caller who supplied it. Setters work only until Send; Conclude later fills in the answer.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Transfer.h"
#include "engine/scene/Engine.h"

namespace Praxim {
namespace {

// The result holds a view of the name, so that text must outlive it.
auto Named(std::string_view name) {
    return [name](const auto& header) { return Strings::EqualsIgnoringAsciiCase(header.first, name); };
}

std::optional<std::string> Find(const WebHeaders& headers, std::string_view name) {
    const auto found = std::ranges::find_if(headers, Named(name));
    return found == headers.end() ? std::nullopt : std::optional(found->second);
}

void RequireWord(std::string_view text, std::string_view what) {
    if (text.empty() ||
        !std::ranges::all_of(text, [](char c) { return c > ' ' && c <= '~' && c != ':' && c != ';'; })) {
        throw ArgumentException(fmt::format("Not a valid {}: {}", what, text));
    }
}

void RequireOneLine(std::string_view name, std::string_view value) {
    // The length is given because a plain literal would end at its null character, which would
    // then go unnoticed.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != value.npos) {
        throw ArgumentException(fmt::format("The header {} holds a line break or a null character.", name));
    }
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url) : method(std::move(method)), url(std::move(url)) {
    // The parameter of the same name has been moved from, hence the member.
    RequireWord(this->method, "method");
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>("GET", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
    return std::make_shared<WebRequest>("HEAD", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    auto request = std::make_shared<WebRequest>("POST", std::move(url));
    request->SetUpload(form.Encode());
    return request;
}

std::optional<std::string> WebRequest::Header(std::string_view name) const {
    return Find(headers, name);
}

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
    return Find(responseHeaders, name);
}

void WebRequest::SetHeader(std::string name, std::string value) {
    RequireUnsent();
    RequireWord(name, "header name");
    RequireOneLine(name, value);
    // The checks come first so that a refused value leaves the old header in place. Setting
    // "accept" replaces "Accept", and the new entry goes to the end.
    std::erase_if(headers, Named(name));
    headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetUpload(WebBody content) {
    RequireUnsent();
    RequireOneLine("Content-Type", content.ContentType);
    upload = std::move(content);
}

void WebRequest::SetTimeout(float seconds) {
    RequireUnsent();
    timeout = seconds;
}

void WebRequest::SetDownloadFile(std::filesystem::path path, Delegate<bool(std::string_view)> accept) {
    RequireUnsent();
    downloadFile = std::move(path);
    acceptDownload = std::move(accept);
}

void WebRequest::Send(ActionOf<WebRequest&> completed) {
    RequireUnsent();
    // The request counts as sent only once the client has taken it; if Add throws, it can still be
    // changed and sent. shared_from_this throws for a request that no shared_ptr owns.
    Engine::Current().State<HttpClient>().Add(shared_from_this(), std::move(completed));
    sent = true;
}

void WebRequest::RequireUnsent() const {
    if (sent) throw InvalidOperationException("The request has already been sent.");
}

void WebRequest::Fail(WebOutcome how, std::string text) {
    outcome = how;
    error = std::move(text);
}

void WebRequest::Conclude(Transfer& transfer) {
    Transfer::Answer answer = transfer.TakeAnswer();
    if (!answer.Failure.empty()) return Fail(WebOutcome::NetworkFailure, std::move(answer.Failure));
    try {
        // The file is tested first, so acceptDownload is asked only about an answer that went to a
        // file. A refusal leaves saved false but is no failure.
        saved = answer.File && (!acceptDownload.IsSet() || acceptDownload(answer.Body));
        if (saved) answer.File->Commit();
    } catch (const std::exception& exception) {
        // Commit can throw after saved became true. The status has not been copied yet, so it
        // stays 0 as for other network failures.
        saved = false;
        return Fail(WebOutcome::NetworkFailure, exception.what());
    }
    status = answer.Status;
    body = std::move(answer.Body);
    responseHeaders = std::move(answer.Headers);
    // Body and headers are already in place, so the page that came with a 404 can be read.
    if (status >= 400) return Fail(WebOutcome::ErrorStatus, fmt::format("HTTP status {}", status));
    outcome = WebOutcome::Success;
}

}  // namespace Praxim
