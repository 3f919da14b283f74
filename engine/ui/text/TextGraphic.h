#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/text/ShapedText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/Layout.h"

namespace Praxim {

class TextLayout;

/// Makes a text's rectangle a window onto it, as an input field does: what lies outside is cut off.
class ITextViewer {
public:
    struct Mark {
        Rect area;
        Color color;
    };
    struct View {
        /// How far the text and its marks are moved.
        Vector2 shift;
        /// Drawn under the text.
        std::vector<Mark> marks;
    };

    /// Called whenever the text's mesh is filled.
    virtual View Look(const TextLayout& layout, const Rect& window) = 0;

protected:
    ~ITextViewer() = default;
};

/// What `Text` and `RichText` have in common, which is nearly everything. It wraps to its rectangle's width and asks
/// the layout for the height that this takes.
class TextGraphic : public Graphic, public ILayoutElement {
public:
    static void Describe(TypeBuilder<TextGraphic>& type);

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { Reshape(text, std::move(value)); }
    /// As the user reads it: without its tags, in the case in which it is shown.
    std::string ShownText() const;
    /// Whether `<b>`, `<i>`, `<color=...>` and `<br>` are obeyed. Switch it off for what users have written.
    bool Tags() const { return tags; }
    void SetTags(bool value) { Reshape(tags, value); }

    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { Reflow(fontSize, value); }
    /// Above 0, text that does not fit shrinks as far as this size.
    float MinFontSize() const { return minFontSize; }
    void SetMinFontSize(float value) { Reflow(minFontSize, value); }
    FontWeight Weight() const { return weight; }
    void SetWeight(FontWeight value) { Reshape(weight, value); }
    bool Italic() const { return italic; }
    void SetItalic(bool value) { Reshape(italic, value); }

    HorizontalAlignment Align() const { return align; }
    void SetAlign(HorizontalAlignment value) { SetAndRefill(align, value); }
    VerticalAlignment VerticalAlign() const { return verticalAlign; }
    void SetVerticalAlign(VerticalAlignment value) { SetAndRefill(verticalAlign, value); }

    bool Wrap() const { return wrap; }
    void SetWrap(bool value) { Reflow(wrap, value); }
    TextOverflow Overflow() const { return overflow; }
    void SetOverflow(TextOverflow value) { Reflow(overflow, value); }
    /// Above 0, the last line allowed ends in "…" when more would follow.
    int MaxLines() const { return maxLines; }
    void SetMaxLines(int value) { Reflow(maxLines, value); }

    /// The width without wrapping.
    float PreferredWidth() const;
    /// The height at the rectangle's present width.
    float PreferredHeight() const;
    /// The text as it is set in the rectangle. For the call in progress only.
    /// Valid until the text, its format or its rectangle changes.
    const TextLayout& LayOut() const;

    void SetViewer(Ref<ITextViewer> value) { Reflow(viewer, std::move(value)); }

    LayoutWish WishedWidth() override;
    LayoutWish WishedHeight(float width) override;

protected:
    TextGraphic() : Graphic(Color::Black()) {}

    virtual TextStyle Style() const;
    virtual TextFormat Format() const;

    /// Stores a setting that changes the lines.
    template <class T>
    void Reflow(T& field, T value) {
        if (SetAndRefill(field, std::move(value))) Layout::MarkDirty(Object());
    }
    /// Stores a setting that changes the glyphs.
    template <class T>
    void Reshape(T& field, T value) {
        if (field != value) shaped.reset();
        Reflow(field, std::move(value));
    }

private:
    const ShapedText& Shaped() const;
    Vector2 NaturalSize() const;
    /// The height that the text takes at a width.
    float HeightAt(float width, const TextFormat& format) const;

    void FillMesh(Mesh& mesh) override;
    std::optional<Rect> EstimateBounds() const override;
    bool SnapsToPixels() const override { return true; }
    void OnEnabled() override;
    void OnDisabled() override;

    std::string text;
    float fontSize = TextFormat().fontSize;
    float minFontSize = 0;
    int maxLines = 0;
    FontWeight weight = FontWeight::Regular;
    HorizontalAlignment align = HorizontalAlignment::Start;
    VerticalAlignment verticalAlign = VerticalAlignment::Middle;
    TextOverflow overflow = TextOverflow::Spill;
    bool italic = false;
    bool wrap = true;
    bool tags = true;

    Ref<ITextViewer> viewer;
    mutable std::optional<ShapedText> shaped;
    /// The room that the text takes unwrapped, in the format that it was measured in: the width that layouts ask for,
    /// and the height at every width that holds it.
    mutable std::optional<Vector2> natural;
    mutable TextFormat naturalFormat;
    /// The shaped text in the rectangle, which bounds and the mesh both ask for, with the format and the rectangle
    /// that it was asked for.
    mutable std::optional<TextLayout> laidOut;
    mutable TextFormat laidOutFormat;
    mutable Rect laidOutBox;
};

}  // namespace Praxim
