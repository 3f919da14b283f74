/*
 * Checks the helper functions for texts, numbers, lists, colours, scene objects and pictures,
 * mostly as pairs of input and expected result. Many of the cases sit on a boundary: an empty or
 * missing value, the limit itself, the ends of a list. The expected texts include odd spacing,
 * such as the space after the last group of digits, and callers get exactly that.
 */
#include <set>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/navigation/map/CategoriesMapPage.h"
#include "app/navigation/util/Extensions.h"
#include "app/navigation/util/RectTransformChangeEvents.h"
#include "app/navigation/util/Util.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

namespace Praxim {

namespace {

class UtilTest : public EngineTest {
protected:
    UtilTest() : EngineTest(&RegisterApplication) {}
};

TEST_F(UtilTest, WritesScoresTimersAndCutOffTexts) {
    // Digits are grouped in threes from the right and a space follows each group, the last one
    // too. The flag adds the sign in front.
    EXPECT_EQ(Util::CashifyScore(1234567, true), "+ 1 234 567 ");
    EXPECT_EQ(Util::CashifyScore(-50, true), "- 50 ");
    EXPECT_EQ(Util::CashifyScore(0, false), "0 ");
    EXPECT_EQ(Util::SeparateChars("1234"), "1 234 ");
    EXPECT_EQ(Util::SeparateChars("123"), "123 ");
    // 125 seconds are 2 minutes and 5 seconds. Minutes are not carried over into hours, so 3600
    // seconds read as 60 minutes.
    EXPECT_EQ(Util::ConvertSecondsToTimer(125), "02 :05");
    EXPECT_EQ(Util::ConvertSecondsToTimer(59), "00 :59");
    EXPECT_EQ(Util::ConvertSecondsToTimer(3600), "60 :00");
    // Letters are counted, not bytes: this text has 5 letters, reaches the limit and gets the
    // dots. The next one has 4 letters, though 5 bytes in UTF-8, and stays as it is.
    EXPECT_EQ(Util::StringCutoff("Åsane", 5), "Åsane...");
    EXPECT_EQ(Util::StringCutoff("Åsan", 5), "Åsan");
    EXPECT_EQ(Util::StringCutoff(std::nullopt, 5), std::nullopt);
    EXPECT_EQ(log.Take("Attempting to StringCutoff null"), 1);
    // Brackets go only when they are the very first and last characters. Here spaces stand outside
    // them, so the spaces are trimmed and the brackets stay.
    EXPECT_EQ(Util::RemoveBrackets(" [tag] "), "[tag]");
    EXPECT_EQ(Util::RemoveBrackets("[tag]"), "tag");
    EXPECT_EQ(Util::RemoveBrackets("tag]"), "tag]");
    // Reversed letter by letter, since turning the bytes round would break the two bytes of the
    // last letter.
    EXPECT_EQ(Util::ReverseString("blå"), "ålb");
    EXPECT_EQ(Util::PadStringRight("ab", 4), "ab  ");
    EXPECT_EQ(Util::AppendCurrancyPostfix("12", ""), "12 kr");
    EXPECT_EQ(Util::TrimEngineCloneName(" Tile (Clone) "), "Tile");
}

TEST_F(UtilTest, WorksOutPercentagesLimitsAndCurves) {
    EXPECT_EQ(Util::GetPercentage(0, 10), 0);
    // A share of nothing is given as 0 instead of being divided by zero.
    EXPECT_EQ(Util::GetPercentage(5, 0), 0);
    EXPECT_EQ(Util::GetPercentage(5, 10), 50);
    EXPECT_EQ(Util::GetPercentageOf(200, 15), 30);
    // Tells whether a step from the first value to the second crosses the limit, and reaching it
    // counts. A value that already stood at the limit does not cross it again, as the next line
    // shows.
    EXPECT_TRUE(Util::HasExceededLimit(79, 80, 80));
    EXPECT_FALSE(Util::HasExceededLimit(80, 90, 80));
    EXPECT_TRUE(Util::HasDeceededLimit(80, 79, 80));
    EXPECT_TRUE(Util::IsBetween(1, 1, 2));
    // A full turn is added first: -370 + 360 is -10, which lies within the limits.
    EXPECT_EQ(Util::ClampAngle(-370, -20, 20), -10);
    // The value runs up and down between 2 and 5, a span of 3, and so repeats after 6: 7 leaves 1,
    // and 2 + 1 is 3.
    EXPECT_FLOAT_EQ(Util::PingPong(7, 2, 5), 3);
    EXPECT_FLOAT_EQ(Util::PingPong(3, 2, 5), 5);
    const Vector3 p0(0), p1(0, 1, 0), p2(1, 1, 0), p3(1, 0, 0);
    // In the middle the four points weigh 1/8, 3/8, 3/8 and 1/8, so x is 3/8 + 1/8 and y is 3/8 +
    // 3/8.
    EXPECT_EQ(Util::BezierCube3(p0, p1, p2, p3, 0.5f), Vector3(0.5f, 0.75f, 0));
    // The distance is not held to the end point: 6 units along a line of 4 land 2 units beyond it.
    EXPECT_EQ(VectorExtensions::LerpByDistance(p0, Vector3(0, 4, 0), 6), Vector3(0, 6, 0));
}

TEST_F(UtilTest, MovesItemsOnlyWithinTheList) {
    std::vector<int> list{1, 2, 3};
    // The first item cannot go up nor the last one down, and both calls leave the list alone. An
    // index outside the list throws instead.
    Util::MoveUp(list, 0);
    Util::MoveDown(list, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    Util::MoveUp(list, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 3, 2}));
    EXPECT_THROW(Util::MoveDown(list, 3), ArgumentOutOfRangeException);

