/*
 * Turns the tool's command words into framed messages and carries them over a TCP connection to
 * the application on the loopback address. CommandFields checks the words against a table and
 * gives the fields, Frame joins those into one message, and a Connection writes it out and reads
 * back raw bytes. Bad input throws std::invalid_argument before anything is sent, while socket
 * failures throw std::runtime_error.
 */
#include "tools/author/AuthorClient.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Praxim::Author {
namespace {

// The first field sent, and how many words must follow the command word.
struct Command {
    std::string_view type;
    size_t arguments;
};

const std::map<std::string_view, Command>& Commands() {
    static const std::map<std::string_view, Command> commands{
        {"reload", {"ReloadResources", 0}},    {"language", {"SetLanguage", 1}},
        {"data-folder", {"SetDataFolder", 1}}, {"play-all", {"PlayAllScenarios", 0}},
        {"scenario", {"PlayScenario", 1}},     {"element", {"PlayMinigameElement", 2}},
        {"resolution", {"SetResolution", 2}},
    };
    return commands;
}

}  // namespace

std::string Frame(const std::vector<std::string>& fields) {
    for (const std::string& field : fields) {
        if (field.find(';') != std::string::npos || field.find(Delimiter) != std::string::npos) {
            throw std::invalid_argument("A field cannot hold \";\" or the delimiter: " + field);
        }
    }
    // {"SetLanguage", "norwegian"} becomes the delimiter, SetLanguage;norwegian, and the delimiter
    // again.
    return fmt::format("{}{}{}", Delimiter, fmt::join(fields, ";"), Delimiter);
}

std::vector<std::string> CommandFields(const std::vector<std::string>& words) {
    if (words.empty()) throw std::invalid_argument("No command.");
    const auto command = Commands().find(words.front());
    if (command == Commands().end()) throw std::invalid_argument("No such command: " + words.front());
    // The empty check above keeps this subtraction from wrapping below zero.
    if (words.size() - 1 != command->second.arguments) {
        throw std::invalid_argument(fmt::format("{} takes {} arguments.", words.front(), command->second.arguments));
    }
    std::vector<std::string> fields{std::string(command->second.type)};
    fields.insert(fields.end(), words.begin() + 1, words.end());
    // The application reads a folder by its full path.
    if (words.front() == "data-folder") fields[1] = std::filesystem::absolute(fields[1]).lexically_normal().string();
    return fields;
}

Connection::Connection(uint16_t port) {
    socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket < 0) throw std::runtime_error(std::string("No socket: ") + std::strerror(errno));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const std::string error = std::strerror(errno);
        // The error text is taken first because close may change errno. The destructor does not
        // run when a constructor throws, so the descriptor has to be closed here.
        close(socket);
        throw std::runtime_error(fmt::format("No application listens on 127.0.0.1:{}: {}", port, error));
    }
}

Connection::~Connection() {
    close(socket);
}

void Connection::SendBytes(std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL
        // turns a broken connection into an error instead of a SIGPIPE that would end the process.
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("Sending failed: ") + std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
}

std::optional<std::string> Connection::Receive(std::chrono::milliseconds wait) {
    pollfd watched{socket, POLLIN, 0};
    // An empty string means nothing to read yet, unlike nullopt, so a caller can keep polling.
    if (poll(&watched, 1, static_cast<int>(wait.count())) <= 0) return std::string();
    std::string buffer(1024, '\0');
    const ssize_t got = recv(socket, buffer.data(), buffer.size(), 0);
    if (got <= 0) return std::nullopt;
    buffer.resize(static_cast<size_t>(got));
    return buffer;
}

bool Connection::IsClosedByPeer() {
    pollfd watched{socket, POLLIN, 0};
    if (poll(&watched, 1, 0) <= 0) return false;
    char byte = 0;
    // Peeking leaves a waiting byte for Receive. recv gives 0 only at the end of the stream, so
    // unread data still counts as open.
    return recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

}  // namespace Praxim::Author
