/*
 * Breaks shaped clusters into lines and works out positions from them on demand. The constructor
 * does all the fitting: it tries the wanted size, may search for a smaller one, then cuts what
 * still does not fit, and afterwards lines and size stay fixed. Widths are kept in ems and lines
 * as ranges of cluster indices, so a new size needs new breaks but no new shaping. Drawing,
 * carets, hit tests and selections walk a line through ForEachCluster, so they agree on where a
 * cluster stands.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Segmentation.h"

namespace Praxim {

namespace {

using Kind = Cluster::Kind;

/// A box made from the text's own measures must hold it, whatever rounding did to them on the way.
constexpr float Tolerance = 0.02f;
constexpr float LargestFontSize = 10'000;
constexpr int ShrinkSteps = 7;

float Usable(float value, float most) {
    // The comparison fails for NaN as well, so NaN and negative values become 0, while infinity
    // becomes `most`.
    return value > 0 ? std::min(value, most) : 0;
}

}  // namespace

TextLayout::TextLayout(const ShapedText& text, const TextFormat& wanted, Rect area)
    : text(text), format(wanted), box(area), fontSize(Usable(wanted.fontSize, LargestFontSize)) {
    box.width = Usable(box.width, TextFormat::Unbounded);
    box.height = Usable(box.height, TextFormat::Unbounded);
    if (!(format.lineSpacing > 0 && std::isfinite(format.lineSpacing))) format.lineSpacing = TextFormat().lineSpacing;

    // FitsAt leaves its size and lines in place even when it fails, so Shorten can work on them
    // directly if there is no smaller size to try.
    if (!FitsAt(fontSize)) {
        if (format.minFontSize > 0 && format.minFontSize < fontSize) ShrinkToFit();
        Shorten();
    }
}

Vector2 TextLayout::Measure(const ShapedText& text, const TextFormat& format, float width) {
    const TextLayout layout(text, format, {0, 0, width, TextFormat::Unbounded});
    float widest = 0;
    for (const Line& line : layout.lines) {
        // Spaces that were written at a paragraph's end take room, as between texts that stand side by side.
        float ems = line.width;
        for (size_t i = line.inkEnd; line.endsParagraph && i < line.end; ++i) ems += text.clusters[i].advance;
        widest = std::max(widest, ems);
    }
    return {widest * layout.fontSize, layout.LineCount() * layout.LineHeight()};
}

float TextLayout::WidthInEms() const {
    return fontSize > 0 ? (box.width + Tolerance) / fontSize : TextFormat::Unbounded;
}

bool TextLayout::BreakLines() {
    const float limit = format.wrap ? WidthInEms() : TextFormat::Unbounded;
    // A text that may shrink keeps its words whole: a word too wide even at the smallest size is cut with "…"
    // instead (see Shorten).
    const bool keepsWordsWhole = format.minFontSize > 0;
    bool wordsAreWhole = true;
    lines.clear();
    Line line, upToLastBreak;
    float pen = 0;
    const auto startLineAfter = [&](const Line& finished) {
        lines.push_back(finished);
        line = upToLastBreak = {finished.end, finished.end, finished.end};
        pen = 0;
    };

    while (line.end < text.clusters.size()) {
        const Cluster& cluster = text.clusters[line.end];
        if (cluster.canStartLine) upToLastBreak = line;
        // White space does not overflow but hangs past the limit, and a line takes its first
        // cluster however wide, or the loop would not advance. With a limit of 5 and "aa bb cc" at
        // 1 em a cluster, the first "c" finds the pen at 6; the line ends before it, 5 wide, and
        // "c" is measured again on the next line.
        if (cluster.kind == Kind::Ink && pen + cluster.advance > limit && line.end > line.begin) {
            const bool canBreak = upToLastBreak.end > line.begin;
            wordsAreWhole &= canBreak;
            if (canBreak || !keepsWordsWhole) {
                startLineAfter(canBreak ? upToLastBreak : line);
                continue;
            }
        }
        pen += cluster.advance;
        ++line.end;
        if (cluster.kind == Kind::Ink) {
            line.inkEnd = line.end;
            line.width = pen;
        } else if (cluster.kind == Kind::LineEnd) {
            line.endsParagraph = true;
            startLineAfter(line);
        }
    }
    // Runs even when no cluster is left, so `lines` is never empty: empty text gives one line, and
    // a line end at the very end gives an empty line after it.
    line.endsParagraph = true;
    lines.push_back(line);
    return wordsAreWhole;
}

bool TextLayout::FitsAt(float size) {
    fontSize = size;
    // BreakLines must come first, as the other tests read its lines. The width test catches lines
    // left too wide because wrapping is off or a word was kept whole.
    return BreakLines() && (format.maxLines <= 0 || std::cmp_less_equal(lines.size(), format.maxLines)) &&
           lines.size() * LineHeight() <= box.height + Tolerance &&
           std::ranges::max(lines, {}, &Line::width).width <= WidthInEms();
}

void TextLayout::ShrinkToFit() {
    // The smallest size is taken as the lower bound untested, since nothing below it may be used.
    // Seven halvings narrow 20 to 45 down to a gap of about 0.2. The last probe may have been too
    // large, so the lines are set once more at the end.
    float fitting = format.minFontSize, tooLarge = fontSize;
    for (int step = 0; step < ShrinkSteps; ++step) {
        const float middle = (fitting + tooLarge) / 2;
        (FitsAt(middle) ? fitting : tooLarge) = middle;
    }
    // Whole sizes share their glyphs with other texts.
    FitsAt(std::max(format.minFontSize, std::floor(fitting)));
}

size_t TextLayout::MostLines() const {
    size_t most = format.maxLines > 0 ? format.maxLines : lines.size();
    if (format.overflow == TextOverflow::Ellipsis && most * LineHeight() > box.height + Tolerance) {
        // Whole lines only, but at least one: a height of 100 holds 2 lines of 37.5.
        most = std::max<size_t>(1, (box.height + Tolerance) / LineHeight());
    }
    return most;
}

void TextLayout::Shorten() {
    if (const size_t most = MostLines(); lines.size() > most) {
        lines.resize(most);
        EndWithEllipsis(lines.back());
    }
    if (format.overflow != TextOverflow::Ellipsis && format.minFontSize <= 0) return;
    for (Line& line : lines) {
        if (!line.hasEllipsis && line.width > WidthInEms()) EndWithEllipsis(line);
    }
}

void TextLayout::EndWithEllipsis(Line& line) const {
    const float limit = WidthInEms() - text.ellipsisAdvance;
    float pen = line.width = 0;
    line.inkEnd = line.begin;
    // The scan runs past the line's old end up to the paragraph's end, so part of the next word
    // can fill the room before the ellipsis. Only ink moves `inkEnd`, which drops spaces in front
    // of the ellipsis.
    for (size_t i = line.begin; i < text.clusters.size() && text.clusters[i].kind != Kind::LineEnd; ++i) {
        pen += text.clusters[i].advance;
        if (pen > limit) break;
        if (text.clusters[i].kind != Kind::Ink) continue;
        line.inkEnd = i + 1;
        line.width = pen;
    }
    line.end = line.inkEnd;
    line.width += text.ellipsisAdvance;
    line.hasEllipsis = line.endsParagraph = true;
}

bool TextLayout::IsShortened() const {
    return std::ranges::any_of(lines, &Line::hasEllipsis);
}

bool TextLayout::IsRightToLeft(const Line& line) const {
    return line.begin < text.clusters.size() && text.clusters[line.begin].inRightToLeftParagraph;
}

TextLayout::Placement TextLayout::Place(const Line& line) const {
    const float width = line.width * fontSize, slack = box.width - width;
    float share = IsRightToLeft(line) ? 1 : 0;
    switch (format.horizontal) {
        case HorizontalAlignment::Start: break;
        case HorizontalAlignment::Left: share = 0; break;
        case HorizontalAlignment::Center: share = 0.5f; break;
        case HorizontalAlignment::Right: share = 1; break;
        case HorizontalAlignment::Justified:
            const auto ink = std::span(text.clusters).subspan(line.begin, line.inkEnd - line.begin);
            const auto spaces = std::ranges::count(ink, Kind::Space, &Cluster::kind);
            // With 30 to spare and 3 spaces between the ink, each grows by 10. A paragraph's last
            // line, or one without such spaces, is set at its start side instead.
            if (!line.endsParagraph && spaces > 0) return {box.x, box.width, slack / spaces};
    }
    return {box.x + slack * share, width};
}

float TextLayout::LineTop(size_t line) const {
    const float slack = box.height - lines.size() * LineHeight();
    const float share = format.vertical == VerticalAlignment::Top      ? 0
                        : format.vertical == VerticalAlignment::Middle ? 0.5f
                                                                       : 1;
    // Here y grows upwards, and the bottom of line n is LineTop(n + 1). Two lines of 30 in the
    // middle of a box from 0 to 100 leave a slack of 40, so their tops are at 80 and 50 and
    // LineTop(2) is 20.
    return box.y + box.height - slack * share - line * LineHeight();
}

Rect TextLayout::Bounds() const {
    const Placement widest = Place(std::ranges::max(lines, {}, &Line::width));
    return {widest.left, LineTop(lines.size()), widest.width, lines.size() * LineHeight()};
}

void TextLayout::ForEachCluster(const Line& line, ClusterVisitor visit) const {
    const auto clusters = std::span(text.clusters).subspan(line.begin, line.end - line.begin);
    const size_t inkCount = line.inkEnd - line.begin;
    const Placement placement = Place(line);
    const bool rightToLeft = IsRightToLeft(line);

    float pen = placement.left;
    if (rightToLeft) {
        if (line.hasEllipsis) pen += text.ellipsisAdvance * fontSize;
        // White space at the end of a right-to-left line lies left of its ink, so the walk starts
        // further left to reach the ink at its placed edge.
        for (const Cluster& hanging : clusters.subspan(inkCount)) pen -= hanging.advance * fontSize;
    }

    std::vector<int32_t> order;
    if (std::ranges::any_of(clusters, &Cluster::level)) {
        // White space at the line's end takes the paragraph's level instead of its own, which
        // keeps it at the outer end after reordering.
        std::vector<uint8_t> levels(clusters.size(), rightToLeft);
        std::ranges::transform(clusters.first(inkCount), levels.begin(), &Cluster::level);
        order = VisualOrder(levels);
    }
    for (size_t place = 0; place < clusters.size(); ++place) {
        const size_t index = order.empty() ? place : order[place];
        const Cluster& cluster = clusters[index];
        const bool stretches = cluster.kind == Kind::Space && index < inkCount;
        const float width = cluster.advance * fontSize + (stretches ? placement.spaceStretch : 0);
        visit(cluster, pen, width);
        pen += width;
    }
}

void TextLayout::ForEachGlyph(GlyphVisitor visit) const {
    // Centres ascent and descent in the line: with a spacing of 1.25, an ascent of 0.9 and a
    // descent of 0.2, 0.075 ems stay free above and the baseline is 0.975 ems below the top.
    const float topToBaseline = (format.lineSpacing + text.ascent - text.descent) / 2 * fontSize;
    for (size_t index = 0; const Line& line : lines) {
        const float baseline = LineTop(index++) - topToBaseline;
        ForEachCluster(line, [&](const Cluster& cluster, float left, float) {
            if (cluster.kind != Kind::Ink) return;
            for (const ShapedGlyph& glyph : text.GlyphsOf(cluster)) {
                visit(glyph, Vector2(left, baseline) + glyph.offset * fontSize, text.ColorOf(cluster));
            }
        });
        if (line.hasEllipsis) {
            const Placement placement = Place(line);
            const float offset = IsRightToLeft(line) ? 0 : placement.width - text.ellipsisAdvance * fontSize;
            visit(text.ellipsis, {placement.left + offset, baseline}, std::nullopt);
        }
    }
}

size_t TextLayout::OffsetOfCluster(size_t index) const {
    if (index < text.clusters.size()) return text.clusters[index].begin;
    return text.clusters.empty() ? 0 : text.clusters.back().end;
}

size_t TextLayout::LineOf(size_t offset) const {
    const auto after =
        std::ranges::upper_bound(lines, offset, {}, [this](const Line& line) { return OffsetOfCluster(line.begin); });
    // The line before the first one that begins after the offset; an offset at a break thus
    // belongs to the later line.
    return std::max<size_t>(after - lines.begin(), 1) - 1;
}

std::pair<size_t, size_t> TextLayout::CaretRange(const Line& line) const {
    // The position after a line's last cluster is shown at the start of the next line.
    const size_t last = &line == &lines.back() ? line.end : line.end - (line.end > line.begin);
    return {OffsetOfCluster(line.begin), OffsetOfCluster(last)};
}

std::pair<size_t, size_t> TextLayout::LineAround(size_t offset) const {
    return CaretRange(lines[LineOf(offset)]);
}

Rect TextLayout::CaretAt(size_t offset) const {
    const size_t index = LineOf(offset);
    // Where two clusters meet, their edges can lie apart if the direction changes; the one of the
    // cluster before the offset wins. An offset inside a cluster takes its share of the width: 1
    // byte into 3 that are 30 wide is 10 from the leading edge.
    std::optional<float> after, before;
    ForEachCluster(lines[index], [&](const Cluster& cluster, float left, float width) {
        if (offset < cluster.begin || offset > cluster.end) return;
        const float share = static_cast<float>(offset - cluster.begin) / (cluster.end - cluster.begin);
        (offset == cluster.begin ? before : after) = left + width * (cluster.IsRightToLeft() ? 1 - share : share);
    });
    return {after.value_or(before.value_or(Place(lines[index]).left)), LineTop(index + 1), 0, LineHeight()};
}

size_t TextLayout::OffsetAt(Vector2 point) const {
    // Points above or below the text go to the first or last line. A line height of 0 makes this
    // NaN or infinite, which Usable also turns into a valid row.
    const float row = Usable((LineTop(0) - point.y) / LineHeight(), lines.size() - 1);
    const Line& line = lines[static_cast<size_t>(row)];
    const auto [first, last] = CaretRange(line);
    size_t nearest = first;
    float distance = TextFormat::Unbounded;
    const auto consider = [&](size_t offset, float x) {
        if (offset > last || std::abs(x - point.x) >= distance) return;
        nearest = offset;
        distance = std::abs(x - point.x);
    };
    ForEachCluster(line, [&](const Cluster& cluster, float left, float width) {
        consider(cluster.IsRightToLeft() ? cluster.end : cluster.begin, left);
        consider(cluster.IsRightToLeft() ? cluster.begin : cluster.end, left + width);
    });
    return nearest;
}

std::vector<Rect> TextLayout::RangeRects(size_t begin, size_t end) const {
    std::vector<Rect> rects;
    if (begin >= end) return rects;
    for (size_t index = LineOf(begin), last = LineOf(end); index <= last; ++index) {
        bool joins = false;
        ForEachCluster(lines[index], [&](const Cluster& cluster, float left, float width) {
            const bool covered = cluster.end > begin && cluster.begin < end;
            // A gap in visual order starts a new rectangle, since in text of mixed direction one
            // range of bytes can show as separate pieces.
            if (covered && !joins) rects.push_back({left, LineTop(index + 1), 0, LineHeight()});
            if (covered) rects.back().width += width;
            joins = covered;
        });
    }
    return rects;
}

}  // namespace Praxim
