#pragma once

#include <memory>
#include <string>

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

class Sprite;

/// One language of the language menu, as the scene sets it on the page router.
struct LanguageData {
    static void Describe(TypeBuilder<LanguageData>& type);

    /// The project's name of the language, matched in any case.
    std::string languageToken;
    /// Text token of the language's name in that language.
    std::string localizedLanguageName;
    /// Text token of the prompt to choose a language, in that language.
    std::string localizedSelectLanguage;
    std::shared_ptr<Sprite> flag;
};

}  // namespace Praxim
