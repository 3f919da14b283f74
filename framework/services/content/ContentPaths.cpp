/*
 * Decides which names and listed paths may become part of a file's path. A path has its slashes
 * made uniform and is split at them, and each segment then passes the same test as a single name.
 */
#include "framework/services/content/ContentPaths.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Strings.h"

namespace Praxim::ContentPaths {

bool IsSafeName(std::string_view name) {
    // Taken as unsigned, so that the bytes of a UTF-8 name above 127 do not compare as less than a
    // space.
    const auto isForbidden = [](unsigned char byte) { return byte < ' ' || byte == '/' || byte == '\\'; };
    return !name.empty() && name != "." && name != ".." && std::ranges::none_of(name, isForbidden);
}

void RequireSafeName(std::string_view name) {
    if (!IsSafeName(name)) throw ArgumentException("'" + std::string(name) + "' cannot name a company or a module.");
}

std::string Normalize(std::string_view path) {
    return Strings::Replace(path, "\\", "/");
}

bool IsSafePath(std::string_view path) {
    const std::string normalized = Normalize(path);
    return std::ranges::all_of(Strings::Split(normalized, '/'), &IsSafeName) &&
           !Strings::EqualsIgnoringAsciiCase(normalized, VersionListName);
}

}  // namespace Praxim::ContentPaths
