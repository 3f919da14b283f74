/*
 * Carries out transfers on one thread with libcurl, which is loaded at run time when first needed.
 * `Start` queues a `Transfer` and wakes the thread; `Run` takes the queue, answers file addresses
 * directly and hands the others to the `Session`, which drives its `Exchange` objects through one
 * multi handle. When an exchange ends, `Conclude` either finishes the transfer or returns a
 * further exchange for a redirect. Exceptions on that path become the answer's `Failure` in
 * `Session::Continue`. The mutex covers `arrivals` and the publishing of `session`, and is not
 * held while transfers move.
 */
#include "engine/net/TransferThread.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include <curl/curl.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/net/Transfer.h"
#include "engine/net/Url.h"
#include "engine/platform/FirstFrame.h"
#include "engine/platform/Handles.h"

namespace Praxim {
namespace {

// Counted from 0 for the first exchange, so ten redirects are followed and the eleventh fails.
constexpr int MaxRedirects = 10;
constexpr size_t MaxBodyInMemory = 256 << 20;
// The first 4096 bytes of a download are also kept in the answer's `Body`.
constexpr size_t KeptOfDownloadFile = 4 << 10;
// A `long` because the option goes through a variadic function that reads a `long`.
constexpr long MaxIdleConnections = 16;

/// The transfer library's functions.
struct Library {
    // `decltype` takes each signature from curl's header without linking to the library.
    decltype(&curl_global_init) GlobalInit;
    decltype(&curl_global_cleanup) GlobalCleanup;
    decltype(&curl_easy_init) EasyInit;
    decltype(&curl_easy_cleanup) EasyCleanup;
    decltype(&curl_easy_setopt) EasySetopt;
    decltype(&curl_easy_getinfo) EasyGetinfo;
    decltype(&curl_easy_strerror) EasyStrerror;
    decltype(&curl_easy_nextheader) EasyNextheader;
    decltype(&curl_slist_append) SlistAppend;
    decltype(&curl_slist_free_all) SlistFreeAll;
    decltype(&curl_share_init) ShareInit;
    decltype(&curl_share_setopt) ShareSetopt;
    decltype(&curl_share_cleanup) ShareCleanup;
    decltype(&curl_multi_init) MultiInit;
    decltype(&curl_multi_setopt) MultiSetopt;
    decltype(&curl_multi_cleanup) MultiCleanup;
    decltype(&curl_multi_add_handle) MultiAddHandle;
    decltype(&curl_multi_remove_handle) MultiRemoveHandle;
    decltype(&curl_multi_perform) MultiPerform;
    decltype(&curl_multi_info_read) MultiInfoRead;
    decltype(&curl_multi_poll) MultiPoll;
    decltype(&curl_multi_wakeup) MultiWakeup;
    decltype(&curl_url) UrlNew;
    decltype(&curl_url_set) UrlSet;
    decltype(&curl_url_get) UrlGet;
    decltype(&curl_url_cleanup) UrlCleanup;
    decltype(&curl_free) Free;

