#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/platform/Files.h"
#include "engine/scene/Background.h"

namespace Praxim {

/// What passes between the main thread and the transfer thread for one request.
class Transfer {
public:
    struct Order {
        std::string Method, Address;
        WebHeaders Headers;
        std::optional<WebBody> Upload;
        std::filesystem::path DownloadFile;
    };

    struct Answer {
        /// Why there is no whole answer; empty when there is one.
        std::string Failure;
        int Status = 0;
        WebHeaders Headers;
        std::string Body;
        /// The download, on disk but not yet under its name.
        std::unique_ptr<Files::Writer> File;
    };

    Transfer(Order order, Mailbox::Pending pending) : order(std::move(order)), pending(std::move(pending)) {}

    /// For the transfer thread, once.
    Order TakeOrder() { return std::move(order); }
    void Finish(Answer result) {
        answer = std::move(result);
        finished = true;
        pending.reset();
    }

    bool IsFinished() const { return finished; }
    /// For the main thread, once it is finished.
    Answer TakeAnswer() { return std::move(answer); }

    std::atomic<bool> Cancelled = false;
    /// Grows whenever something moves in either direction.
    std::atomic<int64_t> Activity = 0;
    std::atomic<int64_t> Received = 0;
    std::atomic<float> Progress = 0;

private:
    Order order;
    Mailbox::Pending pending;
    Answer answer;
    std::atomic<bool> finished = false;
};

}  // namespace Praxim
