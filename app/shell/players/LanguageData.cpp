/*
 * Lists the fields of a language entry for reflection; a new member of the struct stays unknown
 * there until it is added.
 */
#include "app/shell/players/LanguageData.h"

#include "engine/render/Sprite.h"

namespace Praxim {

void LanguageData::Describe(TypeBuilder<LanguageData>& type) {
    type.Field("LanguageToken", &LanguageData::languageToken)
        .Field("LocalizedLanguageName", &LanguageData::localizedLanguageName)
        .Field("LocalizedSelectLanguage", &LanguageData::localizedSelectLanguage)
        .Field("Flag", &LanguageData::flag);
}

}  // namespace Praxim
