#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Praxim::Author {

/// The link's framing: each message stands between two delimiters, three U+00A4 characters, and its fields are
/// separated by ";". This side knows only the wire.
inline constexpr std::string_view Delimiter = "\xC2\xA4\xC2\xA4\xC2\xA4";
inline constexpr uint16_t DefaultPort = 8001;

/// Throws `std::invalid_argument` for a field that holds ";" or the delimiter, which no frame can carry.
std::string Frame(const std::vector<std::string>& fields);

/// The message that a command of the tool's own words stands for, such as {"language", "norwegian"}; an unknown
/// command or a wrong number of words throws `std::invalid_argument`.
std::vector<std::string> CommandFields(const std::vector<std::string>& words);

/// A connection to a running application's link, on 127.0.0.1.
class Connection {
public:
    /// Throws `std::runtime_error` when nothing listens there.
    explicit Connection(uint16_t port = DefaultPort);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Send(const std::vector<std::string>& fields) { SendBytes(Frame(fields)); }
    /// Bytes as they stand, framed or not.
    void SendBytes(std::string_view bytes);
    /// What the application has sent, waiting up to the time for something to arrive; none once it has closed.
    std::optional<std::string> Receive(std::chrono::milliseconds wait);
    /// Whether the application has closed its side, as far as can be seen at once.
    bool IsClosedByPeer();

private:
    int socket = -1;
};

}  // namespace Praxim::Author
