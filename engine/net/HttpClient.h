#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "engine/net/TransferThread.h"
#include "engine/net/WebRequest.h"

namespace Praxim {

class Engine;

/// The run's requests in flight: starts them, watches their clocks and completes them. `WebRequest::Send` is the way
/// in.
class HttpClient : public Trackable {
public:
    static constexpr int MaxDownloadsPerServer = 6;

    explicit HttpClient(Engine& engine);

    void Add(std::shared_ptr<WebRequest> request, ActionOf<WebRequest&> completed);

private:
    struct Job {
        std::shared_ptr<WebRequest> request;
        ActionOf<WebRequest&> completed;
        /// The server whose queue a download stands in; empty for other requests.
        std::string queue;
        /// Null while it waits its turn.
        std::shared_ptr<Transfer> transfer;
        double startedAt = 0, activeAt = 0;
        int64_t activity = 0;
    };

    void Update();
    void TryStart(Job& job);
    void Watch(Job& job);
    void Release(Job& job);

    std::list<Job> jobs;
    std::map<std::string, int> runningDownloads;
    TransferThread thread;
};

}  // namespace Praxim
