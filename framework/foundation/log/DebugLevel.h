#pragma once

namespace Praxim {

/// How much a component writes to the log.
enum class DebugLevel { Off = 0, Error = 1, Warning = 2, Info = 3, Verbose = 4 };

namespace DebugLevelExtension {

/// Whether a component set to `level` may write a line of the level `line`.
constexpr bool Allow(DebugLevel level, DebugLevel line) {
    return level >= line;
}

}  // namespace DebugLevelExtension

using DebugLevelExtension::Allow;

}  // namespace Praxim
