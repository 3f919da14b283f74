#pragma once

#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace Praxim {

class Transfer;

/// Runs any number of transfers side by side on one thread, over connections that it keeps open between them.
class TransferThread {
public:
    TransferThread();
    ~TransferThread();

    void Start(std::shared_ptr<Transfer> transfer);
    void Cancel(Transfer& transfer);

private:
    class Session;

    void Run(std::stop_token stop);
    void Wake();

    std::mutex mutex;
    std::vector<std::shared_ptr<Transfer>> arrivals;
    /// Made on the thread, so that loading the TLS library holds up no frame.
    std::unique_ptr<Session> session;
    std::jthread thread;
};

}  // namespace Praxim
