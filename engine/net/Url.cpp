#include "engine/net/Url.h"

#include <algorithm>
#include <charconv>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/platform/Handles.h"

namespace Praxim {
namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAlphanumericOr(char c, std::string_view others) {
    return IsLetter(c) || (c >= '0' && c <= '9') || others.find(c) != others.npos;
}

std::string Piece(CURLU* url, CURLUPart which, unsigned flags = 0) {
    char* text = nullptr;
    curl_url_get(url, which, &text, flags);
    const Owned<char, curl_free> owned(text);
    return text ? text : "";
}

}  // namespace

// The parser is the one that transfers use, so the two never disagree about which host an address names.
std::optional<Url> Url::Parse(std::string_view address) {
    if (address.find('\0') != address.npos) return std::nullopt;
    const Owned<CURLU, curl_url_cleanup> parsed(curl_url());
    const unsigned flags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE;
    if (curl_url_set(parsed.get(), CURLUPART_URL, std::string(address).c_str(), flags) != CURLUE_OK) {
        return std::nullopt;
    }
    Url url{
        .Scheme = Strings::ToLowerAscii(Piece(parsed.get(), CURLUPART_SCHEME)),
        .Host = Strings::ToLowerAscii(Piece(parsed.get(), CURLUPART_HOST)),
        .Port = Strings::ParseNumber<int>(Piece(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT)).value_or(0),
        .Path = Piece(parsed.get(), CURLUPART_PATH),
        .Query = Piece(parsed.get(), CURLUPART_QUERY),
        .Fragment = Piece(parsed.get(), CURLUPART_FRAGMENT),
    };
    if (url.Host.empty()) return std::nullopt;
    return url;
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
    for (const char c : address) escaped += c > ' ' && c <= '~' ? std::string(1, c) : Escape({&c, 1});
    return escaped;
}

std::string Url::Unescape(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        unsigned char byte = 0;
        const bool escape = text[0] == '%' && text.size() >= 3 &&
                            std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        plain += escape ? static_cast<char>(byte) : text[0];
        text.remove_prefix(escape ? 3 : 1);
    }
    return plain;
}

std::string Url::UnescapeField(std::string_view text) {
    return Unescape(Strings::Replace(text, "+", " "));
}

std::string_view Url::WithoutQuery(std::string_view address) {
    return address.substr(0, address.find_first_of("?#"));
}

std::string Url::SchemeOf(std::string_view address) {
    const std::string_view scheme = address.substr(0, address.find(':'));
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
