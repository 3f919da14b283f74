/*
 * Converts colours from and to HTML notation. FromHtml looks a name up in a table of hex codes and
 * reads the code through itself, so names and codes share one parser; ToHtml writes the long form
 * with alpha, which FromHtml reads back.
 */
#include "engine/core/Color.h"

#include <array>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/Math.h"
#include "engine/core/Strings.h"

namespace Praxim {
namespace {

constexpr std::pair<std::string_view, std::string_view> NamedColors[] = {
    {"aqua", "#0FF"},      {"black", "#000"},        {"blue", "#00F"},         {"brown", "#A52A2A"},
    {"cyan", "#0FF"},      {"darkblue", "#00008B"},  {"fuchsia", "#F0F"},      {"gray", "#808080"},
    {"green", "#008000"},  {"grey", "#808080"},      {"lightblue", "#ADD8E6"}, {"lime", "#0F0"},
    {"magenta", "#F0F"},   {"maroon", "#800000"},    {"navy", "#000080"},      {"olive", "#808000"},
    {"orange", "#FFA500"}, {"purple", "#800080"},    {"red", "#F00"},          {"silver", "#C0C0C0"},
    {"teal", "#008080"},   {"transparent", "#0000"}, {"white", "#FFF"},        {"yellow", "#FF0"},
};

}  // namespace

std::optional<Color> Color::FromHtml(std::string_view text) {
    if (!text.starts_with('#')) {
        for (const auto& [name, code] : NamedColors) {
            // Each code in the table starts with '#', so this goes only one call deep.
            if (Strings::EqualsIgnoringAsciiCase(name, text)) return FromHtml(code);
        }
        return std::nullopt;
    }

    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
    const size_t digits = text.size() <= 4 ? 1 : 2;
    // Alpha stays at 255 when the text has only three channels.
    std::array<unsigned char, 4> channels{0, 0, 0, 255};
    for (size_t i = 0; i < text.size() / digits; ++i) {
        const char* first = text.data() + i * digits;
        // Parsing must use up the channel's digits, so "#12G" fails at its third. Two hex digits
        // are at most 255, so a channel cannot overflow.
        if (std::from_chars(first, first + digits, channels[i], 16).ptr != first + digits) return std::nullopt;
        // Repeats the digit, as 17 is 0x11: "#F80" gives 255, 136 and 0, the same as "#FF8800".
        if (digits == 1) channels[i] *= 17;
    }
    return FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHtml() const {
    // Clamping keeps each channel to two digits, also for colours that arithmetic took out of
    // range: 1.5 is written as FF, and 0.2 as 33.
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

}  // namespace Praxim
