/*
 * Translates style settings into calls on a text graphic, choosing between what rich text can show
 * and what plain text must imitate. The constructor settles once which kind it has, and the
 * setters branch on that pointer.
 */
#include "framework/styling/cascade/StyleableText.h"

#include <fmt/format.h>

#include "engine/core/Culture.h"
#include "engine/core/Unicode.h"
#include "engine/ui/text/Text.h"

namespace Praxim {
namespace {

// Raises the first character, not each word: "hello world" becomes "Hello world". The cut falls at
// the length that Unicode::Next reports, so a first character of several bytes stays whole.
std::string Capitalized(std::string_view content) {
    size_t firstLength = 0;
    Unicode::Next(content, firstLength);
    return Culture::Current().ToUpper(content.substr(0, firstLength)).append(content.substr(firstLength));
}

}  // namespace

// The type must be exactly RichText; a class derived from it is treated as plain.
StyleableText::StyleableText(TextGraphic& text)
    : text(text), rich(text.GetType() == TypeOf<RichText>() ? static_cast<RichText*>(&text) : nullptr) {}

template <class Setting>
void StyleableText::WarnNotImplemented(Setting setting) const {
    Logger::Warning(fmt::format("{} {} is not implemented for {}", TypeOf<Setting>().Name(), Value(setting).ToString(),
                                text.GetType().Name()));
}

void StyleableText::SetAlignment(StyleableTextAlignment alignment) const {
    using enum StyleableTextAlignment;
    switch (alignment) {
        case Justify: return rich ? text.SetAlign(HorizontalAlignment::Justified) : WarnNotImplemented(alignment);
        case Center: return text.SetAlign(HorizontalAlignment::Center);
        case Left: return text.SetAlign(HorizontalAlignment::Left);
        case Right: return text.SetAlign(HorizontalAlignment::Right);
        case VerticalCenter: return text.SetVerticalAlign(VerticalAlignment::Middle);
        case Top: return text.SetVerticalAlign(VerticalAlignment::Top);
        case Bottom: return text.SetVerticalAlign(VerticalAlignment::Bottom);
    }
}

void StyleableText::SetWeight(StyleableFontWeight weight) const {
    // Light leaves the present weight as it was and logs a warning.
    if (weight == StyleableFontWeight::Light) return WarnNotImplemented(weight);
    text.SetWeight(weight == StyleableFontWeight::Bold ? FontWeight::Bold : FontWeight::Regular);
    // On plain text, Normal clears italic as well, so an italic style has to be declared after a
    // normal weight to survive.
    if (weight == StyleableFontWeight::Normal && !rich) text.SetItalic(false);
}

void StyleableText::SetStyle(StyleableFontStyle style) const {
    text.SetItalic(style == StyleableFontStyle::Italic);
}

void StyleableText::SetTextTransform(StyleableTextTransform transform) const {
    using enum StyleableTextTransform;
    if (rich) {
        rich->SetCase(transform == Uppercase   ? TextCase::Upper
                      : transform == Lowercase ? TextCase::Lower
                                               : TextCase::AsWritten);
    }
    // Capitalize rewrites the content of rich text too, after its case was set back to AsWritten
    // above. None also resets weight and italic on rich text, but does nothing to plain text,
    // whose earlier rewriting cannot be undone from here.
    if (transform == Capitalize) {
        text.SetText(Capitalized(text.GetText()));
    } else if (transform == None && rich) {
        text.SetWeight(FontWeight::Regular);
        text.SetItalic(false);
    } else if (transform != None && !rich) {
        const Culture culture = Culture::Current();
        text.SetText(transform == Uppercase ? culture.ToUpper(text.GetText()) : culture.ToLower(text.GetText()));
    }
}

void StyleableText::SetLetterSpacing(float spacing) const {
    if (rich) rich->SetLetterSpacing(spacing);
}

void StyleableText::SetWordSpacing(float spacing) const {
    if (rich) rich->SetWordSpacing(spacing);
}

void StyleableText::SetLineHeight(float height) const {
    if (rich) rich->SetLineSpacing(height);
}

}  // namespace Praxim
