/*
 * Translates between language names and locales by searching one fixed table in either direction.
 * Matches are exact, case included, so "English" or "en-GB" finds nothing.
 */
#include "framework/services/texts/Languages.h"

#include <algorithm>

#include "engine/core/Logger.h"

namespace Praxim::Languages {
namespace {

struct Language {
    std::string_view locale, name;
};

// Each name and each locale occurs once, which keeps the two lookups inverse to each other; a
// second row with the same name or locale would not be found from that side.
constexpr Language Known[] = {
    {"nb-NO", "norwegian"},  {"en-US", "english"}, {"sv-SE", "swedish"},  {"da-DK", "danish"},
    {"cs-CZ", "czech"},      {"zh-CN", "chinese"}, {"es-ES", "spanish"},  {"de-DE", "german"},
    {"pt-PT", "portuguese"}, {"ko-KR", "korean"},  {"fr-FR", "french"},   {"ru-RU", "russian"},
    {"ja-JP", "japanese"},   {"fi-FI", "finnish"}, {"it-IT", "italian"},  {"pl-PL", "polish"},
    {"lt-LT", "lithuanian"}, {"lv-LV", "latvian"}, {"et-EE", "estonian"}, {"tr-TR", "turkish"},
    {"hu-HU", "hungarian"},  {"el-GR", "greek"},   {"nn-NO", "nynorsk"},  {"ar", "arabic"},
    {"ro-RO", "romanian"},   {"sk-SK", "slovak"},
};

}  // namespace

std::optional<std::string> GetLocaleFromName(std::string_view name) {
    const auto* found = std::ranges::find(Known, name, &Language::name);
    if (found != std::end(Known)) return std::string(found->locale);
    // An unknown name is logged as an error, whereas an unknown locale below just gives nullopt.
    Logger::Error("Unable to find locale for language: " + std::string(name));
    return std::nullopt;
}

std::optional<std::string> GetLanguageNameFromLocale(std::string_view locale) {
    const auto* found = std::ranges::find(Known, locale, &Language::locale);
    return found != std::end(Known) ? std::optional(std::string(found->name)) : std::nullopt;
}

}  // namespace Praxim::Languages
