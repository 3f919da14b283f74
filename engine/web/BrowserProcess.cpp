/*
 * Carries messages between the engine and the program with the help of a listener thread. That
 * thread waits in Read and fills the inbox, which Exchange empties under the same mutex. The
 * outbox is touched only by the calling side, and keeps in order what the socket has not yet
 * taken. Once a read fails, IsLast is set and stays set.
 */
#include "engine/web/BrowserProcess.h"

#include <sys/socket.h>

#include "engine/core/Exceptions.h"
#include "engine/platform/Files.h"

namespace Praxim {

BrowserProcess::BrowserProcess() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw IoException("Cannot talk to the browser");
    socket = Descriptor(ends[0]);
    const Descriptor theirs(ends[1]);
    process.emplace(std::vector<std::string>{Files::InstallFolder() / "bin/praxim-browser"}, &theirs);
    listener = std::jthread([this] { Listen(); });
}

BrowserProcess::~BrowserProcess() {
    // Wakes the listener from its read. The thread is the last member and so is joined first,
    // which could otherwise wait forever.
    shutdown(socket.Number(), SHUT_RDWR);
    // It stores nothing, so there is no orderly end to wait for.
    process->Kill();
}

void BrowserProcess::Send(const BrowserMessage& message) {
    outbox += message.Encode();
    Flush();
}

BrowserProcess::Mail BrowserProcess::Exchange() {
    Flush();
    const std::lock_guard lock(mutex);
    return {std::exchange(inbox.Messages, {}), inbox.IsLast};
}

void BrowserProcess::Flush() {
    if (outbox.empty()) return;
    // A full socket or a vanished program gives an error here, not a wait or a signal. If 60 of
    // 100 bytes are taken, the other 40 stay for the next Flush.
    const ssize_t sent = send(socket.Number(), outbox.data(), outbox.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent > 0) outbox.erase(0, sent);
}

void BrowserProcess::Listen() {
    while (std::optional<BrowserMessage> message = BrowserMessage::Read(socket.Number())) {
        const std::lock_guard lock(mutex);
        if (message->What == BrowserMessage::Kind::Picture) {
            // A newer picture makes an uncollected one of the same page useless, so pictures do
            // not pile up between exchanges.
            std::erase_if(inbox.Messages, [&](const BrowserMessage& earlier) {
                return earlier.What == message->What && earlier.Page == message->Page;
            });
        }
        inbox.Messages.push_back(std::move(*message));
    }
    const std::lock_guard lock(mutex);
    inbox.IsLast = true;
}

}  // namespace Praxim
