#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Between lower-case language names ("norwegian") and locale codes ("nb-NO"). Both are matched exactly.
namespace Praxim::Languages {

/// An unknown name is logged as an error.
std::optional<std::string> GetLocaleFromName(std::string_view name);
std::optional<std::string> GetLanguageNameFromLocale(std::string_view locale);

}  // namespace Praxim::Languages
