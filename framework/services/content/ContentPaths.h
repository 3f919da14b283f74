#pragma once

#include <string>
#include <string_view>

/// The checks on what arrives from outside and becomes part of a file's path.
namespace Praxim::ContentPaths {

/// The name of a module's version list, on the server and on the device.
inline constexpr char VersionListName[] = "Versions.xml";

/// Whether it is one segment of a path: not empty, no "." or "..", and without separators or control characters.
bool IsSafeName(std::string_view name);
/// Throws `ArgumentException` when it is not.
void RequireSafeName(std::string_view name);

/// With slashes for backslashes.
std::string Normalize(std::string_view path);
/// Whether a listed path names a file inside the module's folder, other than the version list.
bool IsSafePath(std::string_view path);

}  // namespace Praxim::ContentPaths
