#include "engine/net/TransferThread.h"

#include <algorithm>
#include <limits>
#include <map>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/net/Transfer.h"
#include "engine/net/Url.h"
#include "engine/platform/Handles.h"

namespace Praxim {
namespace {

constexpr int MaxRedirects = 10;
constexpr size_t MaxBodyInMemory = 256 << 20;
constexpr size_t KeptOfDownloadFile = 4 << 10;
constexpr long MaxIdleConnections = 16;

bool IsIdempotent(std::string_view method) {
    return method == "GET" || method == "HEAD" || method == "PUT" || method == "DELETE" || method == "OPTIONS";
}

/// One request and its answer. A redirect leads to another exchange for the same transfer.
class Exchange {
public:
    Exchange(std::shared_ptr<Transfer> transfer, Transfer::Order order, int redirects, CURLSH* shared)
        : transfer(std::move(transfer)), order(std::move(order)), redirects(redirects), shared(shared) {
        const auto url = Url::Parse(this->order.Address);
        if (!url || !Url::IsWeb(this->order.Address)) throw IoException("Not an HTTP or HTTPS address");
        origin = url->Origin();

        Set(CURLOPT_URL, Url::EscapeStrayBytes(this->order.Address).c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        if (url->IsLoopback()) Set(CURLOPT_PROXY, "");
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // Giving up does not wait for a name server.
        Set(CURLOPT_SHARE, shared);
        Set(CURLOPT_COOKIEFILE, "");
        Set(CURLOPT_ACCEPT_ENCODING, "");
        Set(CURLOPT_USERAGENT, "Praxim");
        Set(CURLOPT_WRITEFUNCTION, &Exchange::OnData);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_XFERINFOFUNCTION, &Exchange::OnProgress);
        Set(CURLOPT_XFERINFODATA, this);
        Set(CURLOPT_NOPROGRESS, 0L);
        SetContent();
    }

    CURL* Handle() const { return handle.get(); }
    Transfer& Owner() const { return *transfer; }

    /// Finishes the transfer, or returns the exchange that carries it on.
    std::unique_ptr<Exchange> Conclude(CURLcode code) {
        if (!answer.Failure.empty()) throw IoException(answer.Failure);
        if (code != CURLE_OK) {
            throw IoException(code == CURLE_OPERATION_TIMEDOUT ? "The server does not answer"
                                                               : curl_easy_strerror(code));
        }
        answer.Status = Status();
        char* target = nullptr;
        curl_easy_getinfo(Handle(), CURLINFO_REDIRECT_URL, &target);
        if (target) return Follow(target);

        for (curl_header* header = nullptr; (header = curl_easy_nextheader(Handle(), CURLH_HEADER, -1, header));) {
            answer.Headers.emplace_back(header->name, header->value);
        }
        if (Files::Writer* file = DownloadFile()) file->Sync();
        transfer->Finish(std::move(answer));
        return nullptr;
    }

private:
    template <class T>
    void Set(CURLoption option, T value) {
        if (const CURLcode code = curl_easy_setopt(Handle(), option, value))
            throw IoException(curl_easy_strerror(code));
    }

    void AddHeader(const std::string& line) { headers.reset(curl_slist_append(headers.release(), line.c_str())); }

    void SetContent() {
        const std::string& method = order.Method;
        Set(CURLOPT_CUSTOMREQUEST, method.c_str());
        // On a kept connection that turns out to be closed, the library sends a request again by itself, although the
        // server may have acted on it. Only a request that does the same however often it comes may run that risk.
        if (!IsIdempotent(method)) Set(CURLOPT_FRESH_CONNECT, 1L);
        if (method == "HEAD") {
            Set(CURLOPT_NOBODY, 1L);
        } else if (order.Upload || (method != "GET" && method != "DELETE")) {
            const std::string_view bytes = order.Upload ? std::string_view(order.Upload->Bytes) : "";
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
            Set(CURLOPT_POSTFIELDS, bytes.data());
        }

        // A name and a colon alone take away a header that the library would add; an empty value is a semicolon.
        bool typed = false;
        for (const auto& [name, value] : order.Headers) {
            typed |= Strings::EqualsIgnoringAsciiCase(name, "Content-Type");
            AddHeader(value.empty() ? name + ";" : name + ": " + value);
        }
        if (!typed) AddHeader("Content-Type: " + (order.Upload ? order.Upload->ContentType : ""));
        AddHeader("Expect:");
        Set(CURLOPT_HTTPHEADER, headers.get());
    }

    // The library could follow redirects itself, but it would hand our token headers to whoever is at the other end.
    std::unique_ptr<Exchange> Follow(const std::string& target) {
        if (redirects == MaxRedirects) throw IoException("Too many redirects");
        const auto url = Url::Parse(target);
        if (!url || !Url::IsWeb(target)) throw IoException("Redirected to an address that is not HTTP or HTTPS");

        Transfer::Order next = std::move(order);
        next.Address = target;
        if ((answer.Status == 303 && next.Method != "HEAD") || (answer.Status < 303 && next.Method == "POST")) {
            next.Method = "GET";
            next.Upload.reset();
        }
        if (url->Origin() != origin) {
            if (next.Upload) throw IoException("Redirected to another server, which may not see what was sent");
            next.Headers.clear();
        }
        return std::make_unique<Exchange>(transfer, std::move(next), redirects + 1, shared);
    }

    int Status() const {
        long status = 0;
        curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
        return static_cast<int>(status);
    }