    /// The address as the library reads it, with the scheme and host in lower case as `Url::Parse` gives them.
    std::optional<Url> Read(std::string_view address) const;
};

Library Open(const char* fileName) {
    // It stays loaded for the rest of the process.
    void* module = dlopen(fileName, RTLD_LAZY | RTLD_LOCAL);
    if (!module) throw IoException(fmt::format("The transfer library cannot be loaded: {}", dlerror()));
    Library library;
    // The pointer type is deduced from the field, so the cast always fits it. A missing function
    // is reported here instead of being called as null later.
    const auto find = [&]<class Function>(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(module, name));
        if (!function) throw IoException(fmt::format("The transfer library {} has no {}", fileName, name));
    };
    find(library.GlobalInit, "curl_global_init");
    find(library.GlobalCleanup, "curl_global_cleanup");
    find(library.EasyInit, "curl_easy_init");
    find(library.EasyCleanup, "curl_easy_cleanup");
    find(library.EasySetopt, "curl_easy_setopt");
    find(library.EasyGetinfo, "curl_easy_getinfo");
    find(library.EasyStrerror, "curl_easy_strerror");
    find(library.EasyNextheader, "curl_easy_nextheader");
    find(library.SlistAppend, "curl_slist_append");
    find(library.SlistFreeAll, "curl_slist_free_all");
    find(library.ShareInit, "curl_share_init");
    find(library.ShareSetopt, "curl_share_setopt");
    find(library.ShareCleanup, "curl_share_cleanup");
    find(library.MultiInit, "curl_multi_init");
    find(library.MultiSetopt, "curl_multi_setopt");
    find(library.MultiCleanup, "curl_multi_cleanup");
    find(library.MultiAddHandle, "curl_multi_add_handle");
    find(library.MultiRemoveHandle, "curl_multi_remove_handle");
    find(library.MultiPerform, "curl_multi_perform");
    find(library.MultiInfoRead, "curl_multi_info_read");
    find(library.MultiPoll, "curl_multi_poll");
    find(library.MultiWakeup, "curl_multi_wakeup");
    find(library.UrlNew, "curl_url");
    find(library.UrlSet, "curl_url_set");
    find(library.UrlGet, "curl_url_get");
    find(library.UrlCleanup, "curl_url_cleanup");
    find(library.Free, "curl_free");
    return library;
}

std::optional<Url> Library::Read(std::string_view address) const {
    // `c_str()` below would end at a NUL, and the library would then judge only the front of the
    // address.
    if (address.find('\0') != address.npos) return std::nullopt;
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(UrlNew(), UrlCleanup);
    const unsigned flags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE;
    if (!parsed || UrlSet(parsed.get(), CURLUPART_URL, std::string(address).c_str(), flags) != CURLUE_OK) {
        return std::nullopt;
    }
    // A part that the address lacks leaves `text` null and comes out empty. The text belongs to
    // the library and goes back through its own `Free`.
    const auto piece = [&](CURLUPart which, unsigned pieceFlags = 0) {
        char* text = nullptr;
        UrlGet(parsed.get(), which, &text, pieceFlags);
        const std::unique_ptr<char, void (*)(void*)> owned(text, Free);
        return std::string(text ? text : "");
    };
    Url url{
        .Scheme = Strings::ToLowerAscii(piece(CURLUPART_SCHEME)),
        .Host = Strings::ToLowerAscii(piece(CURLUPART_HOST)),
        .Port = Strings::ParseNumber<int>(piece(CURLUPART_PORT, CURLU_DEFAULT_PORT)).value_or(0),
        .Path = piece(CURLUPART_PATH),
        .Query = piece(CURLUPART_QUERY),
        .Fragment = piece(CURLUPART_FRAGMENT),
    };
    // Addresses without a host, such as `mailto:` ones, give nothing.
    if (url.Host.empty()) return std::nullopt;
    return url;
}

// Loads the library on first use and throws `IoException` from there. Threads that arrive during
// the load wait for it, which matters because `ReadAsLibrary` can be called outside the transfer
// thread.
const Library& TheLibrary() {
    // A static that failed to initialise is tried again at the next call.
    static const Library library = Open(TransferThread::LibraryFile);
    return library;
}

// Methods are compared exactly, so "get" or an unknown method counts as not repeatable.
bool IsIdempotent(std::string_view method) {
    return method == "GET" || method == "HEAD" || method == "PUT" || method == "DELETE" || method == "OPTIONS";
}

/// An HTTP or HTTPS address as the transfer library reads it; nothing for any other. Where the library names another
/// server than `Url::Parse` does, the transfer is refused: what the rest of the program decided about the address, such
/// as whether it is this machine, holds for what is reached.
std::optional<Url> ReadAddress(std::string_view address) {
    if (!Url::IsWeb(address)) return std::nullopt;
    const auto ours = Url::Parse(address);
    auto read = TheLibrary().Read(address);
    if (!ours || !read) return std::nullopt;
    if (ours->Origin() != read->Origin()) throw IoException("The address does not name its server plainly");
    return read;
}

/// One request and its answer. A redirect leads to another exchange for the same transfer.
class Exchange {
public:
    Exchange(std::shared_ptr<Transfer> transfer, Transfer::Order order, int redirects, CURLSH* shared)
        : transfer(std::move(transfer)), order(std::move(order)), redirects(redirects), shared(shared) {
        const auto url = ReadAddress(this->order.Address);
        if (!url) throw IoException("Not an HTTP or HTTPS address");
        origin = url->Origin();

        Set(CURLOPT_URL, Url::EscapeStrayBytes(this->order.Address).c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // An empty proxy also overrides the proxy variables of the environment, which could
        // otherwise send a request for this machine elsewhere.
        if (url->IsLoopback()) Set(CURLOPT_PROXY, "");
        // Keeps the library from using signals for timeouts, which would affect the whole process.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // Giving up does not wait for a name server.
        Set(CURLOPT_SHARE, shared);
        // The empty name reads no file but turns cookie handling on; the cookies themselves are in
        // the shared store, so later exchanges see them.
        Set(CURLOPT_COOKIEFILE, "");
        // Offers each encoding the library was built with and has it decode the body. `OnData`
        // thus sees decoded bytes, while `OnProgress` counts them as they travel.
        Set(CURLOPT_ACCEPT_ENCODING, "");
        Set(CURLOPT_USERAGENT, "Praxim");
        Set(CURLOPT_WRITEFUNCTION, &Exchange::OnData);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_XFERINFOFUNCTION, &Exchange::OnProgress);
        Set(CURLOPT_XFERINFODATA, this);
        // Without this the library does not call `OnProgress`.
        Set(CURLOPT_NOPROGRESS, 0L);
        SetContent();
    }

