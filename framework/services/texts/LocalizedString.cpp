#include "framework/services/texts/LocalizedString.h"

#include "engine/core/Strings.h"
#include "framework/foundation/serialization/XmlAnnotations.h"
#include "framework/services/config/App.h"

namespace Praxim {

void LocalizedStringElement::Describe(TypeBuilder<LocalizedStringElement>& type) {
    type.Field("Language", &LocalizedStringElement::Language).Field("Value", &LocalizedStringElement::Value);
}

void LocalizedString::Describe(TypeBuilder<LocalizedString>& type) {
    type.Field("Elements", &LocalizedString::Elements, Xml::Item("Element")).Property("Value", &LocalizedString::Value);
}

std::string LocalizedString::Value() const {
    if (Elements.empty()) return {};
    const std::string language = App::State::Language();
    for (const LocalizedStringElement& element : Elements) {
        if (Strings::EqualsIgnoringAsciiCase(element.Language, language)) return element.Value;
    }
    return Elements.front().Value;
}

}  // namespace Praxim
