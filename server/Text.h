#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Praxim::Server {

/// Throws when the file cannot be read.
std::string ReadFile(const std::filesystem::path& file);

/// The folder above the running program's, where what ships with it lies.
std::filesystem::path InstallationFolder();

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with);

/// Leaves out empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);

/// None unless the whole text is a decimal number.
std::optional<int> ParseNumber(std::string_view text);

/// Makes a text safe inside an HTML or XML element or attribute.
std::string EscapeMarkup(std::string_view text);

}  // namespace Praxim::Server
