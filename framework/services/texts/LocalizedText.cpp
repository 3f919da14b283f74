#include "framework/services/texts/LocalizedText.h"

#include <fmt/format.h>

#include "engine/core/Unicode.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void LocalizedText::Describe(TypeBuilder<LocalizedText>& type) {
    type.TextForm([](std::string_view token) { return LocalizedText(token); },
                  [](const LocalizedText& text) { return text.localizationToken; });
}

LocalizedText::LocalizedText(std::string_view token) : localizationToken(Unicode::Trim(token)) {}

std::string LocalizedText::Localized() const {
    return *this ? Texts::Get(localizationToken) : std::string();
}

std::string LocalizedText::ToString() const {
    return fmt::format("Localization Token:{} -> {}", localizationToken, Localized());
}

}  // namespace Praxim
