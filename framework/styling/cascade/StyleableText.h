#pragma once

namespace Praxim {

class RichText;
class TextGraphic;

enum class StyleableTextAlignment { Justify, Center, Left, Right, VerticalCenter, Top, Bottom };
enum class StyleableFontWeight { Light, Normal, Bold };
enum class StyleableTextTransform { Uppercase, Lowercase, Capitalize, None };
enum class StyleableFontStyle { Normal, Italic };

/// What a style sheet's text properties mean for a plain or a rich text. It lives for one declaration.
class StyleableText {
public:
    explicit StyleableText(TextGraphic& text);

    void SetAlignment(StyleableTextAlignment alignment) const;
    void SetWeight(StyleableFontWeight weight) const;
    void SetStyle(StyleableFontStyle style) const;
    /// A plain text's content is rewritten, and a rich text's only shown differently, but for `Capitalize`.
    void SetTextTransform(StyleableTextTransform transform) const;

    // Plain text ignores these.
    void SetLetterSpacing(float spacing) const;
    void SetWordSpacing(float spacing) const;
    void SetLineHeight(float height) const;

private:
    template <class Setting>
    void WarnNotImplemented(Setting setting) const;

    TextGraphic& text;
    /// The same text, or null when it is plain.
    RichText* rich;
};

}  // namespace Praxim
