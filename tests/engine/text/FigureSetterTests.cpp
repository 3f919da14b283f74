/*
 * Holds the shortcut for numbers to the results of full shaping. The fixture runs a text through
 * two shapers, one that sets numbers from pairs and one that shapes them, and compares glyphs and
 * clusters exactly. Combinations builds its texts from FigureSetter::Characters, so a character
 * added there is tested too. The last test needs no real font: it hands FigureSetter a small
 * shaping function and checks what makes it refuse.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Unicode.h"
#include "engine/text/FigureSetter.h"
#include "engine/text/Shaper.h"

namespace Praxim {
namespace {

/// The same text from a shaper that sets numbers from their pairs and from one that shapes them.
class FigureSetterTest : public testing::Test {
protected:
    /// Glyph by glyph and cluster by cluster, exactly; fonts count as the same when both are their shaper's main one.
    void ExpectTheSame(const std::string& text, FontFace face) {
        const TextStyle style{.face = face, .tags = false};
        const ShapedText set = fromPairs.Shape(text, style), shaped = shaping.Shape(text, style);
        // Font pointers are compared within one shaper, not across the two: a glyph agrees when
        // both sides use the font that their own shaper gives "a", or when neither does.
        const Font* setMain = fromPairs.Shape("a", style).glyphs.at(0).font;
        const Font* shapedMain = shaping.Shape("a", style).glyphs.at(0).font;
        SCOPED_TRACE(testing::Message() << '"' << text << "\" in weight " << static_cast<int>(face.weight)
                                        << (face.italic ? " italic" : ""));
        // Stops this helper when the counts differ, since the loop below would index past the
        // shorter list; the caller still goes on to its next text.
        ASSERT_EQ(set.glyphs.size(), shaped.glyphs.size());
        for (size_t i = 0; i < set.glyphs.size(); ++i) {
            EXPECT_EQ(set.glyphs[i].font == setMain, shaped.glyphs[i].font == shapedMain);
            EXPECT_EQ(set.glyphs[i].id, shaped.glyphs[i].id);
            EXPECT_EQ(set.glyphs[i].offset, shaped.glyphs[i].offset);
        }
        ASSERT_EQ(set.clusters.size(), shaped.clusters.size());
        for (size_t i = 0; i < set.clusters.size(); ++i) {
            const Cluster &a = set.clusters[i], &b = shaped.clusters[i];
            EXPECT_TRUE(a.begin == b.begin && a.end == b.end && a.firstGlyph == b.firstGlyph &&
                        a.glyphCount == b.glyphCount && a.advance == b.advance && a.color == b.color &&
                        a.kind == b.kind && a.level == b.level && a.canStartLine == b.canStartLine &&
                        a.inRightToLeftParagraph == b.inRightToLeftParagraph)
                << "cluster " << i;
        }
    }

    Shaper fromPairs, shaping{Shaper::Numbers::Shaped};
};

// Gives the texts of exactly this many characters, by adding each character to each text of the
// round before. With "1" and "2" alone, a length of 2 would give 11, 12, 21 and 22. A length of 0
// gives one empty text.
std::vector<std::string> Combinations(size_t length) {
    std::vector<std::string> texts{""};
    for (size_t round = 0; round < length; ++round) {
        std::vector<std::string> longer;
        for (const std::string& start : texts) {
            for (const char32_t character : FigureSetter::Characters) {
                std::string text = start;
                Unicode::Append(text, character);
                longer.push_back(std::move(text));
            }
        }
        texts = std::move(longer);
    }
    return texts;
}

constexpr FontWeight Weights[] = {FontWeight::Light,    FontWeight::Regular, FontWeight::Medium,
                                  FontWeight::SemiBold, FontWeight::Bold,    FontWeight::ExtraBold};

TEST_F(FigureSetterTest, EveryPairInEveryFaceComesOutAsTheShaperShapesIt) {
    for (const FontWeight weight : Weights) {
        for (const bool italic : {false, true}) {
            // Without this check, a face whose pairs are not in use could still pass the
            // comparison below.
            EXPECT_TRUE(fromPairs.SetsNumbersFromPairs({weight, italic}));
            for (const std::string& pair : Combinations(2)) ExpectTheSame(pair, {weight, italic});
        }
    }
}

TEST_F(FigureSetterTest, TheSamplesFacesSetEveryTripleAndNumbersInTextsAsTheShaperDoes) {
    std::vector<std::string> texts = Combinations(3);
    for (const char* text :
         {"Goods reception, 24983 points", "Learner number 1000", "4\u00A0250,75 kr", "12:30", "1.000.000", "3 of 4",
          "99 %", "7x9", "0,5\u202F%", "[12]", "1st, 2nd", "שלום 123", "مرحبا 45,6"}) {
        texts.emplace_back(text);
    }
    // Steps through 0, 91, 182 and so on up to 25935, numbers of one to five digits.
    for (int number = 0; number < 2000; number += 7) texts.push_back(std::to_string(number * 13));
    for (const FontFace face : {FontFace{FontWeight::Regular}, FontFace{FontWeight::Bold}}) {
        for (const std::string& text : texts) ExpectTheSame(text, face);
    }
}

TEST(FigureSetter, RefusesAFontThatShapingWouldChangeAndWhatItDoesNotKnow) {
    // A font that joins "1" and "2" into one glyph, or gives "7" another advance after "1".
    const auto learn = [](bool joins, bool kernsByCompany) {
        return FigureSetter(
            [&](std::string_view text, std::vector<Cluster>& clusters, std::vector<ShapedGlyph>& glyphs) {
                for (size_t offset = 0; offset < text.size();) {
                    const uint32_t begin = offset;
                    const char32_t character = Unicode::Next(text, offset);
                    // In "12" the cluster of the "1" grows to bytes 0 to 2 and no second glyph is
                    // added. A "1" just before has pushed a cluster, so back() has one to return.
                    if (joins && character == '2' && begin > 0 && text[begin - 1] == '1') {
                        clusters.back().end = offset;
                        continue;
                    }
                    const bool afterOne = begin > 0 && text[begin - 1] == '1';
                    // In "17" the 7 advances 0.4 and not 0.5, so its width depends on its
                    // neighbour.
                    const float advance = kernsByCompany && character == '7' && afterOne ? 0.4f : 0.5f;
                    clusters.push_back({.begin = begin,
                                        .end = static_cast<uint32_t>(offset),
                                        .firstGlyph = static_cast<uint32_t>(glyphs.size()),
                                        .glyphCount = 1,
                                        .advance = advance});
                    glyphs.push_back({.id = character});
                }
            });
    };
    EXPECT_TRUE(learn(false, false).TakesTheFont());
    EXPECT_FALSE(learn(true, false).TakesTheFont());
    EXPECT_FALSE(learn(false, true).TakesTheFont());

    // The lists start with one cluster and two glyphs to show that Set adds to what is there and
    // that a refusal leaves both as they were.
    std::vector<Cluster> clusters(1);
    std::vector<ShapedGlyph> glyphs(2);
    EXPECT_FALSE(learn(false, false).Set("12a", clusters, glyphs));
    EXPECT_EQ(clusters.size(), 1u);
    EXPECT_EQ(glyphs.size(), 2u);
    // Three characters in four bytes join the cluster already there. The no-break space takes
    // bytes 1 to 3, and the "2" has glyph 4 because the two old glyphs are counted too.
    ASSERT_TRUE(learn(false, false).Set("1\u00A02", clusters, glyphs));
    ASSERT_EQ(clusters.size(), 4u);
    EXPECT_EQ(clusters[2].begin, 1u);
    EXPECT_EQ(clusters[2].end, 3u);
    EXPECT_EQ(clusters[3].firstGlyph, 4u);
    EXPECT_FALSE(FigureSetter::Knows("12a"));
    EXPECT_TRUE(FigureSetter::Knows("1\u202F000,5"));
}

}  // namespace
}  // namespace Praxim
