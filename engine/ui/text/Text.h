#pragma once

#include "engine/ui/text/TextGraphic.h"

namespace Praxim {

/// A label or a paragraph, with the typeface's own spacing.
class Text final : public TextGraphic {};

/// A text whose spacing and letter case can be styled as well.
class RichText final : public TextGraphic {
public:
    static void Describe(TypeBuilder<RichText>& type);

    /// Changes how the text is shown, not the text itself.
    TextCase Case() const { return textCase; }
    void SetCase(TextCase value) { Reshape(textCase, value); }

    /// In hundredths of the font size.
    float LetterSpacing() const { return letterSpacing; }
    void SetLetterSpacing(float value) { Reshape(letterSpacing, value); }
    /// In hundredths of the font size.
    float WordSpacing() const { return wordSpacing; }
    void SetWordSpacing(float value) { Reshape(wordSpacing, value); }
    /// From one baseline to the next, as a multiple of the font size.
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value) { Reflow(lineSpacing, value); }

private:
    TextStyle Style() const override;
    TextFormat Format() const override;

    TextCase textCase = TextCase::AsWritten;
    float letterSpacing = 0;
    float wordSpacing = 0;
    float lineSpacing = TextFormat().lineSpacing;
};

}  // namespace Praxim