    Util::RandomizeList(list);
    // The shuffled order is random, so the test sorts it and checks only that no item was lost or
    // doubled.
    std::ranges::sort(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

TEST_F(UtilTest, ReadsAndWritesColoursAsHexadecimal) {
    // The fourth channel, the alpha of 10, is not written. Reading such a text back gives a full
    // alpha of 255.
    EXPECT_EQ(Util::RgbToHex({36, 71, 198, 10}), "2447C6");
    EXPECT_EQ(Util::RichTextColorStartTag({255, 0, 0}), "<color=#FF0000>");
    EXPECT_EQ(ColorExtensions::ToHex(Color(1, 1, 1)), "FFFFFF");
    EXPECT_EQ(ColorExtensions::HexToRgb32("2447C6"), Color32(36, 71, 198, 255));
    // A space in place of the first digit of a pair is accepted, so the last pair reads as 6.
    EXPECT_EQ(ColorExtensions::HexToRgb32("2447 6"), Color32(36, 71, 6, 255));
    EXPECT_THROW(ColorExtensions::HexToRgb("#2447C6"), FormatException);
    EXPECT_THROW(ColorExtensions::HexToRgb("2447"), FormatException);
    EXPECT_FALSE(Util::CompareColors({10, 0, 0, 0}, {200, 0, 0, 0}, 0));
    EXPECT_TRUE(Util::CompareColors({10, 10, 10, 10}, {200, 200, 200, 200}, 100));
}

TEST_F(UtilTest, FindsChildrenByNameAndDestroysThem) {
    const auto root = Markup::Create(
        "<Object name='Root'><Object name='A'><Object name='Deep'/></Object><Object name='B'>"
        "<Object name='Deep'/></Object></Object>");
    EXPECT_EQ(Util::GetChildByName("B", *root), root->Find("B"));
    // GetChild looks at the direct children only, while the two deep searches go further down and
    // both find the one under A first.
    EXPECT_FALSE(Util::GetChild(*root, "Deep"));
    EXPECT_EQ(Util::FindDeepChild(*root, "Deep"), root->Find("A/Deep"));
    EXPECT_EQ(Util::FindDeepChildDepthFirst(*root, "Deep"), root->Find("A/Deep"));

    TransfomExtensions::DestroyChildren(*root);
    // Destroyed children are still counted until the frame has passed, so code that counts them in
    // the same frame sees the old number.
    EXPECT_EQ(root->ChildCount(), 2);
    Step();
    EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(UtilTest, SavesAndLoadsPictures) {
    const auto path = dataFolder.Path() / "picture.png";
    EXPECT_FALSE(Util::LoadTextureFromPath(path));
    Util::SaveTextureToPath(Texture(Bitmap(3, 2, Color32(1, 2, 3))), path, Util::FileExtentions::Png);
    const auto loaded = Util::LoadTextureFromPath(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Size(), Vector2(3, 2));
    // The far corner of the 3 by 2 picture, which shows that both rows and columns survived the
    // file.
    EXPECT_EQ(loaded->Pixels().Pixel(2, 1), Color32(1, 2, 3));
}

TEST_F(UtilTest, AMapsMeanColourIsTakenFromABlockOfItAtRandom) {
    EXPECT_EQ(CategoriesMapPage::GetAverageColor(Texture(Bitmap(2, 2, Color32(255, 0, 0, 10)))), Color(1, 0, 0, 1))
        << "a small picture is taken whole, and the mean is opaque";

    // White on the left, black on the right: a block reaches a share of white that depends on where it fell.
    Bitmap halves(600, 400, Color32(0, 0, 0));
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 300; ++x) halves.SetPixel(x, y, Color32(255, 255, 255));
    }
    const Texture picture(halves);
    std::set<float> shares;
    // The place of the block is random, so a single draw proves little. Twenty draws need to give
    // only two different shares of white to show that the block moves.
    for (int draw = 0; draw < 20; ++draw) {
        const Color mean = CategoriesMapPage::GetAverageColor(picture);
        EXPECT_FLOAT_EQ(mean.r, mean.b);
        EXPECT_GT(mean.r, 0) << "a block starts left of the middle";
        shares.insert(mean.r);
    }
    EXPECT_GT(shares.size(), 1u);
}

TEST_F(UtilTest, ReportsEachChangeOfARectanglesSize) {
    const auto events = Add<RectTransformChangeEvents>();
    int changes = 0;
    events->DimensionsChanged.AddListener({this, [&] { ++changes; }});
    events->GetRectTransform().SetSizeDelta({10, 20});
    // Moving the rectangle leaves its size alone and is not reported, so the three calls make two
    // changes.
    events->GetRectTransform().SetAnchoredPosition({5, 5});
    events->GetRectTransform().SetSizeDelta({30, 20});
    EXPECT_EQ(changes, 2);
}

}  // namespace

}  // namespace Praxim
