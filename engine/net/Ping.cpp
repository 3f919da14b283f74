/*
 * Sends one ICMP echo request in the constructor and lets `IsDone` look for the reply without
 * blocking. An open `socket` means that an answer is still awaited; a bad address, a failed send,
 * an error or the reply itself leaves it closed, and `IsDone` then returns true.
 */
#include "engine/net/Ping.h"

#include <array>
#include <cerrno>
#include <cstdint>

#include <arpa/inet.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>

#include "engine/net/Network.h"

namespace Praxim {

Ping::Ping(const std::string& address) {
    sockaddr_in target{.sin_family = AF_INET};
    if (Network::IsSwitchedOff() || inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) return;

    // Ordinary users get the first kind where the system allows it, administrators always the second.
    const auto open = [](int kind) { return ::socket(AF_INET, kind | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP); };
    socket = Descriptor(open(SOCK_DGRAM));
    raw = !socket;
    if (raw) socket = Descriptor(open(SOCK_RAW));

    // The other header fields are zero, so the sum is the single word 0x0800 and the checksum its
    // complement, 0xF7FF.
    const icmphdr echo{.type = ICMP_ECHO, .checksum = htons(static_cast<uint16_t>(~(ICMP_ECHO << 8)))};
    if (connect(socket.Number(), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 ||
        send(socket.Number(), &echo, sizeof echo, 0) < 0) {
        socket = Descriptor();
    }
}

bool Ping::IsDone() {
    while (socket) {
        std::array<uint8_t, 128> packet{};
        const ssize_t size = recv(socket.Number(), packet.data(), packet.size(), 0);
        if (size < 0 && errno == EAGAIN) return false;
        // A raw socket delivers the IP header too. Its length is the low four bits in words of 4
        // bytes: 0x45 gives 5 * 4 = 20.
        const int ipHeaderSize = raw ? (packet[0] & 0xF) * 4 : 0;
        if (size > ipHeaderSize) {
            // Other ICMP packets can arrive first, such as our own request when a raw socket pings
            // this machine.
            if (packet.at(ipHeaderSize) != ICMP_ECHOREPLY) continue;
            time = static_cast<int>((std::chrono::steady_clock::now() - sent) / std::chrono::milliseconds(1));
        }
        socket = Descriptor();
    }
    return true;
}

}  // namespace Praxim
