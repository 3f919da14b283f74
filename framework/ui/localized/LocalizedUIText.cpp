/*
 * Turns a token into displayed text and writes it to the text component on the same object. The
 * first frame registers the component with Localizer, destruction unregisters it, and Localize
 * rebuilds the whole text from the fields. A value put in by FormatInjectValue therefore lasts
 * only until the next Localize.
 */
#include "framework/ui/localized/LocalizedUIText.h"

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/events/handlers/ValueConversion.h"
#include "framework/foundation/text/StringExtensions.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void LocalizedUIText::Describe(TypeBuilder<LocalizedUIText>& type) {
    type.Base<Component>()
        .Field("token", &LocalizedUIText::token, &LocalizedUIText::SetToken)
        .Field("formatString", &LocalizedUIText::formatString)
        .Field("mobileToken", &LocalizedUIText::mobileToken)
        .Field("useTextAsToken", &LocalizedUIText::useTextAsToken)
        .Field("upperCaseFirstCharacter", &LocalizedUIText::upperCaseFirstCharacter)
        .Field("toUpper", &LocalizedUIText::toUpper)
        .Field("toLower", &LocalizedUIText::toLower)
        .Field("isDebugEnabled", &LocalizedUIText::isDebugEnabled)
        .Method("SetToken", &LocalizedUIText::SetToken)
        .Method("FormatInjectValue", &LocalizedUIText::FormatInjectValue);
}

void LocalizedUIText::OnCreated() {
    if (!GetComponent<TextGraphic>() && !GetComponent<ITextContent>())
        throw ArgumentException("Target has no text content");
}

void LocalizedUIText::OnFirstFrame() {
    // The text already there has to be read before registering, since Localize overwrites it.
    if (useTextAsToken) token = Text();
    // With nothing else to show, it makes do with the packaged text until the module's has arrived.
    if (Texts::IsReady() || Text().empty()) {
        Localizer::Register(this);
    } else {
        Texts::Loaded().Then(this, [this] { Localizer::Register(this); });
    }
}

void LocalizedUIText::OnDestroyed() {
    Localizer::Unregister(this);
}

void LocalizedUIText::SetToken(std::string newToken) {
    token = std::move(newToken);
    // Before creation the token is only stored; OnCreated has not yet checked that there is a text
    // to write to.
    if (IsCreated()) Localize();
}

void LocalizedUIText::Localize() {
    const std::string& chosen = mobileToken.empty() ? token : mobileToken;
    if (isDebugEnabled) Logger::Info("Getting localized text for " + chosen, this);
    std::string text = chosen.empty() ? "" : Texts::Get(chosen);
    // If Format throws, the assignment is skipped and the text stays unformatted.
    if (!formatString.empty()) Guarded([&] { text = Format(formatString, text); }, this);
    // The case changes after formatting, so the letters of the format string change too: "{0}
    // left" with "two" gives "TWO LEFT" under toUpper, which wins when toLower is also set.
    if (toUpper || toLower) text = toUpper ? Culture::Current().ToUpper(text) : Culture::Current().ToLower(text);
    SetText(upperCaseFirstCharacter ? StringExtensions::FirstCharToUpper(text) : text);
}

void LocalizedUIText::FormatInjectValue(const Value& value) {
    // Localizing first brings back the placeholder that an earlier injection replaced with its
    // value.
    Localize();
    const std::string text = Text();
    // A text without both braces takes no value and stays as Localize left it.
    if (text.find('{') == std::string::npos || text.find('}') == std::string::npos) return;
    Guarded([&] { SetText(Format(text, ValueConversion::ToFormatArgument(value))); }, this);
}

std::string LocalizedUIText::Text() const {
    if (const Ref<TextGraphic> graphic = GetComponent<TextGraphic>()) return graphic->GetText();
    const Ref<ITextContent> other = GetComponent<ITextContent>();
    return other ? other->GetContent() : "";
}

void LocalizedUIText::SetText(std::string text) {
    if (const Ref<TextGraphic> graphic = GetComponent<TextGraphic>()) {
        graphic->SetText(std::move(text));
    } else if (const Ref<ITextContent> other = GetComponent<ITextContent>()) {
        other->SetContent(std::move(text));
    }
}

}  // namespace Praxim
