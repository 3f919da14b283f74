/*
 * Runs a small TCP server for a local tool on one network thread, started by the constructor and
 * joined by `Stop`. `Run` alone holds the list of connections and does their reading, writing and
 * closing, so that list needs no lock. Other threads reach it in two ways: `Send` puts bytes in
 * `outgoing` under `outgoingMutex`, and `Wake` makes an eventfd readable so that `poll` returns
 * early. `Flush` then empties the queue on the network thread, where the handlers and the `sent`
 * callbacks run too.
 */
#include "engine/net/LoopbackServer.h"

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"

namespace Praxim {
namespace {

std::string LastError() {
    return std::strerror(errno);
}

/// Closes a connection, letting the peer have what is still queued for up to a second.
void CloseLingering(int connection) {
    // The sockets are blocking, so `close` itself does the waiting. `Run` closes the remaining
    // connections one after another, and these waits can add up.
    const linger lingering{.l_onoff = 1, .l_linger = 1};
    setsockopt(connection, SOL_SOCKET, SO_LINGER, &lingering, sizeof lingering);
    shutdown(connection, SHUT_WR);
    close(connection);
}

}  // namespace

LoopbackServer::LoopbackServer(uint16_t wantedPort, Handlers handlers) : handlers(std::move(handlers)) {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (listener < 0) throw IoException("No socket: " + LastError());
    const int reuse = 1;
    // Lets a restarted program take the port again while connections of its last run are still in
    // TIME_WAIT.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(wantedPort);
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 100) != 0) {
        // Read before `close`, which may change `errno`.
        const std::string error = LastError();
        close(listener);
        throw IoException(fmt::format("Cannot listen on 127.0.0.1:{}: {}", wantedPort, error));
    }
    // With port 0 the system picks the number, so the real one has to be read back.
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Started last, because `Run` uses `listener` and `wake` at once.
    thread = std::thread(&LoopbackServer::Run, this);
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

void LoopbackServer::Send(std::string bytes, std::function<void(size_t, std::string)> sent) {
    if (!running) return;
    {
        const std::scoped_lock lock(outgoingMutex);
        outgoing.push_back({std::move(bytes), std::move(sent)});
    }
    Wake();
}

void LoopbackServer::Stop() {
    // A second call, such as the destructor's after an explicit `Stop`, finds the thread joined
    // and does nothing. The flag goes down before the wake so that the loop sees it on waking, and
    // `wake` is closed after the join because the thread polls it until then.
    if (!thread.joinable()) return;
    running = false;
    Wake();
    thread.join();
    close(wake);
}

void LoopbackServer::Wake() const {
    // Adds to the eventfd's counter: three sends before the next `poll` leave 3, and a single read
    // clears it.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
}

void LoopbackServer::Run() {
    std::vector<int> connections;
    std::string buffer(1024, '\0');
    const auto end = [&](int connection) {
        std::erase(connections, connection);
        close(connection);
        if (handlers.Closed) handlers.Closed(connection);
    };
    while (running) {
        // Index 0 is the listener and 1 the eventfd; connections start at 2. Being a copy, the
        // list can be walked below while `end` removes entries from `connections`.
        std::vector<pollfd> watched{{listener, POLLIN, 0}, {wake, POLLIN, 0}};
        for (const int connection : connections) watched.push_back({connection, POLLIN, 0});
        if (poll(watched.data(), watched.size(), 100) < 0) {
            if (errno == EINTR) continue;
            Logger::Error("The loopback server's wait failed: " + LastError());
            break;
        }
        // Cleared before `Flush` takes the queue. The other way round, a `Send` in between would
        // lose its wake, and its bytes would lie until the 100 ms timeout.
        if (watched[1].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t read = ::read(wake, &count, sizeof count);
        }
        Flush(connections.empty() ? -1 : connections.back());
        for (size_t index = 2; index < watched.size(); ++index) {
            const int connection = watched[index].fd;
            if (!(watched[index].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            // Takes at most 1024 bytes a round. The rest keeps the connection readable, so the
            // next `poll` returns at once.
            const ssize_t got = recv(connection, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            // Nothing more comes once the tool has closed its side.
            if (got <= 0 || !handlers.Received(connection, std::string_view(buffer.data(), static_cast<size_t>(got)))) {
                end(connection);
            }
        }
        if (watched[0].revents & POLLIN) {
            sockaddr_in peer{};
            socklen_t length = sizeof peer;
            const int connection = accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
            if (connection < 0) continue;
            // Bound to the loopback address, it should meet nobody else; a peer from elsewhere is refused all the same.
            if (peer.sin_family != AF_INET || ntohl(peer.sin_addr.s_addr) >> 24 != 127) {
                Logger::Warning("Refused a connection from outside this machine.");
                close(connection);
                continue;
            }
            connections.push_back(connection);
            if (handlers.Accepted) handlers.Accepted(connection);
        }
    }
    // Bytes queued just before `Stop` may have missed the loop's own flush.
    Flush(connections.empty() ? -1 : connections.back());
    for (const int connection : connections) {
        CloseLingering(connection);
        if (handlers.Closed) handlers.Closed(connection);
    }
    close(listener);
}

void LoopbackServer::Flush(int connection) {
    std::vector<Outgoing> taken;
    {
        // Swapping the queue out lets the callbacks run without the lock, so one of them may call
        // `Send` again.
        const std::scoped_lock lock(outgoingMutex);
        taken.swap(outgoing);
    }
    for (Outgoing& message : taken) {
        size_t sent = 0;
        std::string failure = connection < 0 ? "no tool is connected" : "";
        // A tool that does not read loses what does not fit, rather than holding up the thread.
        while (connection >= 0 && sent < message.bytes.size()) {
            // May take only part: if 6000 of 10000 bytes fit, the next call fails with EAGAIN and
            // the callback gets 6000 with that error's text.
            const ssize_t wrote = ::send(connection, message.bytes.data() + sent, message.bytes.size() - sent,
                                         MSG_NOSIGNAL | MSG_DONTWAIT);
            if (wrote < 0) {
                if (errno == EINTR) continue;
                failure = LastError();
                break;
            }
            sent += static_cast<size_t>(wrote);
        }
        if (message.sent) message.sent(sent, std::move(failure));
    }
}

}  // namespace Praxim
