#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/text/ShapedText.h"
#include "engine/text/TextStyle.h"

namespace Praxim {

/// Shaped text set in a box: broken into lines, shrunk, shortened and aligned. Positions are in the box's own space,
/// offsets are bytes of the shown text. It reads the `ShapedText`, which must outlive it.
class TextLayout {
public:
    using GlyphVisitor = FunctionRef<void(const ShapedGlyph& glyph, Vector2 pen, std::optional<Color> color)>;

    TextLayout(const ShapedText& text, const TextFormat& format, Rect box);

    /// The room that the text takes when it may be `width` wide and as high as it likes.
    static Vector2 Measure(const ShapedText& text, const TextFormat& format, float width = TextFormat::Unbounded);

    /// The size that is used, after any shrinking.
    float FontSize() const { return fontSize; }
    float LineHeight() const { return fontSize * format.lineSpacing; }
    size_t LineCount() const { return lines.size(); }
    /// Whether an ellipsis stands for some of the text.
    bool IsShortened() const;
    /// What the lines cover.
    Rect Bounds() const;

    void ForEachGlyph(GlyphVisitor visit) const;

    /// A rectangle without width, as high as its line.
    Rect CaretAt(size_t offset) const;
    /// The caret position nearest to a point.
    size_t OffsetAt(Vector2 point) const;
    /// The first and the last caret position of the line that holds the offset.
    std::pair<size_t, size_t> LineAround(size_t offset) const;
    /// Whether the paragraph that holds the offset runs from right to left.
    bool IsRightToLeftAt(size_t offset) const { return IsRightToLeft(lines[LineOf(offset)]); }
    /// What a selection covers: one rectangle for each line and direction.
    std::vector<Rect> RangeRects(size_t begin, size_t end) const;

private:
    struct Line {
        /// Its clusters; those from `inkEnd` on are white space, which may hang outside the box.
        size_t begin = 0, inkEnd = 0, end = 0;
        /// In ems, without the white space at its end and with any ellipsis.
        float width = 0;
        bool endsParagraph = false;
        bool hasEllipsis = false;
    };
    struct Placement {
        float left = 0, width = 0;
        /// What justification adds to each space.
        float spaceStretch = 0;
    };
    using ClusterVisitor = FunctionRef<void(const Cluster& cluster, float left, float width)>;

    /// Returns whether it could without breaking inside a word.
    bool BreakLines();
    /// Sets the text at a size, and returns whether the box then holds it.
    bool FitsAt(float size);
    void ShrinkToFit();
    void Shorten();
    void EndWithEllipsis(Line& line) const;
    size_t MostLines() const;
    float WidthInEms() const;

    bool IsRightToLeft(const Line& line) const;
    Placement Place(const Line& line) const;
    float LineTop(size_t line) const;
    size_t LineOf(size_t offset) const;
    size_t OffsetOfCluster(size_t index) const;
    std::pair<size_t, size_t> CaretRange(const Line& line) const;
    /// From left to right.
    void ForEachCluster(const Line& line, ClusterVisitor visit) const;

    const ShapedText& text;
    TextFormat format;
    Rect box;
    float fontSize;
    std::vector<Line> lines;
};

}  // namespace Praxim
