/*
 * Takes an address apart into one normal form, so that two spellings of one server compare equal,
 * and translates text to and from percent escapes. Parse cuts from the front: the scheme, then
 * everything up to the path, then fragment and query. Origin and IsLoopback work on the fields
 * that it filled and rely on their form, such as a lower-case host and a port that is filled in. A
 * malformed address makes Parse return nothing rather than throw.
 */
#include "engine/net/Url.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include <arpa/inet.h>
#include <fmt/format.h>

#include "engine/core/Strings.h"

namespace Praxim {
namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAlphanumericOr(char c, std::string_view others) {
    return IsLetter(c) || (c >= '0' && c <= '9') || others.find(c) != others.npos;
}

// Bytes from 0x80 up pass, which lets names in UTF-8 through; a percent sign does not, so a host
// with escapes is refused.
bool IsHostByte(char c) {
    return IsAlphanumericOr(c, "-._~") || static_cast<unsigned char>(c) >= 0x80;
}

int DefaultPort(std::string_view scheme) {
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    return scheme == "ftp" ? 21 : 0;
}

/// Takes out "." and ".." segments, as a server would resolve them.
std::string WithoutDotSegments(std::string_view path) {
    // The path is empty or starts with a slash, since Parse ends the authority at the first of
    // "/?#". Each round can therefore drop one byte before it reads a segment.
    std::vector<std::string_view> kept;
    while (!path.empty()) {
        path.remove_prefix(1);
        const std::string_view segment = path.substr(0, path.find('/'));
        path.remove_prefix(segment.size());
        if (segment == "..") {
            if (!kept.empty()) kept.pop_back();
        } else if (segment != ".") {
            kept.push_back(segment);
            continue;
        }
        // A path that ends in a dot segment keeps a closing slash: "/a/b/.." gives "/a/", whereas
        // "/a/../b" gives "/b".
        if (path.empty()) kept.emplace_back();
    }
    std::string result;
    for (const std::string_view segment : kept) (result += '/') += segment;
    return result.empty() ? "/" : result;
}

}  // namespace

// Strict where parsers are known to differ, such as a second "@" or a host in another notation: transfers refuse an
// address that the transfer library reads otherwise (see the transfer thread), so what this says is what is reached.
std::optional<Url> Url::Parse(std::string_view address) {
    // The cast matters where char is signed: a UTF-8 byte would be negative there and count as a
    // control character.
    if (std::ranges::any_of(address, [](char c) { return static_cast<unsigned char>(c) < ' ' || c == 0x7f; })) {
        return std::nullopt;
    }
    const std::string scheme = SchemeOf(address);
    // The bound is for an empty address, where substr would otherwise throw.
    std::string_view rest = address.substr(std::min(scheme.size() + 1, address.size()));
    if (scheme.empty() || !rest.starts_with("//")) return std::nullopt;
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    rest.remove_prefix(authority.size());
    // A user name and password are dropped and reach no field of the result.
    if (const size_t at = authority.rfind('@'); at != authority.npos) {
        if (authority.substr(0, at).find('@') != authority.npos) return std::nullopt;
        authority.remove_prefix(at + 1);
    }

    std::string host;
    if (authority.starts_with('[')) {
        const size_t end = authority.find(']');
        in6_addr numeric{};
        char text[INET6_ADDRSTRLEN] = {};
        if (end == authority.npos ||
            inet_pton(AF_INET6, std::string(authority.substr(1, end - 1)).c_str(), &numeric) != 1 ||
            !inet_ntop(AF_INET6, &numeric, text, sizeof text)) {
            return std::nullopt;
        }
        // The address is rewritten in its shortest form, so "[0:0:0:0:0:0:0:1]" becomes "[::1]",
        // the spelling that IsLoopback looks for.
        host = fmt::format("[{}]", text);
        authority.remove_prefix(end + 1);
    } else {
        host = Strings::ToLowerAscii(authority.substr(0, authority.find(':')));
        // This has to come before the host is rewritten below, while its length is still that of
        // the text in the address.
        authority.remove_prefix(host.size());
        if (host.empty() || !std::ranges::all_of(host, IsHostByte)) return std::nullopt;
        // A number in another notation, such as "127.1" or "0x7f000001", names the address in dotted decimals.
        in_addr numeric{};
        char text[INET_ADDRSTRLEN] = {};
        if (inet_aton(host.c_str(), &numeric) && inet_ntop(AF_INET, &numeric, text, sizeof text)) host = text;
    }
    if (!authority.empty() && authority[0] != ':') return std::nullopt;
    // What is left is empty or begins with a colon; "host:" counts as naming no port and gets the
    // scheme's own.
    const std::string_view digits = authority.substr(std::min<size_t>(1, authority.size()));
    const std::optional<int> port = digits.empty() ? DefaultPort(scheme) : Strings::ParseNumber<int>(digits);
    if (!port || *port < 0 || *port > 65535 ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }

    // The fragment goes first, since it may hold a question mark: "/a?b#c?d" has the query "b" and
    // the fragment "c?d".
    const size_t hash = rest.find('#');
    const std::string_view fragment = hash == rest.npos ? "" : rest.substr(hash + 1);
    rest = rest.substr(0, hash);
    const size_t question = rest.find('?');
    return Url{
        .Scheme = scheme,
        .Host = std::move(host),
        .Port = *port,
        .Path = WithoutDotSegments(rest.substr(0, question)),
        .Query = std::string(question == rest.npos ? "" : rest.substr(question + 1)),
        .Fragment = std::string(fragment),
    };
}