    CURL* Handle() const { return handle.get(); }
    Transfer& Owner() const { return *transfer; }

    /// Finishes the transfer, or returns the exchange that carries it on.
    std::unique_ptr<Exchange> Conclude(CURLcode code) {
        // Comes first because an exception in `OnData` reaches us as a mere write error; the
        // stored text says what really happened.
        if (!answer.Failure.empty()) throw IoException(answer.Failure);
        if (code != CURLE_OK) {
            throw IoException(code == CURLE_OPERATION_TIMEDOUT ? "The server does not answer"
                                                               : curl.EasyStrerror(code));
        }
        // `Follow` reads this status too, so it is set before the redirect is looked at.
        answer.Status = Status();
        char* target = nullptr;
        curl.EasyGetinfo(Handle(), CURLINFO_REDIRECT_URL, &target);
        if (target) return Follow(target);

        // The -1 asks for the headers of the last request on the handle, leaving out earlier ones.
        for (curl_header* header = nullptr; (header = curl.EasyNextheader(Handle(), CURLH_HEADER, -1, header));) {
            answer.Headers.emplace_back(header->name, header->value);
        }
        // For a successful download with an empty body, this call is what creates the file. It is
        // synced before `Finish`, after which the main thread may take the answer.
        if (Files::Writer* file = DownloadFile()) file->Sync();
        transfer->Finish(std::move(answer));
        return nullptr;
    }

private:
    // The value reaches a variadic function unconverted, so callers must pass the exact type:
    // `1L`, not `1`.
    template <class T>
    void Set(CURLoption option, T value) {
        if (const CURLcode code = curl.EasySetopt(Handle(), option, value)) throw IoException(curl.EasyStrerror(code));
    }

    // Appending returns the list's head, so ownership leaves the pointer and comes back with the
    // new head.
    void AddHeader(const std::string& line) { headers.reset(curl.SlistAppend(headers.release(), line.c_str())); }

