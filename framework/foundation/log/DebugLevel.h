#pragma once

namespace Praxim {

/// How much a component writes to the log.
enum class DebugLevel { Off, Error, Warning, Info, Verbose };

/// Whether a component set to `level` may write a line of the level `line`.
constexpr bool Allow(DebugLevel level, DebugLevel line) {
    return level >= line;
}

}  // namespace Praxim
