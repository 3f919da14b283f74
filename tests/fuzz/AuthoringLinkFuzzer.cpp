// The authoring tool's bytes, as the link's network thread receives them: the first byte chooses how they are cut
// into receives. However they are cut, the same messages come out, nothing waits beyond the limit, and every message
// parses and is either refused with a reason or taken as a command of its kind.

#include <cstdio>
#include <cstdlib>

#include "app/Application.h"
#include "app/startup/authoring/OrvaneLoomwrightListener.h"
#include "app/startup/authoring/OrvaneToolkitConnection.h"
#include "tests/fuzz/FuzzEngine.h"

using namespace Praxim;

namespace {

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

/// The messages of the bytes cut into receives of that size, or none when the connection was cut off.
std::optional<std::vector<std::string>> Receive(std::string_view bytes, size_t size) {
    StateObject state;
    std::vector<std::string> messages;
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, size);
        bytes.remove_prefix(piece.size());
        std::optional<std::vector<std::string>> taken = state.Receive(piece);
        if (!taken) return std::nullopt;
        messages.insert(messages.end(), taken->begin(), taken->end());
        Require(state.sb.size() <= ToolkitFraming::MaxPendingBytes, "A connection holds back more than it may.");
    }
    return messages;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BootFuzzEngine(&RegisterApplication);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const size_t cut = 1 + input.Byte() % StateObject::BufferSize;
    const std::optional<std::vector<std::string>> whole = Receive(input.Rest(), StateObject::BufferSize);
    const std::optional<std::vector<std::string>> pieces = Receive(input.Rest(), cut);
    if (!whole || !pieces) return 0;
    Require(*whole == *pieces, "How the bytes were cut changed the messages.");

    for (const std::string& message : *whole) {
        Require(!message.empty(), "An empty message came out.");
        const NetworkMessage parsed = ToolkitFraming::Parse(message);
        std::vector<std::string> fields{parsed.Type};
        fields.insert(fields.end(), parsed.Arguments.begin(), parsed.Arguments.end());
        std::string framed = ToolkitFraming::Frame(fields);
        Require(ToolkitFraming::TakeMessages(framed) == std::vector<std::string>{message} &&
                    framed == ToolkitFraming::Delimiter,
                "A message framed again reads otherwise.");
        const std::string refusal = OrvaneLoomwrightListener::Refusal(parsed, 0);
        if (refusal.empty()) {
            Require(parsed.Type != "SetResolution", "The link's own command reached the listener's table.");
        }
    }
    return 0;
}
