// An address from deployment settings, a link or a redirect, read by the program's own parser. Where it is one that a
// transfer would reach, what the parser takes apart must be what the transfer library reads: the same server, path,
// query and fragment, both from the text as it stands and, once decoded, from the form that a transfer hands the
// library. Whatever the parser takes apart reads the same when its parts are put together again.

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/net/TransferThread.h"
#include "engine/net/Url.h"

using namespace Praxim;

namespace {

[[noreturn]] void Fail(const char* what, std::string_view address, const std::string& ours, const std::string& other) {
    std::fprintf(stderr, "%s\naddress: %.*s\nours:    %s\nother:   %s\n", what, static_cast<int>(address.size()),
                 address.data(), ours.c_str(), other.c_str());
    std::abort();
}

std::string Shown(const Url& url) {
    return fmt::format("{} path={} query={} fragment={}", url.Origin(), url.Path, url.Query, url.Fragment);
}

/// The same address with its percent escapes decoded, as a server reads it.
Url Decoded(Url url) {
    for (std::string* part : {&url.Path, &url.Query, &url.Fragment}) *part = Url::Unescape(*part);
    return url;
}

/// The address that names exactly what the parts say.
std::string Composed(const Url& url) {
    std::string address = fmt::format("{}://{}:{}{}", url.Scheme, url.Host, url.Port, url.Path);
    if (!url.Query.empty()) (address += '?') += url.Query;
    if (!url.Fragment.empty()) (address += '#') += url.Fragment;
    return address;
}

void ExpectSame(const char* what, std::string_view address, const Url& ours, const std::optional<Url>& other) {
    if (!other) Fail(what, address, Shown(ours), "refused");
    if (Shown(ours) != Shown(*other)) Fail(what, address, Shown(ours), Shown(*other));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view address(reinterpret_cast<const char*>(data), size);

    const std::string escaped = Url::Escape(address);
    if (Url::Unescape(escaped) != address || Url::UnescapeField(escaped) != address) {
        Fail("Escaping does not come back", address, escaped, Url::Unescape(escaped));
    }
    Url::Unescape(address);
    Url::WithoutQuery(address);
    Url::FilePathOf(address);

    const std::optional<Url> ours = Url::Parse(address);
    if (!ours) return 0;
    const std::string composed = Composed(*ours);
    ExpectSame("The parts put together read otherwise", address, *ours, Url::Parse(composed));
    if (!Url::IsWeb(address)) return 0;
    ExpectSame("The library reads the address otherwise", address, *ours, TransferThread::ReadAsLibrary(address));
    const std::optional<Url> handed = TransferThread::ReadAsLibrary(Url::EscapeStrayBytes(address));
    ExpectSame("The library reads what a transfer hands it otherwise", address, Decoded(*ours),
               handed ? std::optional(Decoded(*handed)) : std::nullopt);
    return 0;
}