    void SetContent() {
        const std::string& method = order.Method;
        // This replaces only the word in the request line. How the exchange behaves is set below:
        // without `CURLOPT_NOBODY`, a HEAD would wait for a body that never comes.
        Set(CURLOPT_CUSTOMREQUEST, method.c_str());
        // On a kept connection that turns out to be closed, the library sends a request again by itself, although the
        // server may have acted on it. Only a request that does the same however often it comes may run that risk.
        if (!IsIdempotent(method)) Set(CURLOPT_FRESH_CONNECT, 1L);
        if (method == "HEAD") {
            Set(CURLOPT_NOBODY, 1L);
        } else if (order.Upload || (method != "GET" && method != "DELETE")) {
            // The library does not copy these bytes, so `order.Upload` must stay untouched while
            // the exchange runs. The explicit size allows NUL bytes. A POST without an upload
            // sends an empty body of length 0.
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
        // The library would otherwise label a body as a web form.
        if (!typed) AddHeader("Content-Type: " + (order.Upload ? order.Upload->ContentType : ""));
        // Removes the header with which the library may hold back a larger body until the server
        // agrees to it.
        AddHeader("Expect:");
        Set(CURLOPT_HTTPHEADER, headers.get());
    }

    // The library could follow redirects itself, but it would hand our token headers to whoever is at the other end.
    std::unique_ptr<Exchange> Follow(const std::string& target) {
        if (redirects == MaxRedirects) throw IoException("Too many redirects");
        const auto url = ReadAddress(target);
        if (!url) throw IoException("Redirected to an address that is not HTTP or HTTPS");

        // The order can be moved out because `Step` has already taken this exchange off the multi
        // handle.
        Transfer::Order next = std::move(order);
        next.Address = target;
        // After 303 everything but HEAD becomes a GET; after 301 or 302 only a POST does. So a
        // POST answered with 302 goes on as a GET without a body, while 307 and 308 keep method
        // and body.
        if ((answer.Status == 303 && next.Method != "HEAD") || (answer.Status < 303 && next.Method == "POST")) {
            next.Method = "GET";
            next.Upload.reset();
        }
        // Checked after the change of method: a POST redirected by 302 to another server may go
        // on, having lost its body, while one redirected by 307 with an upload fails. The caller's
        // headers are dropped altogether.
        if (url->Origin() != origin) {
            if (next.Upload) throw IoException("Redirected to another server, which may not see what was sent");
            next.Headers.clear();
        }
        return std::make_unique<Exchange>(transfer, std::move(next), redirects + 1, shared);
    }

    int Status() const {
        long status = 0;
        curl.EasyGetinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
        return static_cast<int>(status);
    }

    /// Where the body goes, if not to memory.
    Files::Writer* DownloadFile() {
        // The file is made on the first call that sees a 2xx status. An error page therefore goes
        // to memory and creates no file.
        if (!answer.File && !order.DownloadFile.empty() && Status() / 100 == 2) {
            answer.File = std::make_unique<Files::Writer>(order.DownloadFile);
        }
        return answer.File.get();
    }

    void Receive(std::string_view bytes) {
        // The body of a redirect is not part of what the caller asked for.
        if (Status() / 100 != 3) transfer->Received += std::ssize(bytes);
        if (Files::Writer* file = DownloadFile()) {
            file->Append(bytes);
            // With 4000 bytes kept, a chunk of 1000 adds 96; later chunks add nothing. The
            // subtraction cannot wrap, because the file exists from the first chunk on and `Body`
            // never passes 4096.
            bytes = bytes.substr(0, KeptOfDownloadFile - answer.Body.size());
        }
        if (answer.Body.size() + bytes.size() > MaxBodyInMemory) throw IoException("The answer is too large");
        answer.Body += bytes;
    }

    static size_t OnData(char* data, size_t, size_t size, void* context) {
        auto& self = *static_cast<Exchange*>(context);
        // An exception must not pass through the library's C frames, so it is stored for
        // `Conclude` and the transfer is aborted.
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
        // The library also calls this when nothing has moved; `Activity` grows only if the sum of
        // both directions has changed.
        if (std::exchange(self.moved, received + sent) != received + sent) ++self.transfer->Activity;
        // `expected` is 0 while the length is unknown, and `Progress` then stays as it was.
        if (expected > 0 && self.Status() / 100 != 3) {
            self.transfer->Progress = static_cast<float>(received) / static_cast<float>(expected);
        }
        return 0;
    }

    // Declared first because the initialisers of `headers` and `handle` use it. `handle` is last
    // and so is destroyed first, before the header list and upload bytes it points to.
    const Library& curl = TheLibrary();
    std::shared_ptr<Transfer> transfer;
    Transfer::Order order;
    int redirects;
    CURLSH* shared;
    std::string origin;
    curl_off_t moved = 0;
    Transfer::Answer answer;
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers{nullptr, curl.SlistFreeAll};
    std::unique_ptr<CURL, void (*)(CURL*)> handle{curl.EasyInit(), curl.EasyCleanup};
};

// Answers with HTTP statuses, so a file looks like a server's reply: 200 with the content, or 404
// if it is missing, unreadable or not a regular file.
Transfer::Answer ReadFile(const std::string& path) {
    // A pipe or a device might never end.
    std::error_code missing;
    auto content = std::filesystem::is_regular_file(path, missing) ? Files::TryRead(path) : std::nullopt;
    return content ? Transfer::Answer{.Status = 200, .Body = std::move(*content)} : Transfer::Answer{.Status = 404};
}

}  // namespace

// Holds the library's handles for the transfer thread. `Wake` is the exception:
// `curl_multi_wakeup` may be called from other threads.
class TransferThread::Session {
public:
    Session() {
        curl.GlobalInit(CURL_GLOBAL_DEFAULT);
        shared = curl.ShareInit();
        // No lock functions are set, since only exchanges on this thread use the share.
        curl.ShareSetopt(shared, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl.ShareSetopt(shared, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        multi = curl.MultiInit();
        curl.MultiSetopt(multi, CURLMOPT_MAXCONNECTS, MaxIdleConnections);
    }

    // Exchanges go first, because a share cannot be cleaned up while a handle still uses it. Their
    // transfers get no `Finish`.
    ~Session() {
        while (!running.empty()) Remove(running.begin()->first);
        curl.MultiCleanup(multi);
        curl.ShareCleanup(shared);
        curl.GlobalCleanup();
    }

    void Begin(const std::shared_ptr<Transfer>& transfer, Transfer::Order order) {
        // The exchange is built inside `Continue` so that a bad address or option also ends as a
        // `Failure`.
        Continue(*transfer, [&] { return std::make_unique<Exchange>(transfer, std::move(order), 0, shared); });
    }

    /// Moves what can be moved, then sleeps until there is more or `Wake` is called.
    void Step() {
        for (auto entry = running.begin(); entry != running.end();) {
            // The iterator moves on before `Remove` takes the entry out. A cancelled exchange is
            // dropped without `Finish`.
            const auto& [handle, exchange] = *entry++;
            if (exchange->Owner().Cancelled) Remove(handle);
        }
        int count = 0;
        curl.MultiPerform(multi, &count);
        while (const CURLMsg* message = curl.MultiInfoRead(multi, &count)) {
            // Copied first, because removing the handle invalidates the message.
            const CURLcode code = message->data.result;
            const auto exchange = Remove(message->easy_handle);
            Continue(exchange->Owner(), [&] { return exchange->Conclude(code); });
        }
        // A wakeup sent before the sleep begins makes it return at once, so a transfer queued in
        // that gap does not wait.
        curl.MultiPoll(multi, nullptr, 0, std::numeric_limits<int>::max(), nullptr);
    }

    void Wake() { curl.MultiWakeup(multi); }

private:
    // Runs `next` and registers the exchange it returns; null means that the transfer is already
    // finished.
    void Continue(Transfer& transfer, FunctionRef<std::unique_ptr<Exchange>()> next) {
        try {
            if (auto exchange = next()) {
                curl.MultiAddHandle(multi, exchange->Handle());
                running.emplace(exchange->Handle(), std::move(exchange));
            }
        } catch (const std::exception& exception) {
            transfer.Finish({.Failure = exception.what()});
        }
    }

    // The handle must be in `running`. The caller receives the exchange, so it lives on through
    // `Conclude`.
    std::unique_ptr<Exchange> Remove(CURL* handle) {
        curl.MultiRemoveHandle(multi, handle);
        return std::move(running.extract(handle).mapped());
    }

    const Library& curl = TheLibrary();
    CURLSH* shared;
    CURLM* multi;
    std::map<CURL*, std::unique_ptr<Exchange>> running;
};

const char* const TransferThread::LibraryFile = PRAXIM_TRANSFER_LIBRARY;

bool TransferThread::IsLibraryLoaded() {
    // `RTLD_NOLOAD` loads nothing but does count a reference if the library is there, which
    // `dlclose` gives back.
    void* module = dlopen(LibraryFile, RTLD_LAZY | RTLD_NOLOAD);
    if (module) dlclose(module);
    return module;
}

void TransferThread::OpenLibrary(const char* file) {
    // Throws if the file cannot be loaded or lacks a function. The table is discarded, so
    // `TheLibrary` keeps its own.
    Open(file);
}

std::optional<Url> TransferThread::ReadAsLibrary(std::string_view address) {
    return TheLibrary().Read(address);
}

// `Run` may start before the constructor returns, so the members it uses must be declared ahead of
// `thread`.
TransferThread::TransferThread() : thread([this](std::stop_token stop) { Run(stop); }) {}

TransferThread::~TransferThread() {
    // Requested before the wake, so that the loop finds the request when it comes out of its
    // sleep.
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
    // A transfer still in the queue is begun all the same, but `Step` removes it before anything
    // is sent.
    transfer.Cancelled = true;
    Wake();
}

void TransferThread::Wake() {
    const std::lock_guard lock(mutex);
    // The thread sleeps in one of two places: in the session's poll once there is a session, on
    // `arrived` before that.
    if (session) session->Wake();
    arrived.notify_one();
}

void TransferThread::Run(std::stop_token stop) {
    IgnoreBrokenPipesOnThisThread();
    std::unique_lock lock(mutex);
    while (!stop.stop_requested()) {
        // Until the first transfer over the network, nothing loads the transfer library.
        if (!session) arrived.wait(lock, stop, [this] { return !arrivals.empty(); });
        const auto taken = std::exchange(arrivals, {});
        // `Step` may sleep for long, and `Start` and `Cancel` need the mutex to wake it; `Begin`
        // takes it as well.
        lock.unlock();
        for (const auto& transfer : taken) Begin(transfer);
        if (session) session->Step();
        lock.lock();
    }
    lock.unlock();
    session.reset();
}

void TransferThread::Begin(const std::shared_ptr<Transfer>& transfer) {
    Transfer::Order order = transfer->TakeOrder();
    // File addresses are answered here and do not cause the library to be loaded.
    if (const auto path = Url::FilePathOf(order.Address)) return transfer->Finish(ReadFile(*path));
    if (!session) {
        FirstFrame::AwaitShown();
        try {
            // Built without the lock, as loading can take a while, then published under it because
            // `Wake` reads `session` from other threads.
            auto made = std::make_unique<Session>();
            const std::lock_guard lock(mutex);
            session = std::move(made);
        } catch (const IoException& failure) {
            // Only this transfer fails. `session` stays null, so the next one tries to load the
            // library again.
            return transfer->Finish({.Failure = failure.what()});
        }
    }
    session->Begin(transfer, std::move(order));
}

}  // namespace Praxim
