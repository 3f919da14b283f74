#pragma once

#include <string>
#include <vector>

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

struct LocalizedStringElement {
    static void Describe(TypeBuilder<LocalizedStringElement>& type);
    bool operator==(const LocalizedStringElement&) const = default;

    std::string Language;
    std::string Value;
};

/// A text of the content, in each of its languages.
struct LocalizedString {
    static void Describe(TypeBuilder<LocalizedString>& type);

    /// In the current language, else in the first; empty when it has none.
    std::string Value() const;
    bool operator==(const LocalizedString&) const = default;

    std::vector<LocalizedStringElement> Elements;
};

}  // namespace Praxim