std::string Url::Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (IsAlphanumericOr(c, "-._~")) {
            escaped += c;
        } else {
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

std::string Url::EscapeStrayBytes(std::string_view address) {
    std::string escaped;
    // A percent sign stays, so escapes already there are not encoded twice: "a b%20c" becomes
    // "a%20b%20c".
    for (const char c : address) escaped += c > ' ' && c <= '~' ? std::string(1, c) : Escape({&c, 1});
    return escaped;
}

std::string Url::Unescape(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both digits have to be read, so "%4g" and a "%" at the end stay as they are. Nothing is
        // decoded twice: "%2541" gives "%41".
        const bool escape = text[0] == '%' && text.size() >= 3 &&
                            std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        plain += escape ? static_cast<char>(byte) : text[0];
        text.remove_prefix(escape ? 3 : 1);
    }
    return plain;
}

std::string Url::UnescapeField(std::string_view text) {
    // Pluses go first; after decoding, a real plus from "%2B" would become a space as well.
    return Unescape(Strings::Replace(text, "+", " "));
}

std::string_view Url::WithoutQuery(std::string_view address) {
    return address.substr(0, address.find_first_of("?#"));
}

std::string Url::SchemeOf(std::string_view address) {
    const std::string_view scheme = address.substr(0, address.find(':'));
    // Without a colon the scheme is as long as the address and is refused; the same test keeps
    // address[0] from being read in an empty text. "localhost:80" does yield "localhost", which
    // Parse then turns down for want of "//".
    const bool valid = scheme.size() < address.size() && IsLetter(address[0]) &&
                       std::ranges::all_of(scheme, [](char c) { return IsAlphanumericOr(c, "+-."); });
    return valid ? Strings::ToLowerAscii(scheme) : "";
}

bool Url::IsWeb(std::string_view address) {
    const std::string scheme = SchemeOf(address);
    return scheme == "http" || scheme == "https";
}

std::optional<std::string> Url::FilePathOf(std::string_view address) {
    constexpr std::string_view prefix = "file://";
    if (!Strings::EqualsIgnoringAsciiCase(address.substr(0, prefix.size()), prefix)) return std::nullopt;
    return std::string(address.substr(prefix.size()));
}

std::string Url::Origin() const {
    return fmt::format("{}://{}:{}", Scheme, Host, Port);
}

bool Url::IsLoopback() const {
    in_addr numeric{};
    if (inet_pton(AF_INET, Host.c_str(), &numeric) == 1) return ntohl(numeric.s_addr) >> 24 == IN_LOOPBACKNET;
    return Host == "localhost" || Host == "[::1]";
}

}  // namespace Praxim
