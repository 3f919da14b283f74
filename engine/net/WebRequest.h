#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/net/WebForm.h"

namespace Praxim {

class Transfer;

enum class WebOutcome {
    Pending,
    /// An answer with a status below 400.
    Success,
    /// An answer with a status of 400 or more; its body can be read.
    ErrorStatus,
    /// No whole answer: no network, refused, cut off, an untrusted certificate, a bad address.
    NetworkFailure,
    Timeout,
    Aborted,
};

/// Names compare without regard to case.
using WebHeaders = std::vector<std::pair<std::string, std::string>>;

/// One HTTP exchange, or the reading of a file ("file://" and its path; a missing file is a 404). Made with
/// `std::make_shared`, set up, then sent once. From then on the engine holds it until it is done, so it finishes even
/// if everyone lets go of it. Redirects are followed; to another server they carry no header set here, and no body.
/// For the main thread only, where nothing here ever blocks.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    /// Unscaled seconds in which no byte moves before a request times out.
    static constexpr float StallTimeout = 30;

    WebRequest(std::string method, std::string url);

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Head(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);

    const std::string& Method() const { return method; }
    /// As it was given, whatever redirects followed.
    const std::string& Url() const { return url; }
    std::optional<std::string> Header(std::string_view name) const;
    const std::optional<WebBody>& Upload() const { return upload; }
    float Timeout() const { return timeout; }

    // Once the request is sent, every setter throws `InvalidOperationException`.

    /// Replaces an earlier value. Throws `ArgumentException` for a text that would break out of its header.
    void SetHeader(std::string name, std::string value);
    void SetUpload(WebBody body);
    /// Unscaled seconds for the whole exchange; 0, the default, is no limit. Requests without a limit count as
    /// downloads, of which only a few run at once for each server, so that they never crowd out the others.
    void SetTimeout(float seconds);
    /// Streams a successful answer to disk, keeping only its first kilobytes as `Body()`. The file is replaced once
    /// the answer is whole, unless `accept`, shown those kilobytes, says no; `IsSaved()` tells.
    void SetDownloadFile(std::filesystem::path path, Delegate<bool(std::string_view)> accept = nullptr);

    /// `completed` runs at the start of a later frame, whatever the outcome.
    void Send(ActionOf<WebRequest&> completed = nullptr);
    /// Ends a running request; it completes with the next frame.
    void Abort() { abortWanted = IsSent(); }

    bool IsSent() const { return sent; }
    bool IsDone() const { return outcome != WebOutcome::Pending; }
    WebOutcome Outcome() const { return outcome; }
    bool IsSuccess() const { return outcome == WebOutcome::Success; }
    /// A network failure, a time-out or an abort.
    bool IsNetworkError() const { return outcome >= WebOutcome::NetworkFailure; }
    bool IsSaved() const { return saved; }

    /// Empty unless it failed. It contains "timeout" for a time-out, and for nothing else.
    const std::string& ErrorText() const { return error; }
    /// 0 without a whole answer.
    int StatusCode() const { return status; }
    /// The answer's bytes, which are its text too.
    const std::string& Body() const { return body; }
    std::optional<std::string> ResponseHeader(std::string_view name) const;

    /// From 0 to 1. It stays 0 until the end where the server does not announce the length.
    float Progress() const { return IsDone() ? 1 : progress; }
    int64_t DownloadedBytes() const { return downloadedBytes; }

private:
    friend class HttpClient;

    void RequireUnsent() const;
    void Fail(WebOutcome how, std::string text);
    void Conclude(Transfer& transfer);

    std::string method, url;
    WebHeaders headers;
    std::optional<WebBody> upload;
    float timeout = 0;
    std::filesystem::path downloadFile;
    Delegate<bool(std::string_view)> acceptDownload;
    bool sent = false, abortWanted = false, saved = false;

    WebOutcome outcome = WebOutcome::Pending;
    int status = 0;
    std::string error, body;
    WebHeaders responseHeaders;
    float progress = 0;
    int64_t downloadedBytes = 0;
};

}  // namespace Praxim