    /// Where the body goes, if not to memory.
    Files::Writer* DownloadFile() {
        if (!answer.File && !order.DownloadFile.empty() && Status() / 100 == 2) {
            answer.File = std::make_unique<Files::Writer>(order.DownloadFile);
        }
        return answer.File.get();
    }

    void Receive(std::string_view bytes) {
        if (Status() / 100 != 3) transfer->Received += std::ssize(bytes);
        if (Files::Writer* file = DownloadFile()) {
            file->Append(bytes);
            bytes = bytes.substr(0, KeptOfDownloadFile - answer.Body.size());
        }
        if (answer.Body.size() + bytes.size() > MaxBodyInMemory) throw IoException("The answer is too large");
        answer.Body += bytes;
    }

    static size_t OnData(char* data, size_t, size_t size, void* context) {
        auto& self = *static_cast<Exchange*>(context);
        try {
            self.Receive({data, size});
            return size;
        } catch (const std::exception& exception) {
            self.answer.Failure = exception.what();
            return CURL_WRITEFUNC_ERROR;
        }
    }

    static int OnProgress(void* context, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t sent) {
        auto& self = *static_cast<Exchange*>(context);
        if (std::exchange(self.moved, received + sent) != received + sent) ++self.transfer->Activity;
        if (expected > 0 && self.Status() / 100 != 3) {
            self.transfer->Progress = static_cast<float>(received) / static_cast<float>(expected);
        }
        return 0;
    }

    std::shared_ptr<Transfer> transfer;
    Transfer::Order order;
    int redirects;
    CURLSH* shared;
    std::string origin;
    curl_off_t moved = 0;
    Transfer::Answer answer;
    Owned<curl_slist, curl_slist_free_all> headers;
    Owned<CURL, curl_easy_cleanup> handle{curl_easy_init()};
};

Transfer::Answer ReadFile(const std::string& path) {
    // A pipe or a device might never end.
    std::error_code missing;
    auto content = std::filesystem::is_regular_file(path, missing) ? Files::TryRead(path) : std::nullopt;
    return content ? Transfer::Answer{.Status = 200, .Body = std::move(*content)} : Transfer::Answer{.Status = 404};
}

}  // namespace

class TransferThread::Session {
public:
    Session() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        shared = curl_share_init();
        curl_share_setopt(shared, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(shared, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, MaxIdleConnections);
    }

    ~Session() {
        while (!running.empty()) Remove(running.begin()->first);
        curl_multi_cleanup(multi);
        curl_share_cleanup(shared);
        curl_global_cleanup();
    }

    void Begin(const std::shared_ptr<Transfer>& transfer) {
        Transfer::Order order = transfer->TakeOrder();
        if (const auto path = Url::FilePathOf(order.Address)) return transfer->Finish(ReadFile(*path));
        Continue(*transfer, [&] { return std::make_unique<Exchange>(transfer, std::move(order), 0, shared); });
    }

    /// Moves what can be moved, then sleeps until there is more or `Wake` is called.
    void Step() {
        for (auto entry = running.begin(); entry != running.end();) {
            const auto& [handle, exchange] = *entry++;
            if (exchange->Owner().Cancelled) Remove(handle);
        }
        int count = 0;
        curl_multi_perform(multi, &count);
        while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
            const CURLcode code = message->data.result;
            const auto exchange = Remove(message->easy_handle);
            Continue(exchange->Owner(), [&] { return exchange->Conclude(code); });
        }
        curl_multi_poll(multi, nullptr, 0, std::numeric_limits<int>::max(), nullptr);
    }

    void Wake() { curl_multi_wakeup(multi); }

private:
    void Continue(Transfer& transfer, FunctionRef<std::unique_ptr<Exchange>()> next) {
        try {
            if (auto exchange = next()) {
                curl_multi_add_handle(multi, exchange->Handle());
                running.emplace(exchange->Handle(), std::move(exchange));
            }
        } catch (const std::exception& exception) {
            transfer.Finish({.Failure = exception.what()});
        }
    }

    std::unique_ptr<Exchange> Remove(CURL* handle) {
        curl_multi_remove_handle(multi, handle);
        return std::move(running.extract(handle).mapped());
    }

    CURLSH* shared;
    CURLM* multi;
    std::map<CURL*, std::unique_ptr<Exchange>> running;
};

TransferThread::TransferThread() : thread([this](std::stop_token stop) { Run(stop); }) {}

TransferThread::~TransferThread() {
    thread.request_stop();
    Wake();
}

void TransferThread::Start(std::shared_ptr<Transfer> transfer) {
    {
        const std::lock_guard lock(mutex);
        arrivals.push_back(std::move(transfer));
    }
    Wake();
}

void TransferThread::Cancel(Transfer& transfer) {
    transfer.Cancelled = true;
    Wake();
}

void TransferThread::Wake() {
    const std::lock_guard lock(mutex);
    if (session) session->Wake();
}

void TransferThread::Run(std::stop_token stop) {
    IgnoreBrokenPipesOnThisThread();
    auto made = std::make_unique<Session>();
    std::unique_lock lock(mutex);
    session = std::move(made);
    while (!stop.stop_requested()) {
        const auto arrived = std::exchange(arrivals, {});
        lock.unlock();
        for (const auto& transfer : arrived) session->Begin(transfer);
        session->Step();
        lock.lock();
    }
    session.reset();
}

}  // namespace Praxim
