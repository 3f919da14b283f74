#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Praxim {

/// A TCP server on 127.0.0.1 only, for a tool on the same machine, with a network thread of its own: it accepts
/// connections, hands what each one sends to `Received` on that thread, and sends to the connection accepted last.
/// Made and ended on the main thread; its end joins the thread, allowing a second for bytes still queued.
class LoopbackServer {
public:
    struct Handlers {
        /// Network thread: a connection came, by its number.
        std::function<void(int connection)> Accepted;
        /// Network thread: bytes of a connection, in order. Returning false closes it.
        std::function<bool(int connection, std::string_view bytes)> Received;
        /// Network thread: a connection ended, by either side.
        std::function<void(int connection)> Closed;
    };

    /// Listens at once. Throws `IoException` when the port cannot be had; port 0 takes one that is free.
    LoopbackServer(uint16_t port, Handlers handlers);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t Port() const { return port; }
    bool IsRunning() const { return running; }

    /// Any thread. Queues the bytes for the connection accepted last; with none, they are dropped. `Sent` is told
    /// on the network thread how many went out, or why none did.
    void Send(std::string bytes, std::function<void(size_t sent, std::string failure)> sent = nullptr);
    /// Ends the thread and every connection. Further sends are dropped.
    void Stop();

private:
    struct Outgoing {
        std::string bytes;
        std::function<void(size_t, std::string)> sent;
    };

    void Run();
    void Flush(int connection);
    void Wake() const;

    Handlers handlers;
    int listener = -1;
    int wake = -1;
    uint16_t port = 0;
    std::atomic<bool> running = true;
    std::mutex outgoingMutex;
    std::vector<Outgoing> outgoing;
    std::thread thread;
};

}  // namespace Praxim
