/*
 * Follows text from its markup to the drawn glyphs: StyledText reads the tags, Shaper makes
 * clusters and glyphs, TextLayout breaks and places the lines, and GlyphAtlas draws into a mesh.
 * The fixture shares one shaper and one format, which a test changes before it calls Set. Set
 * keeps the shaped text in the fixture, where Lines and the hit testing read its clusters
 * afterwards.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/render/Mesh.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Shaper.h"
#include "engine/text/StyledText.h"
#include "engine/text/TextLayout.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

class TextLayoutTest : public testing::Test {
protected:
    float WidthOf(std::string_view source, const TextStyle& style = {}) {
        return TextLayout::Measure(shaper.Shape(source, style), format).x;
    }

    TextLayout Set(std::string_view source, float width, float height = 1000) {
        shaped = shaper.Shape(source, {});
        return {shaped, format, {0, 0, width, height}};
    }

    std::vector<std::string> Lines(const std::string& source, float width) {
        const TextLayout layout = Set(source, width);
        std::vector<std::string> lines;
        // NAN differs from any height, so the first cluster opens a line before lines.back() is
        // used. After that, a change in the caret's height marks a new line.
        float last = NAN;
        for (const Cluster& cluster : shaped.clusters) {
            if (const float y = layout.CaretAt(cluster.begin).y; std::exchange(last, y) != y) lines.emplace_back();
            // Cluster offsets count in the shown text and fit the source only because these
            // sources hold no tags.
            lines.back() += source.substr(cluster.begin, cluster.end - cluster.begin);
        }
        return lines;
    }

    Shaper shaper;
    ShapedText shaped;
    TextFormat format;
};

TEST(StyledTextTest, ObeysKnownTagsAndShowsTheRest) {
    // In the fifth case the outer brackets enclose no known tag and are shown, while the bold tag
    // inside is obeyed. In the last, a byte that is not UTF-8 is shown as U+FFFD.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<b>a</b><I>b</I><br>c", "ab\nc"},
        {"1 < 2 <b>and 3 > 2", "1 < 2 and 3 > 2"},
        {"</b></color>a<", "a<"},
        {"<color=nonsense>a<x>", "<color=nonsense>a<x>"},
        {"<<b>>", "<>"},
        {"a\xff<i>b", "a\uFFFDb"},
    };
    for (const auto& [source, shown] : cases) EXPECT_EQ(StyledText::Parse(source, {}).text, shown);
    EXPECT_EQ(StyledText::Parse("<b>a", {.tags = false}).text, "<b>a");

    // Upper case makes two letters of ß. The spans are a red Å, a blue bold SS and a red bold C:
    // closing a colour brings back the one before it and leaves the weight alone.
    const auto styled = StyledText::Parse("<color=#f00>å<b><color=\"#00f\">ß</color>c", {.textCase = TextCase::Upper});
    EXPECT_EQ(styled.text, "ÅSSC");
    ASSERT_EQ(styled.spans.size(), 3u);
    EXPECT_EQ(styled.spans[1].color, Color(0, 0, 1));
    EXPECT_EQ(styled.spans[2].color, Color(1, 0, 0));
    EXPECT_EQ(styled.spans[2].face.weight, FontWeight::Bold);
}

TEST_F(TextLayoutTest, KernsSpacesAndFindsAFontForEveryScript) {
    EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V"));
    EXPECT_GT(WidthOf(" "), 0);
    EXPECT_GT(WidthOf("<b>Word"), WidthOf("Word"));
    // Spacing counts in hundredths of the font size: three characters at 10 and one space at 20
    // add 50 hundredths, the last character included.
    EXPECT_NEAR(WidthOf("a b", {.letterSpacing = 10, .wordSpacing = 20}), WidthOf("a b") + 0.5f * format.fontSize,
                0.01);
    for (const auto& glyph : shaper.Shape("Blåbær Ασφάλεια שלום مرحبا ✓", {}).glyphs) EXPECT_NE(glyph.id, 0u);
}

TEST_F(TextLayoutTest, BreaksLinesWhereItMayAndInsideAWordWhereItMust) {
    // The space after "two" does not count against the width, or it would push the word down.
    EXPECT_THAT(Lines("one two three", WidthOf("one two")), ElementsAre("one two ", "three"));
    EXPECT_THAT(Lines("a\r\n\nb", 1000), ElementsAre("a\r\n", "\n", "b"));
    EXPECT_THAT(Lines("well-known", WidthOf("well-kno")), ElementsAre("well-", "known"));
    EXPECT_THAT(Lines("a 4\u00A0250", WidthOf("4\u00A0250")), ElementsAre("a ", "4\u00A0250"));
    // A word too wide for a line first moves to one of its own and is cut there.
    EXPECT_THAT(Lines("a mmmmm", WidthOf("mmm")), ElementsAre("a ", "mmm", "mm"));
    // Even at width 0 a line takes one cluster, and the marks stay with their letter.
    EXPECT_THAT(Lines("e\u0301\u0323x", 0), ElementsAre("e\u0301\u0323", "x"));
}

TEST_F(TextLayoutTest, AlignsAndJustifies) {
    format.horizontal = HorizontalAlignment::Right;
    format.vertical = VerticalAlignment::Bottom;
    const Rect bounds = Set("word  ", 500).Bounds();
    EXPECT_NEAR(bounds.Max().x, 500, 0.01);
    EXPECT_NEAR(bounds.y, 0, 0.01);

    format.horizontal = HorizontalAlignment::Justified;
    // Offset 5 is the end of "c" on the first line, which is stretched to the full 320; offset 19
    // ends the last line, which is not stretched.
    const TextLayout justified = Set("a b c unbreakable d", 320);
    EXPECT_NEAR(justified.CaretAt(5).x, 320, 0.01);
    EXPECT_LT(justified.CaretAt(19).x, 319);
}

TEST_F(TextLayoutTest, ShrinksBeforeItShortens) {
    format.minFontSize = 20;
    format.overflow = TextOverflow::Ellipsis;
    EXPECT_EQ(Set("Short", 300, 60).FontSize(), 45);

    const TextLayout shrunk = Set("Truckførerbevisene", 300, 200);
    EXPECT_EQ(shrunk.LineCount(), 1u);
    // The lower bound shows that the text shrinks no further than it has to.
    EXPECT_THAT(shrunk.Bounds().width, testing::AllOf(testing::Gt(280), testing::Le(300)));
    EXPECT_FALSE(shrunk.IsShortened());

    const TextLayout shortened = Set(std::string(300, 'x'), 300, 60);
    EXPECT_EQ(shortened.FontSize(), 20);
    EXPECT_EQ(shortened.LineCount(), 1u);
    EXPECT_TRUE(shortened.IsShortened());
    EXPECT_LE(shortened.Bounds().width, 300.1f);
}

TEST_F(TextLayoutTest, AShrinkingTextBreaksOnlyBetweenWordsAndCutsAWordTooWideWithAnEllipsis) {
    format.minFontSize = 20;
    const float word = WidthOf("Sikkerhetsdatablad");

    // At 0.6 of its width the long word fits at a size of about 45 × 0.6 = 27, above the least
    // size of 20. At 0.3 it would need about 13.5, so the size stops at 20 and the word is cut.
    const TextLayout shrunk = Set("Om Sikkerhetsdatablad", word * 0.6f);
    EXPECT_LT(shrunk.FontSize(), 45);
    EXPECT_GE(shrunk.FontSize(), 20);
    EXPECT_EQ(shrunk.LineCount(), 2u);
    EXPECT_FALSE(shrunk.IsShortened());

    const TextLayout cut = Set("Om Sikkerhetsdatablad", word * 0.3f);
    EXPECT_EQ(cut.FontSize(), 20);
    EXPECT_EQ(cut.LineCount(), 2u);
    EXPECT_TRUE(cut.IsShortened());
    EXPECT_LE(cut.Bounds().width, word * 0.3f + 0.1f);
}

TEST_F(TextLayoutTest, RunsRightToLeftFromTheRightEdgeWithNumbersInOrder) {
    // Each Hebrew letter takes two bytes, so the digits lie at bytes 5 and 6. The 1 stays left of
    // the 2 though the line runs the other way.
    const std::string source = "אב 12 גד";
    const TextLayout layout = Set(source, 500);
    EXPECT_NEAR(layout.CaretAt(0).x, 500, 0.01);
    EXPECT_LT(layout.CaretAt(2).x, layout.CaretAt(0).x);
    EXPECT_LT(layout.RangeRects(5, 6).at(0).x, layout.RangeRects(6, 7).at(0).x);
    EXPECT_NEAR(layout.CaretAt(source.size()).x, layout.Bounds().x, 0.01);
}

TEST_F(TextLayoutTest, HitTestingFindsEveryCaretPosition) {
    const TextLayout layout = Set("Løft rett\nopp og ned\n", WidthOf("Løft rett"));
    for (const Cluster& cluster : shaped.clusters) {
        EXPECT_EQ(layout.OffsetAt(layout.CaretAt(cluster.begin).Center()), cluster.begin);
    }
    // Heights grow upwards: a point far above and to the right finds the end of the first line, at
    // byte 10 because ø takes two, and one far below finds the empty last line at 22.
    EXPECT_EQ(layout.OffsetAt({9999, 9999}), 10u);
    EXPECT_EQ(layout.OffsetAt({9999, -9999}), 22u);
    EXPECT_EQ(layout.RangeRects(1, 13).size(), 2u);
}

TEST_F(TextLayoutTest, SurvivesBadInput) {
    std::string accents = "a";
    for (int i = 0; i < 50'000; ++i) accents += "\u0301";
    const std::string sources[] = {
        "",     "\xc3\x28\xf0\x9f\xed\xa0\x80", {"a\0b\t\x1b", 5}, "\u202E\u200D\n\u0301", std::string(100'000, '<'),
        accents};
    format.overflow = TextOverflow::Ellipsis;
    GlyphAtlas atlas;
    for (const auto& source : sources) {
        shaped = shaper.Shape(source, {});
        for (const float side : {0.0f, -5.0f, NAN, INFINITY}) {
            format.minFontSize = source.size() < 100 ? 10 : 0;
            const TextLayout layout(shaped, format, {0, 0, side, side});
            Mesh mesh;
            layout.ForEachGlyph(
                [&](const ShapedGlyph& glyph, Vector2 pen, auto) { atlas.AddGlyph(mesh, glyph, pen, 45, {}, {}); });
            // A bad byte may become U+FFFD, which takes three bytes, so the shown text can be
            // three times as long as its source.
            EXPECT_LE(layout.OffsetAt({NAN, NAN}), source.size() * 3);
            layout.CaretAt(1'000'000);
        }
    }
}

TEST_F(TextLayoutTest, KnowsIconsByName) {
    for (const auto name : {"arrow_back", "3d_rotation", "star", "drag_indicator"})
        EXPECT_TRUE(shaper.FindIcon(name)) << name;
    for (const auto name : {"", "a", "arrow_bak", "star ", "å"}) EXPECT_FALSE(shaper.FindIcon(name)) << name;
}

TEST_F(TextLayoutTest, GlyphsLieOnWholePixelsAndTheAtlasStaysSmall) {
    const ShapedGlyph glyph = shaper.Shape("W", {}).glyphs.at(0);
    GlyphAtlas atlas;
    Mesh mesh;
    // The pen's x lies at pixel (10.3 - 1) × 0.5 = 4.65, between two pixels, and the corners of
    // the glyph must still fall on whole ones.
    atlas.AddGlyph(mesh, glyph, {10.3f, 7.7f}, 45, {}, {.pixelsPerUnit = 0.5f, .corner = {1, 1}});
    for (const Vertex& vertex : mesh.Vertices()) EXPECT_EQ(glm::fract((vertex.Position - 1.0f) * 0.5f), Vector2());

    for (float size = 220; size < 320; size += 0.5f) atlas.AddGlyph(mesh, glyph, {}, size, {}, {});
    EXPECT_LE(atlas.PageCount(), GlyphAtlas::MostPages);
}

TEST_F(TextLayoutTest, AFullAtlasEmptiesThePageLeastUsedAndKeepsTheGlyphsInUse) {
    const ShapedGlyph glyph = shaper.Shape("W", {}).glyphs.at(0);
    GlyphAtlas atlas;
    Mesh label;
    atlas.AddGlyph(label, glyph, {}, 20, {}, {});
    // A word that grows, as a pop-up's does, draws its glyph at every size, several pages of them, while a label
    // beside it is drawn again now and then.
    size_t sizes = 0;
    for (float size = 220; size < 320; size += 0.5f, ++sizes) {
        Mesh growing;
        atlas.AddGlyph(growing, glyph, {}, size, {}, {});
        if (sizes % 10 == 0) {
            label = {};
            atlas.AddGlyph(label, glyph, {}, 20, {}, {});
        }
    }
    EXPECT_EQ(atlas.PageCount(), GlyphAtlas::MostPages);
    // The 200 sizes count once each and the label once, although it was added again 20 times: its
    // page was not among those emptied.
    EXPECT_EQ(atlas.DrawnGlyphs(), 1 + sizes);
}

}  // namespace
}  // namespace Praxim
