#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/net/Url.h"

namespace Praxim {

class Transfer;

/// Runs any number of transfers side by side on one thread, over connections that it keeps open between them.
class TransferThread {
public:
    TransferThread();
    ~TransferThread();

    void Start(std::shared_ptr<Transfer> transfer);
    void Cancel(Transfer& transfer);

    /// The file of the transfer library, which the first transfer over the network opens rather than the program's
    /// start: with the thirty libraries that it needs it takes longer to load than the window takes to open.
    static const char* const LibraryFile;
    /// Whether the transfer library is in this process, opened by a transfer or by anything else.
    static bool IsLibraryLoaded();
    /// Opens the transfer library of that file and finds its functions. Throws an `IoException` that says in one line
    /// why it cannot.
    static void OpenLibrary(const char* file);
    /// The address as the transfer library reads it, with the scheme and host in lower case as `Url::Parse` gives them.
    static std::optional<Url> ReadAsLibrary(std::string_view address);

private:
    class Session;

    void Run(std::stop_token stop);
    void Begin(const std::shared_ptr<Transfer>& transfer);
    void Wake();

    std::mutex mutex;
    std::vector<std::shared_ptr<Transfer>> arrivals;
    std::condition_variable_any arrived;
    /// Made on the thread by the first transfer over the network, so that loading the transfer library and its TLS
    /// library holds up no frame, and a program that makes no such transfer never loads them.
    std::unique_ptr<Session> session;
    std::jthread thread;
};

}  // namespace Praxim
