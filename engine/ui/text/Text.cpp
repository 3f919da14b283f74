/*
 * Adds letter case and spacing to what the base class draws. Each override takes the base's style
 * or format and fills in its own fields, so the shaping and layout in `TextGraphic` pick them up
 * through the virtual calls.
 */
#include "engine/ui/text/Text.h"

namespace Praxim {

void RichText::Describe(TypeBuilder<RichText>& type) {
    type.Base<TextGraphic>()
        .Field("case", &RichText::textCase, &RichText::SetCase)
        .Field("letterSpacing", &RichText::letterSpacing, &RichText::SetLetterSpacing)
        .Field("wordSpacing", &RichText::wordSpacing, &RichText::SetWordSpacing)
        .Field("lineSpacing", &RichText::lineSpacing, &RichText::SetLineSpacing);
}

TextStyle RichText::Style() const {
    TextStyle style = TextGraphic::Style();
    style.textCase = textCase;
    style.letterSpacing = letterSpacing;
    style.wordSpacing = wordSpacing;
    return style;
}

TextFormat RichText::Format() const {
    TextFormat format = TextGraphic::Format();
    format.lineSpacing = lineSpacing;
    return format;
}

}  // namespace Praxim
