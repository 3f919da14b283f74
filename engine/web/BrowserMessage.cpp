/*
 * Turns messages into bytes and back. Encode writes a fixed header, then Text and Detail with
 * nothing between them; Read takes the header first and learns from its two sizes how much more to
 * wait for. The header is copied as it lies in memory, so both programs must agree on its layout.
 */
#include "engine/web/BrowserMessage.h"

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace Praxim {
namespace {

// Room for four bytes to each pixel of the largest picture: 4 * 4096 * 4096 = 67,108,864.
constexpr size_t LongestText = 4 * BrowserMessage::MaxSide * BrowserMessage::MaxSide;

struct Header {
    BrowserMessage::Kind what;
    int32_t page;
    std::array<int32_t, 4> numbers;
    size_t textSize, detailSize;
};

// A stream may hand over less than was asked for, hence the loop. A size of 0 succeeds without
// touching the socket.
bool Receive(int socket, void* target, size_t size) {
    for (size_t received = 0; received < size;) {
        const ssize_t count =
            TEMP_FAILURE_RETRY(recv(socket, static_cast<char*>(target) + received, size - received, 0));
        if (count <= 0) return false;
        received += count;
    }
    return true;
}

bool ReceiveText(int socket, std::string& text, size_t size) {
    // Checked before resizing, so that a garbled size does not claim memory.
    if (size > LongestText) return false;
    text.resize(size);
    return Receive(socket, text.data(), size);
}

}  // namespace

std::string BrowserMessage::Encode() const {
    const Header header{What, Page, Numbers, Text.size(), Detail.size()};
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) + Text + Detail;
}

std::optional<BrowserMessage> BrowserMessage::Read(int socket) {
    Header header{};
    if (!Receive(socket, &header, sizeof header)) return std::nullopt;
    BrowserMessage message{header.what, header.page, header.numbers};
    if (!ReceiveText(socket, message.Text, header.textSize) ||
        !ReceiveText(socket, message.Detail, header.detailSize)) {
        return std::nullopt;
    }
    return message;
}

}  // namespace Praxim
