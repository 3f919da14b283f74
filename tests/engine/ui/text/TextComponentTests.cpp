/*
 * Builds text and icon components from markup and checks the meshes and measures that come out of
 * them. A component is made by Markup::Create, changed through its setters, and then asked for its
 * layout, wished size or mesh, which must already reflect the change. The expected measures come
 * from shaping and measuring the same string directly, so the component is held to the layout code
 * and not to fixed numbers.
 */
#include <cmath>

#include "engine/text/Shaper.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/text/Icon.h"
#include "engine/ui/text/Text.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using TextComponentTest = EngineTest;

TEST_F(TextComponentTest, TagsColourLettersAndFadeWithTheText) {
    const auto text = Markup::Create(R"(<Object rect="center 500 100">
        <RichText color="#00FF0080" case="Upper" text="a &lt;color=#F00>b"/></Object>)")
                          ->GetComponent<RichText>();
    EXPECT_EQ(text->ShownText(), "A B");
    // Two letters give four vertices each and the space gives none, so 8 in all. The tag's red
    // replaces the green of the text, but the alpha 0x80, 128, stays.
    const auto vertices = text->GetMesh().Vertices();
    ASSERT_EQ(vertices.size(), 8u);
    EXPECT_EQ(vertices.front().Color, Color32(0, 255, 0, 128));
    EXPECT_EQ(vertices.back().Color, Color32(255, 0, 0, 128));
}

TEST_F(TextComponentTest, AWrongIconNameIsAnErrorAtLoad) {
    EXPECT_THAT([] { Markup::Create(R"(<Object><Icon name="arrow_bak"/></Object>)"); },
                testing::ThrowsMessage<MarkupException>(testing::HasSubstr("no icon named 'arrow_bak'")));

    const auto icon =
        Markup::Create(R"(<Object><Icon name="stop" size="240"/></Object>)")->Clone()->GetComponent<Icon>();
    EXPECT_NEAR(glm::length(icon->GetMesh().Bounds().Center()), 0, 1);
}

// The layout is kept between the bounds and the mesh, and made again for whatever changed under it.
TEST_F(TextComponentTest, TheLayoutFollowsTheTextItsSizeAndItsRectangle) {
    const auto text =
        Markup::Create(R"(<Object rect="center 300 400"><Text text="One two"/></Object>)")->GetComponent<Text>();
    EXPECT_EQ(text->LayOut().LineCount(), 1u);
    // Comparing addresses shows that an unchanged text hands out the layout it already has.
    EXPECT_EQ(&text->LayOut(), &text->LayOut());

    text->SetText("One two three four five six seven eight nine ten");
    EXPECT_GT(text->LayOut().LineCount(), 1u);
    const size_t lines = text->LayOut().LineCount();
    text->GetRectTransform().SetSize({900, 400});
    EXPECT_LT(text->LayOut().LineCount(), lines);
    const float lineHeight = text->LayOut().LineHeight();
    text->SetFontSize(text->FontSize() * 2);
    EXPECT_FLOAT_EQ(text->LayOut().LineHeight(), 2 * lineHeight);
}

// Its unwrapped size is kept, and stands for its height wherever it fits unwrapped.
TEST_F(TextComponentTest, ItsWishesAreTheMeasuresOfItsTextAtEveryWidthAndFollowItsChanges) {
    const auto text = Markup::Create(R"(<Object rect="center 300 400"><Text/></Object>)")->GetComponent<Text>();
    const auto expectMeasured = [&](std::string_view source, const TextFormat& format) {
        const ShapedText shaped = Engine::Current().State<Shaper>().Shape(source, {});
        const float width = TextLayout::Measure(shaped, format).x;
        ASSERT_GT(width, 0);
        EXPECT_EQ(text->WishedWidth().preferred, width) << source;
        // The widths run from clearly too narrow, through just too narrow and an exact fit, to
        // more than enough, so that wrapped and unwrapped heights are both compared, without
        // tolerance.
        for (const float share : {0.4f, 0.99f, 1.0f, 1.5f}) {
            EXPECT_EQ(text->WishedHeight(width * share).preferred, TextLayout::Measure(shaped, format, width * share).y)
                << source << " at " << share;
        }
    };
    text->SetText("One two three");
    expectMeasured("One two three", {});
    text->SetFontSize(90);
    expectMeasured("One two three", {.fontSize = 90});
    text->SetText("One\ntwo three\nfour");
    expectMeasured("One\ntwo three\nfour", {.fontSize = 90});
    text->SetMinFontSize(30);
    text->SetMaxLines(2);
    expectMeasured("One\ntwo three\nfour", {.fontSize = 90, .minFontSize = 30, .maxLines = 2});
}

TEST_F(TextComponentTest, DrawsAHugeTextAndSurvivesBadSizes) {
    const auto text =
        Markup::Create(R"(<Object><Canvas/><Object><Text/></Object></Object>)")->GetComponentInChildren<Text>();
    text->SetText(std::string(100'000, 'x'));
    Step();
    // Four vertices a letter, well past the 65,536 that a 16-bit index can reach.
    EXPECT_EQ(text->GetMesh().VertexCount(), 400'000);

    // The byte 0xFF never occurs in UTF-8, and the bold tag is left open.
    text->SetText("<b>\xff text");
    // The usable 45 comes last, because the check after the loop needs a mesh that has recovered
    // from the sizes before it.
    for (const float size : {0.0f, -1.0f, NAN, INFINITY, 1e30f, 45.0f}) {
        text->SetFontSize(size);
        Step();
        text->GetRectTransform().SetSizeDelta(Vector2(size));
        Step();
    }
    EXPECT_FALSE(text->GetMesh().IsEmpty());
}

}  // namespace
}  // namespace Praxim
