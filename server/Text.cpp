/*
 * Independent helpers that read whole files, find the installation folder, and replace, split,
 * parse and escape text.
 */
#include "server/Text.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Praxim::Server {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error("Cannot read " + file.string());
    // An empty file sets the failbit of bytes, as nothing is inserted, but the result is still the
    // correct empty string.
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

std::filesystem::path InstallationFolder() {
    // Linux only: a program at /opt/demo/bin/server gives /opt/demo.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    // The search goes on behind the inserted text, so a replacement that contains the sought text
    // is not replaced again: "a" to "aa" turns "aba" into "aabaa".
    for (auto at = text.find(what); at != text.npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
        // Without a further separator, find gives npos, which min turns into the end of the text.
        end = std::min(text.find(separator, start), text.size());
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
    }
    return pieces;
}

std::optional<int> ParseNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // from_chars stops at the first character that does not fit, so "80x" yields 80 and only the
    // end test rejects it. Empty and overflowing text set the error; "-5" is accepted, "+5" is
    // not.
    if (error != std::errc() || end != text.end()) return std::nullopt;
    return number;
}

std::string EscapeMarkup(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        switch (character) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += character;
        }
    }
    return escaped;
}

}  // namespace Praxim::Server
