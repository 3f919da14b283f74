#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/ChildProcess.h"
#include "engine/platform/Handles.h"
#include "engine/web/BrowserMessage.h"

namespace Praxim {

/// The running browser program, which ends with this object. However the program behaves, no call blocks.
class BrowserProcess {
public:
    /// Throws `IoException`.
    BrowserProcess();
    ~BrowserProcess();

    int Id() const { return process->Id(); }

    void Send(const BrowserMessage& message);

    struct Mail {
        /// Of a page's pictures, only the latest is among them.
        std::vector<BrowserMessage> Messages;
        /// The program is gone.
        bool IsLast = false;
    };
    /// Sends what could not be sent before, and gives what has arrived.
    Mail Exchange();

private:
    void Flush();
    void Listen();

    Descriptor socket;
    std::optional<ChildProcess> process;
    std::string outbox;

    std::mutex mutex;
    Mail inbox;
    std::jthread listener;
};

}  // namespace Praxim
