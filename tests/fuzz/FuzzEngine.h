#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Praxim {

class Engine;

/// Boots the one engine that a fuzzer's inputs share: a fake clock, a data folder of its own, the packaged resources,
/// and a quiet log. An exception that the engine catches and logs, or a failed assertion, aborts the run as an escaped
/// exception would, so that what a callback swallows is still found.
Engine& BootFuzzEngine(void (*registration)(Engine&));

/// An input as the fuzzer hands it over: a few leading bytes that choose settings, then the document itself.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : rest(reinterpret_cast<const char*>(data), size) {}

    /// The next byte, or 0 at the end.
    uint8_t Byte() {
        if (rest.empty()) return 0;
        const auto byte = static_cast<uint8_t>(rest.front());
        rest.remove_prefix(1);
        return byte;
    }

    /// What the settings left.
    std::string_view Rest() const { return rest; }

private:
    std::string_view rest;
};

}  // namespace Praxim
