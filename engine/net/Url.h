#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Praxim {

/// An absolute address with a host, taken apart. Path, query and fragment stay percent-encoded.
struct Url {
    /// In lower case.
    std::string Scheme, Host;
    /// The scheme's usual port where the address names none; 0 where there is no such thing.
    int Port = 0;
    std::string Path, Query, Fragment;

    /// Nothing when the text is not such an address.
    static std::optional<Url> Parse(std::string_view address);

    /// Percent-encodes everything but letters, digits and `-._~`.
    static std::string Escape(std::string_view text);
    /// Percent-encodes only what may not stand in any address, such as the spaces in a file's name.
    static std::string EscapeStrayBytes(std::string_view address);
    /// Decodes percent escapes; a broken one stays as it is.
    static std::string Unescape(std::string_view text);
    /// As `Unescape`, for a name or value of a query or form, where a plus stands for a space.
    static std::string UnescapeField(std::string_view text);

    /// An address up to its query or fragment, which can hold tokens: the form in which it may be logged.
    static std::string_view WithoutQuery(std::string_view address);
    /// What precedes the first colon, in lower case, if that can be a scheme; else empty.
    static std::string SchemeOf(std::string_view address);
    /// Whether the scheme is HTTP or HTTPS.
    static bool IsWeb(std::string_view address);
    /// The path that follows "file://", taken literally; nothing for any other address.
    static std::optional<std::string> FilePathOf(std::string_view address);

    /// Scheme, host and port: addresses that share them belong to one server.
    std::string Origin() const;
    /// Whether the host is this machine.
    bool IsLoopback() const;
};

}  // namespace Praxim
