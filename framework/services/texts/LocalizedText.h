#pragma once

#include <compare>
#include <string>
#include <string_view>

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

/// A token of `Texts`, as a field holds it. Markup gives it as a plain text, and it compares as its token.
class LocalizedText {
public:
    static void Describe(TypeBuilder<LocalizedText>& type);

    LocalizedText() = default;
    /// White space around the token is dropped.
    LocalizedText(std::string_view token);
    LocalizedText(const std::string& token) : LocalizedText(std::string_view(token)) {}
    LocalizedText(const char* token) : LocalizedText(std::string_view(token)) {}

    const std::string& LocalizationToken() const { return localizationToken; }
    /// Whether it has a token.
    explicit operator bool() const { return !localizationToken.empty(); }

    /// Its text in the current language; empty without a token.
    std::string Localized() const;
    /// For the log.
    std::string ToString() const;

    auto operator<=>(const LocalizedText&) const = default;

private:
    std::string localizationToken;
};

}  // namespace Praxim
