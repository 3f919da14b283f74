/*
 * Puts rich-text tags around text while a switch is on, and returns the text unchanged while it is
 * off. The switch is kept in the state of the current engine. The formatting helpers ask it before
 * they call the two wrapping functions, and `FormatInBuilds` turns it on for the length of one
 * call.
 */
#include "framework/foundation/log/StringFormattingExtensions.h"

#include <fmt/format.h>

#include "engine/core/Math.h"
#include "engine/scene/Engine.h"
#include "framework/foundation/log/Log.h"

namespace Praxim::StringFormattingExtensions {
namespace {

struct Formatting {
    bool enabled = false;
};

bool& Enabled() {
    return Engine::Current().State<Formatting>().enabled;
}

}  // namespace

bool IsFormattingEnabled() {
    // Asked in this order because `Enabled` goes through the current engine; without one,
    // formatting counts as off.
    return Engine::Exists() && Enabled();
}

void SetIsFormattingEnabled(bool enabled) {
    if (Enabled() == enabled) return;
    // Changed before the line is built, so that the line already follows the new setting.
    Enabled() = enabled;
    Logger::Info(Log::Property("StringFormattingExtensions", "IsFormattingEnabled", enabled ? "True" : "False"));
}

std::string B(std::string_view text) {
    return IsFormattingEnabled() ? WrapWithTag(text, "b") : std::string(text);
}

std::string I(std::string_view text) {
    return IsFormattingEnabled() ? WrapWithTag(text, "i") : std::string(text);
}

std::string C(std::string_view text, Color color) {
    return IsFormattingEnabled() ? WrapWithTagParam(text, "color", color.ToHtml().substr(0, 7)) : std::string(text);
}

std::string C(std::string_view text, Color a, Color b, float blend) {
    return C(text, Lerp(a, b, blend));
}

std::string S(std::string_view text, int size) {
    return IsFormattingEnabled() ? WrapWithTagParam(text, "size", std::to_string(size)) : std::string(text);
}

std::string WrapWithTag(std::string_view text, std::string_view tag) {
    return fmt::format("<{1}>{0}</{1}>", text, tag);
}

std::string WrapWithTagParam(std::string_view text, std::string_view tag, std::string_view parameter) {
    return fmt::format("<{1}={2}>{0}</{1}>", text, tag, parameter);
}

std::string FormatInBuilds(std::string_view text, Formatter format) {
    // The destructor runs after the result is made, and also when the function throws. It sets the
    // flag directly, so no line is logged.
    struct SwitchedOn {
        SwitchedOn() { Enabled() = true; }
        ~SwitchedOn() { Enabled() = false; }
    } const switchedOn;
    return format(text);
}

}  // namespace Praxim::StringFormattingExtensions
