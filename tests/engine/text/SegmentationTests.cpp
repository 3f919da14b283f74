/*
 * Holds the quick scan of plain text to the line breaks that the full rules give. Two finders take
 * the same text, one scanning and one going by the rules, and must agree on the break after and
 * before each offset.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/text/Segmentation.h"

namespace Praxim {
namespace {

/// Every text of up to five characters of these, and some sentences.
std::vector<std::string> PlainTexts() {
    constexpr std::string_view Alphabet = "aZ09,. ";
    std::vector<std::string> texts{""}, last{""};
    for (int length = 1; length <= 5; ++length) {
        std::vector<std::string> longer;
        // Builds on the texts one character shorter; seven characters make 7 + 49 + 343 + 2401 +
        // 16807 texts, besides the empty one.
        for (const std::string& start : last) {
            for (const char character : Alphabet) longer.push_back(start + character);
        }
        texts.insert(texts.end(), longer.begin(), longer.end());
        last = std::move(longer);
    }
    for (const char* text : {"Goods reception, 24983 points", "Learner number 1000", "  Two  spaces, 1.5 and 2,5  ",
                             "a , b . c", "Version 3.10.2 is out. Next", "e.g. this,that"}) {
        texts.emplace_back(text);
    }
    return texts;
}

TEST(BoundaryFinderTest, PlainLinesAreScannedIntoTheBreaksThatTheRulesGive) {
    BoundaryFinder scanned(BoundaryFinder::Kind::Line),
        byTheRules(BoundaryFinder::Kind::Line, BoundaryFinder::PlainLines::ByTheRules);
    for (const std::string& text : PlainTexts()) {
        scanned.SetText(text);
        byTheRules.SetText(text);
        // Goes one past the end, so that an offset out of range is compared too.
        for (size_t offset = 0; offset <= text.size() + 1; ++offset) {
            ASSERT_EQ(scanned.After(offset), byTheRules.After(offset)) << '"' << text << "\" after " << offset;
            ASSERT_EQ(scanned.Before(offset), byTheRules.Before(offset)) << '"' << text << "\" before " << offset;
        }
    }
    // Text that is not plain is divided by the rules.
    scanned.SetText("well-known (a) b");
    // The hyphen allows a break at 5 and the space one at 11, before the bracket.
    EXPECT_EQ(scanned.After(0), 5u);
    EXPECT_EQ(scanned.After(5), 11u);
}

}  // namespace
}  // namespace Praxim
